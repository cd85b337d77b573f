/*
 * Fills the credits text on each enable and wires the close button once at start; a failed load is
 * logged and leaves the text unchanged.
 */
#include "game/ui/home/Credit.h"

#include "engine/core/Log.h"
#include "game/frame/ResourceManager.h"

namespace pomra {

void Credit::OnEnable() {
  engine::ui::Text* text = _text.get();
  if (!text) return;
  if (auto credits = ResourceManager::LoadText(_credit)) {
    text->set_text(*credits);
  } else {
    engine::Log::Error("Credit: no credits text " + _credit);
  }
}

void Credit::Start() {
  if (ButtonCommon* close = _closeButton.get()) close->SetClickCallback([this] { Close(); });
}

}  // namespace pomra
