/*
 * Opens the chapter announcement through the home screen, then fills in its picture, name and
 * close button.
 */
#include "game/ui/home/AreaOpeningDialog.h"

#include <cstdio>

#include "game/data/MasterDataManager.h"
#include "game/ui/home/HomeUI.h"

namespace pomra {

std::string StageImagePath(int chapterId) {
  // The width pads but never cuts: 7 gives stg007 and 1234 gives stg1234.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", chapterId);
  return std::string("StageImage/stg") + digits;
}

// Returns null without a home screen; otherwise the dialog is already filled in on return.
AreaOpeningDialog* AreaOpeningDialog::Open(int chapterId) {
  if (!HomeUI::HasInstance()) return nullptr;
  AreaOpeningDialog* dialog = HomeUI::Instance()->OpenDialog<AreaOpeningDialog>();
  if (dialog) dialog->Show(chapterId);
  return dialog;
}

void AreaOpeningDialog::Show(int chapterId) {
  if (engine::ui::RawImage* image = _image.get()) image->texturePath = StageImagePath(chapterId);
  const MasterChapterEntity* row = MasterDataManager::Instance()->chapter.Get(chapterId);
  if (engine::ui::Text* name = _name.get()) name->set_text(row ? row->name : "");
  if (ButtonCommon* button = _button.get()) button->SetClickCallback([this] { OnClose(); });
}

}  // namespace pomra
