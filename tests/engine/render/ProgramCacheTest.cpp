/*
 * Exercises the on-disk cache of linked shader programs against a real GL context. A build through
 * the cache either loads the kept binary or compiles and queues the program, and WritePending
 * later saves what is queued. Each new cache opened on the same folder plays the part of the next
 * program start. Drivers without program binaries leave the cache disabled, and the tests are then
 * skipped.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/detail/GlShader.h"
#include "engine/render/detail/ProgramCache.h"
#include "engine/render/detail/ShaderSources.h"
#include "tests/TestTempDir.h"
#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using detail::ProgramCache;

class ProgramCacheTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip inside GlTest::SetUp only returns from that function, so it has to be checked again
    // here.
    if (IsSkipped()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = pomra::testing::TestTempPath(std::string("pomra_programs_") + info->name());
    // Files left by an interrupted run would be loaded as kept programs. The folder is only
    // removed here, not created.
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The dynamic program through `cache`; 0 when it did not build.
  GLuint Build(ProgramCache& cache) {
    std::string error;
    const GLuint id = detail::BuildProgram("dynamic", detail::kDynamicVertex, detail::kDynamicFragment,
                                           detail::GlslFlavor::Desktop330, &error, &cache);
    EXPECT_NE(id, 0u) << error;
    return id;
  }
  std::string KeptFile(const ProgramCache& cache) const {
    // The path depends on the full source text, so the header has to be put in front of both
    // stages just as for the build.
    const std::string h = detail::ShaderHeader(detail::GlslFlavor::Desktop330);
    return cache.PathFor(h + detail::kDynamicVertex, h + detail::kDynamicFragment);
  }
  static std::vector<char> Read(const std::string& path) {
    // A file that cannot be opened reads as an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::string& path, const std::vector<char>& bytes) {
    // The temporary stream is closed at the end of this statement, so the next reader sees the
    // whole file.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A linked program that still has the dynamic program's uniforms.
  static bool Works(GLuint id) {
    // Any GL error still pending from earlier calls also makes this fail, not only a bad program.
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    return ok && glGetUniformLocation(id, "uViewProj") >= 0 && glGetError() == GL_NO_ERROR;
  }

  fs::path folder_;
};

// A program compiled once is loaded at the next start; a kept file that is
// damaged, not ours, or refused by the driver is deleted, the program compiled
// as if nothing was kept, and its binary kept again.
TEST_F(ProgramCacheTest, KeptProgramsAreLoadedAndBadFilesAreCompiledAgain) {
  ProgramCache first;
  first.Open(folder_.string());
  if (!first.enabled()) GTEST_SKIP() << "this driver keeps no program binaries";
  glDeleteProgram(Build(first));
  ASSERT_EQ(first.pending(), 1u);
  first.WritePending();  // deleted meanwhile: nothing to write
  EXPECT_FALSE(fs::exists(KeptFile(first)));
  // The program is queued again after the write that came to nothing. It must stay alive until
  // WritePending has fetched its binary.
  const GLuint kept = Build(first);
  first.WritePending();
  ASSERT_TRUE(fs::exists(KeptFile(first)));
  glDeleteProgram(kept);
  const std::vector<char> good = Read(KeptFile(first));
  // The cases below rely on this layout: the key begins at byte 8, the format at 16, the checksum
  // at 24 and the driver's binary at 32.
  constexpr size_t kHeader = 32;  // magic, key, format, size, checksum
  ASSERT_GT(good.size(), kHeader);

  struct Case {
    const char* name;
    std::function<void(std::vector<char>&)> spoil;  // null: the file as written
    bool loaded;
  };
  const Case cases[] = {
      {"as written", nullptr, true},
      {"empty", [](std::vector<char>& f) { f.clear(); }, false},
      {"cut short", [](std::vector<char>& f) { f.resize(f.size() / 2); }, false},
      {"a byte of the binary changed", [](std::vector<char>& f) { f[f.size() - 3] ^= 0x5a; }, false},
      {"another program's key", [](std::vector<char>& f) { f[8] ^= 1; }, false},
      {"a format the driver does not offer", [](std::vector<char>& f) { f[16] ^= 0x70; }, false},
      {"whole but the driver's own check fails",
       [](std::vector<char>& f) {
         // The checksum is made to match, so only the driver can refuse it.
         for (size_t i = kHeader; i < f.size(); ++i) f[i] = static_cast<char>(i * 7);
         // Start value, multiplier and the order of xor and multiply must match the cache's own
         // checksum, or this case would be refused for the same reason as the changed byte. The
         // cast to unsigned keeps negative chars from setting the high bits.
         uint64_t h = 1469598103934665603ull;
         for (size_t i = kHeader; i < f.size(); ++i) h = (h ^ static_cast<unsigned char>(f[i])) * 1099511628211ull;
         std::memcpy(&f[24], &h, sizeof h);
       },
       false},
  };
  for (const Case& c : cases) {
    // Every case spoils a fresh copy of the good file, because the file on disk is rewritten in
    // each round.
    std::vector<char> file = good;
    if (c.spoil) c.spoil(file);
    Write(KeptFile(first), file);
    ProgramCache next;
    next.Open(folder_.string());
    // Starts capturing before the build, since the "loaded in" message is what tells a load from a
    // compile.
    LogCapture log;
    const GLuint id = Build(next);
    EXPECT_TRUE(Works(id)) << c.name;
    EXPECT_EQ(log.Contains("' loaded in"), c.loaded) << c.name;
    // A loaded program is already on disk and is not queued, while a compiled one waits to be
    // written.
    EXPECT_EQ(next.pending(), c.loaded ? 0u : 1u) << c.name;
    next.WritePending();
    EXPECT_EQ(Read(KeptFile(first)).size(), good.size()) << c.name << ": kept again whole";
    // Deleted only after WritePending, which would otherwise find nothing to save, as shown above.
    glDeleteProgram(id);
  }
}

TEST_F(ProgramCacheTest, AFolderThatCannotBeWrittenIsSaidOnceAndProgramsStillBuild) {
  fs::create_directories(folder_);
  // A plain file stands where a parent folder is needed, so the cache folder cannot be created.
  std::ofstream(folder_ / "taken") << "a file where the folder would go";
  ProgramCache cache;
  cache.Open((folder_ / "taken" / "programs").string());
  if (!cache.enabled()) GTEST_SKIP() << "this driver keeps no program binaries";
  LogCapture log;
  // Two builds come before the write, yet the failure may be logged only once.
  const GLuint a = Build(cache), b = Build(cache);
  cache.WritePending(2);
  EXPECT_EQ(log.Count("cannot keep compiled shaders"), 1u);
  // Built after the failure, to show that programs still compile and that the cache has stopped
  // queuing them.
  const GLuint c = Build(cache);
  EXPECT_TRUE(Works(a) && Works(b) && Works(c));
  EXPECT_EQ(cache.pending(), 0u) << "nothing more is kept for a folder that failed";
  for (GLuint id : {a, b, c}) glDeleteProgram(id);
}

}  // namespace
}  // namespace engine::testing
