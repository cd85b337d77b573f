/*
 * Awake moves the widget's string into _lastText and blanks the widget. Update then waits out the
 * delay and copies back a prefix of _lastText that grows by one character per interval. _textIndex
 * is a byte offset advanced by whole UTF-8 characters, so well-formed text is not cut inside one.
 */
#include "game/ui/kit/TextPopAnim.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/frame/GameDefine.h"

namespace pomra {

namespace {
// Bytes of the UTF-8 character starting at `lead` (1 for a stray byte, so a
// broken text still ends).
size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void TextPopAnim::Awake() {
  if (!_text) _text = gameObject()->GetComponent<engine::ui::Text>();
  if (engine::ui::Text* text = _text.get()) {
    _lastText = text->text;
    text->text.clear();
  }
  const float fps = static_cast<float>(GameDefine::DEFAULT_FPS);
  _delayFrameToSec = static_cast<float>(_delayFrame) / fps;
  _intervalFrameToSec = static_cast<float>(_intervalFrame) / fps;
}

void TextPopAnim::Update() {
  engine::ui::Text* text = _text.get();
  if (!text || text->text == _lastText || _textIndex >= _lastText.size()) return;
  const float dt = engine::Time::deltaTime();
  if (_delayTime < _delayFrameToSec) {
    _delayTime += dt;
    return;
  }
  _time += dt;
  // The comparison is strict, so a frame that lands exactly on the interval still waits.
  if (_time <= _intervalFrameToSec) return;
  const size_t n = CharLength(static_cast<unsigned char>(_lastText[_textIndex]));
  // A character truncated at the end of the string would step past it; the clamp stops at the last
  // byte.
  _textIndex = std::min(_lastText.size(), _textIndex + n);
  text->text = _lastText.substr(0, _textIndex);
  _time = 0;
}

}  // namespace pomra
