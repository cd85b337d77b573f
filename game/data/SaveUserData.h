#pragma once
// User-wide data: gold, settings, talents bought, stories read.

#include <cstdint>
#include <vector>

#include "engine/core/Archive.h"
#include "game/data/SaveStageClearData.h"
#include "game/frame/Enums.h"

namespace pomra {

struct SaveUserData : SaveDataBase {
  int32_t Gold = 0;
  bool Bgm = true;
  bool Story = false;          // play stories again even when already read
  bool HighQuality = false;    // full render resolution instead of half
  int32_t LastChapter = -1;    // chapter of the last run left, preselected at home
  int32_t LastModelHair = -1;  // dress worn when the last run was left
  int32_t LastModelTop = -1;
  int32_t LastModelBottom = -1;
  std::vector<int32_t> GetTalentIndexList;    // board cells bought
  std::vector<TalentType> GetTalentTypeList;  // the talent of each cell bought
  std::vector<int32_t> OpenChapterList;       // chapters already announced
  std::vector<int32_t> ReadStoryList;
  bool TutorialTalent = false;
  bool TutorialCombo = false;
  int32_t ExitAdCounter = 0;  // run exits other than a clear since the last exit video

  void Serialize(engine::Archive& ar) {
    ar("Gold", Gold)("Bgm", Bgm)("Story", Story)("HighQuality", HighQuality)("LastChapter", LastChapter)(
        "LastModelHair", LastModelHair)("LastModelTop", LastModelTop)("LastModelBottom", LastModelBottom)(
        "GetTalentIndexList", GetTalentIndexList)("GetTalentTypeList", GetTalentTypeList)(
        "OpenChapterList", OpenChapterList)("ReadStoryList", ReadStoryList)("TutorialTalent", TutorialTalent)(
        "TutorialCombo", TutorialCombo)("ExitAdCounter", ExitAdCounter);
  }

  // No bounds: buyers compare Gold with the price first.
  void AddGold(int add) { Gold += add; }
  void SubMoney(int sub) { Gold -= sub; }
  bool IsGetTalent(int index) const;
  // How many cells of that talent are bought (0 when none).
  int GetTalentNum(TalentType type) const;
  bool IsReadStory(int storyId) const;
  void AddReadStory(int storyId);
};

}  // namespace pomra
