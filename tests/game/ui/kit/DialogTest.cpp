/*
 * Checks how dialogs pause the game while open and how CommonUI creates them from templates.
 * Opening a dialog adds one to the pause count in UpdateManager, and closing it takes that one
 * away and destroys the object. OpenDialog loads a template, keeps it under the dialog's class and
 * places the new dialog under the dialog root.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/frame/UpdateManager.h"
#include "game/ui/kit/CommonUI.h"
#include "game/ui/kit/DialogCommon.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class DialogTest : public testing::GameUiTest {
 protected:
  DialogCommon* NewDialog() {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Dialog");
    return go->AddComponent<DialogCommon>();
  }
};

// The pause is a count, not a flag: with two dialogs open, closing the first goes from 2 to 1 and
// the game stays paused until the second closes.
TEST_F(DialogTest, EachOpenDialogHoldsOnePauseCount) {
  UpdateManager* updates = UpdateManager::Instance();
  DialogCommon* a = NewDialog();
  DialogCommon* b = NewDialog();
  a->OnOpen();
  b->OnOpen();
  EXPECT_EQ(updates->pauseCount(), 2);
  a->OnClose();
  EXPECT_EQ(updates->pauseCount(), 1);
  EXPECT_TRUE(updates->IsPause());
  b->OnClose();
  EXPECT_EQ(updates->pauseCount(), 0);
  engine::Application::Frame();
  EXPECT_EQ(engine::World::Get().Find("Dialog"), nullptr);  // closing destroys them
}

// A dialog gives back only a pause it took itself. HasInstance must be asked before Instance,
// which creates the registry. The count of 1 set afterwards by PoseAll must survive the close.
TEST_F(DialogTest, WithoutAnUpdateRegistryADialogTakesAndReleasesNoPause) {
  DialogCommon* d = NewDialog();
  d->OnOpen();
  EXPECT_FALSE(d->IsPosed());
  EXPECT_FALSE(UpdateManager::HasInstance());  // not created by the dialog either
  UpdateManager* updates = UpdateManager::Instance();
  updates->PoseAll();  // someone else's pause
  d->OnClose();
  EXPECT_EQ(updates->pauseCount(), 1);
}

class OpenDialogTest : public testing::GameUiTest {};

// The second call names another file but the same class, so it gets a new object made from the
// first template. Dialogs that need different templates therefore need different classes.
TEST_F(OpenDialogTest, TemplatesAreCachedPerDialogClassNotPerFile) {
  WriteResource("Prefabs/UI/Dialog/FirstDialog.json", R"({"name": "First", "components": [{"type": "DialogCommon"}]})");
  WriteResource("Prefabs/UI/Dialog/SecondDialog.json",
                R"({"name": "Second", "components": [{"type": "DialogCommon"}]})");
  CommonUI* ui = CommonUI::Instance();
  DialogCommon* first = ui->OpenDialog<DialogCommon>("FirstDialog");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform()->parent(), ui->DialogRoot());
  DialogCommon* again = ui->OpenDialog<DialogCommon>("SecondDialog");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject()->name(), "First");
  EXPECT_NE(again, first);
  EXPECT_EQ(ui->CachedDialogCount(), 1u);
}

// Both failures return null. A missing file is logged by path and leaves no cache entry, and an
// object created without the wanted component must be gone after the next frame.
TEST_F(OpenDialogTest, AMissingTemplateOrOneOfAnotherClassOpensNothing) {
  WriteResource("Prefabs/UI/Dialog/NotADialog.json", R"({"name": "Plain"})");
  CommonUI* ui = CommonUI::Instance();
  engine::LogCapture log;
  EXPECT_EQ(ui->OpenDialog<DialogCommon>("NoSuchDialog"), nullptr);
  EXPECT_TRUE(log.Contains("Prefabs/UI/Dialog/NoSuchDialog"));
  EXPECT_EQ(ui->CachedDialogCount(), 0u);
  EXPECT_EQ(ui->OpenDialog<DialogCommon>("NotADialog"), nullptr);
  engine::Application::Frame();
  EXPECT_EQ(engine::World::Get().Find("Plain"), nullptr);
}

TEST_F(OpenDialogTest, WithoutAFileNameTheClassNameIsTheTemplate) {
  WriteResource("Prefabs/UI/Dialog/DialogCommon.json",
                R"({"name": "ByClass", "components": [{"type": "DialogCommon"}]})");
  DialogCommon* d = CommonUI::Instance()->OpenDialog<DialogCommon>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gameObject()->name(), "ByClass");
}

}  // namespace
}  // namespace pomra
