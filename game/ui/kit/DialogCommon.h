#pragma once
// The base of every dialog. While one is open the gameplay is paused (one
// count of UpdateManager's pause each); closing releases only the count the
// dialog took itself, and destroys it.

#include "engine/ui/UiBehaviour.h"

namespace pomra {

class DialogCommon : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(DialogCommon)
 public:
  virtual void OnOpen();
  virtual void OnClose();

  bool IsPosed() const { return _isPosed; }

 private:
  bool _isPosed = false;  // this dialog raised the pause count
};

}  // namespace pomra
