#pragma once
// The combo tutorial story, shown once after the first completed combo.

namespace pomra {

struct ComboTutorial {
  // Plays story 1106 unless the save data says it was seen; the game is
  // paused while it plays and the flag is set when it ends.
  static void PlayIfFirst();
};

}  // namespace pomra
