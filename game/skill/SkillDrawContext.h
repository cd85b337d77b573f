#pragma once
// What a skill draw reads and changes outside itself: the heroine's level and
// combos, the preview model of her viewer, and the run's snapshot. OfStage()
// wires it to the running stage; a screen without a run passes its own.

#include <array>
#include <functional>

#include "game/frame/Enums.h"

namespace pomra {

struct SkillDrawContext {
  static constexpr int PARTS_NUM = 5;  // Body, Hair, Top, Bottom, Gun
  using DressIds = std::array<int, PARTS_NUM>;

  std::function<bool()> hasPlayer;
  std::function<int()> level;
  std::function<bool(ComboType)> isComboActive;
  // The preview model: a part's id, change a part, put on a skill's dress
  // (returns the skill's five ids, 0 meaning none).
  std::function<int(int part)> getPartsId;
  std::function<void(int part, int id)> changeParts;
  std::function<DressIds(SkillType)> applySkillDress;
  // Called as the draw opens: the preview model puts on what she wears now.
  std::function<void()> dressPreviewAsPlayer;
  // The current floor is a checkpoint, and writing the snapshot there.
  std::function<bool()> isCheckpoint;
  std::function<void()> recordSnapshot;

  static SkillDrawContext OfStage();
};

}  // namespace pomra
