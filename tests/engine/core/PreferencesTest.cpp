/*
 * Checks that saved preferences reach the disk whole or not at all, using real files in a
 * temporary folder. Values must survive a reopen, a killed or failed save must leave the earlier
 * prefs.json as it was, and a store that cannot be read must be moved aside instead of
 * overwritten. Preferences::Get() reaches one store in memory and Open() fills it from disk, so
 * the tests call Open() again whenever they want to see what was really saved. Rename failures are
 * injected through a linker-wrapped rename().
 */
#include "engine/core/Preferences.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

// The test executable is linked with --wrap=rename: the engine's renames land
// here and fail, while gFailedRenames is above zero, as a failing disk's do.
namespace {
// Counts down: with 1, just the next rename fails and those after it go through again.
int gFailedRenames = 0;
}  // namespace
// The linker's wrap option sends calls of rename to __wrap_rename and gives the real function the
// name __real_rename. Both need C linkage, as mangled C++ names would not match.
extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __wrap_rename(const char* from, const char* to) {
  if (gFailedRenames > 0) {
    --gFailedRenames;
    errno = EIO;
    return -1;
  }
  return __real_rename(from, to);
}

namespace engine {
namespace {
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder. The
    // folder is not created here, so Open() has to cope with its absence.
    dir = fs::temp_directory_path() / ("pomra-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(PreferencesTest, SurvivesAReopen) {
  ASSERT_TRUE(Preferences::Open(dir.string()));
  Preferences::Get().SetString("SaveKey", R"({"a": "日本語"})");
  Preferences::Get().SetInt("n", 7);
  ASSERT_TRUE(Preferences::Get().Save());
  // Opening again replaces the values in memory with those on disk; without it the checks would
  // only read back what was just set.
  ASSERT_TRUE(Preferences::Open(dir.string()));
  EXPECT_EQ(Preferences::Get().GetString("SaveKey"), R"({"a": "日本語"})");
  EXPECT_EQ(Preferences::Get().GetInt("n"), 7);
  EXPECT_FALSE(Preferences::Get().HasKey("other"));
}

TEST_F(PreferencesTest, ACrashMidWriteLeavesThePreviousFileWhole) {
  ASSERT_TRUE(Preferences::Open(dir.string()));
  Preferences::Get().SetString("SaveKey", "old");
  ASSERT_TRUE(Preferences::Get().Save());
  std::string file = (dir / "prefs.json").string();
  // A child process starts writing a large store and is killed mid-write.
  pid_t pid = fork();
  // The child has its own copy of the store, so the new value never shows up in the parent's
  // memory. _exit ends it without running the test program's exit handlers a second time.
  if (pid == 0) {
    Preferences::Get().SetString("SaveKey", std::string(200'000'000, 'x'));
    Preferences::Get().Save();
    _exit(0);
  }
  usleep(50'000);
  kill(pid, SIGKILL);
  int status = 0;
  // Waits until the child is gone, so that nothing is still writing when the store is opened
  // again.
  waitpid(pid, &status, 0);
  // The parent's memory holds "old" in any case; only a reopen shows what the file holds.
  ASSERT_TRUE(Preferences::Open(dir.string()));
  EXPECT_EQ(Preferences::Get().GetString("SaveKey"), "old");
}

TEST_F(PreferencesTest, ASaveWhoseRenameFailsKeepsTheOldFileAndSaysSo) {
  ASSERT_TRUE(Preferences::Open(dir.string()));
  Preferences::Get().SetString("SaveKey", "old");
  ASSERT_TRUE(Preferences::Get().Save());
  Preferences::Get().SetString("SaveKey", "new");
  {
    LogCapture log;
    gFailedRenames = 1;
    EXPECT_FALSE(Preferences::Get().Save());
    EXPECT_EQ(gFailedRenames, 0);  // the failure came from the rename itself
    EXPECT_TRUE(log.Contains("preferences not saved: cannot replace " + (dir / "prefs.json").string()));
  }
  // A failed save also clears up the temporary file it had written.
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
  // On disk: the last good save, whole and untouched.
  const std::string onDisk = ReadFile((dir / "prefs.json").string()).value_or("");
  // A missing file reads as "" here and so fails this check instead of passing unnoticed.
  EXPECT_NE(onDisk.find("\"old\""), std::string::npos) << onDisk;
  EXPECT_EQ(onDisk.find("\"new\""), std::string::npos) << onDisk;
  // Nor is anything lost in memory: the next save, once the disk works, stores it.
  ASSERT_TRUE(Preferences::Get().Save());
  ASSERT_TRUE(Preferences::Open(dir.string()));
  EXPECT_EQ(Preferences::Get().GetString("SaveKey"), "new");
}

TEST_F(PreferencesTest, AnUnreadableStoreIsKeptAsideNotOverwritten) {
  fs::create_directories(dir);
  // The text stops in the middle of an object. The unnamed stream closes at the end of the
  // statement, so the text is in the file before Open() reads it.
  std::ofstream(dir / "prefs.json") << "{\"values\": {\"SaveKey\": ";
  LogCapture log;
  EXPECT_FALSE(Preferences::Open(dir.string()));
  EXPECT_TRUE(fs::exists(dir / "prefs.json.broken-1"));
  EXPECT_TRUE(log.Contains("prefs.json.broken-1"));
  // Open() returned false, yet the store can be used: it is simply empty.
  EXPECT_FALSE(Preferences::Get().HasKey("SaveKey"));
}

// Each text fails for its own reason: 1e400 is beyond the largest double, about 1.8e308; a
// repeated member leaves its value in doubt; and 100000 open brackets could exhaust the stack of a
// parser that recurses.
TEST_F(PreferencesTest, AStoreNoReaderCanTakeIsSetAsideOnceAndTheNextStartIsClean) {
  const std::pair<const char*, std::string> stores[] = {
      {"number beyond a double", R"({"values": {"SaveKey": "{}", "Volume": 1e400}})"},
      {"member given twice", R"({"values": {"SaveKey": "a", "SaveKey": "b"}})"},
      {"nested too deeply", std::string(100000, '[')},
  };
  for (const auto& [name, text] : stores) {
    // A new folder for each case, so the file set aside is numbered 1 every time.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json") << text;
    {
      LogCapture log;
      EXPECT_FALSE(Preferences::Open(dir.string())) << name;
      EXPECT_TRUE(log.Contains("prefs.json.broken-1")) << name;
    }
    // The file set aside must hold the user's text unchanged, so that it could still be repaired
    // by hand.
    EXPECT_EQ(ReadFile((dir / "prefs.json.broken-1").string()).value_or(""), text) << name;
    EXPECT_FALSE(Preferences::Get().HasKey("SaveKey")) << name;
    Preferences::Get().SetString("SaveKey", "new");
    ASSERT_TRUE(Preferences::Get().Save()) << name;
    // The second Open() succeeds, so the bad file is dealt with once and does not come up again at
    // each start.
    EXPECT_TRUE(Preferences::Open(dir.string())) << name;
    EXPECT_EQ(Preferences::Get().GetString("SaveKey"), "new") << name;
  }
}

// The text goes to a ".tmp" file beside the target first, so that is the path the error names when
// the folder does not exist.
TEST(AtomicWrite, FailsCleanlyWhenTheFolderIsMissing) {
  std::string error;
  EXPECT_FALSE(WriteFileAtomically("/nonexistent-folder/x.json", "{}", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.json.tmp"), std::string::npos);
}

}  // namespace
}  // namespace engine
