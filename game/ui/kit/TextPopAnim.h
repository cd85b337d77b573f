#pragma once
// Typewriter: a text appears one character at a time, after a delay, at most
// one character per frame. Settings are in frames of the 30 fps target.

#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace pomra {

class TextPopAnim : public engine::Behaviour {
  ENGINE_COMPONENT(TextPopAnim)
 public:
  void Serialize(engine::Archive& ar) override {
    ar("_text", _text)("_delayFrame", _delayFrame)("_intervalFrame", _intervalFrame);
  }

  // Takes the text's content as the text to reveal and empties it.
  void Awake() override;
  void Update() override;

  const std::string& FullText() const { return _lastText; }

  engine::Ref<engine::ui::Text> _text;  // its own text when not set
  int _delayFrame = 0;                  // frames before the first character
  int _intervalFrame = 1;               // frames between characters

 private:
  float _time = 0;       // seconds since the last character
  float _delayTime = 0;  // seconds of the delay so far
  float _delayFrameToSec = 0;
  float _intervalFrameToSec = 0;
  std::string _lastText;
  size_t _textIndex = 0;  // bytes of _lastText shown (whole UTF-8 characters)
};

}  // namespace pomra
