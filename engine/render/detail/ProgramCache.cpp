/*
 * Saves linked GL programs as driver binaries and loads them back by a hash of the driver's
 * strings and both sources. Open decides whether the cache is on; while it is off, loading yields
 * 0 and nothing is queued. A program built from source passes through Prepare before its link and
 * Keep after it, then waits in a queue until WritePending puts it on disk.
 */
#include "engine/render/detail/ProgramCache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

constexpr char kMagic[8] = {'p', 'o', 'm', 'r', 'a', 'P', 'B', '1'};

// What a kept file starts with; the driver's binary follows.
struct FileHeader {
  // The fields go to disk as raw bytes, 8 + 8 + 4 + 4 + 8 = 32 of them, so changing one changes
  // the file format.
  char magic[8];
  uint64_t key;
  uint32_t format;
  uint32_t size;
  uint64_t checksum;  // of the binary, so a torn or damaged file never reaches the driver
};

// Passing an earlier result as `h` continues that hash over another buffer, which is how Key joins
// its parts. Changing either constant renames every kept file and fails every stored checksum.
uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

std::string GlString(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  // glGetString can return null, which std::string must not be built from.
  return s ? s : "";
}

bool DriverKeepsBinaries() {
  // epoxy reports versions as ten times major plus minor, so 41 means GL 4.1.
  if (epoxy_is_desktop_gl()) return epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary");
  return epoxy_gl_version() >= 30;
}

bool FormatOffered(GLenum format) {
  GLint n = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &n);
  std::vector<GLint> formats(static_cast<size_t>(std::max(n, 0)));
  if (n > 0) glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
  return std::find(formats.begin(), formats.end(), static_cast<GLint>(format)) != formats.end();
}

}  // namespace

void ProgramCache::Open(const std::string& folder) {
  _folder = folder;
  _pending.clear();
  // Off until every check below has passed, so each early return leaves the cache disabled.
  _enabled = false;
  if (folder.empty() || !DriverKeepsBinaries()) return;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (formats <= 0) {
    Log::Debug("render: the driver keeps no program binaries; shaders compile at every start");
    return;
  }
  _driver = GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION);
  _enabled = true;
}

uint64_t ProgramCache::Key(const std::string& vertexSource, const std::string& fragmentSource) const {
  uint64_t h = Fnv1a(_driver.data(), _driver.size());
  // The zero byte marks where one part ends, so moving text from one source to the other changes
  // the hashed bytes.
  h = Fnv1a("\0", 1, h);
  h = Fnv1a(vertexSource.data(), vertexSource.size(), h);
  h = Fnv1a("\0", 1, h);
  return Fnv1a(fragmentSource.data(), fragmentSource.size(), h);
}

std::string ProgramCache::PathFor(uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
  return (std::filesystem::path(_folder) / name).string();
}

std::string ProgramCache::PathFor(const std::string& vertexSource, const std::string& fragmentSource) const {
  return PathFor(Key(vertexSource, fragmentSource));
}

GLuint ProgramCache::Load(const std::string& vertexSource, const std::string& fragmentSource) {
  if (!_enabled) return 0;
  const uint64_t key = Key(vertexSource, fragmentSource);
  const std::string path = PathFor(key);
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before refuse can run, since Windows does not normally delete a file that is still
  // open.
  in.close();
  auto refuse = [&](const char* why) -> GLuint {
    Log::Debug("render: kept program " + path + " not used (" + why + "); compiling it");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return 0;
  };
  FileHeader h{};
  if (file.size() < sizeof h) return refuse("too short");
  std::memcpy(&h, file.data(), sizeof h);
  const char* binary = file.data() + sizeof h;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key) return refuse("not one of ours");
  // The size is compared first, so the checksum reads only bytes that were loaded: a 1032-byte
  // file must state 1000.
  if (h.size != file.size() - sizeof h || h.checksum != Fnv1a(binary, h.size)) return refuse("damaged");
  if (!FormatOffered(h.format)) return refuse("a format this driver does not offer");
  const GLuint p = glCreateProgram();
  glProgramBinary(p, h.format, binary, static_cast<GLsizei>(h.size));
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    glDeleteProgram(p);
    // Clears errors the rejected binary may have raised, so a later glGetError does not report
    // them.
    while (glGetError() != GL_NO_ERROR) {
    }
    return refuse("refused by the driver");
  }
  return p;
}

void ProgramCache::Prepare(GLuint program) const {
  // The hint takes effect at the next link, hence the call before linking.
  if (_enabled) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramCache::Keep(GLuint program, const std::string& vertexSource, const std::string& fragmentSource) {
  // The key is computed now, so the queue need not hold the sources; the program stays the
  // caller's to delete.
  if (_enabled) _pending.push_back({program, Key(vertexSource, fragmentSource)});
}

void ProgramCache::WritePending(size_t count) {
  while (count-- > 0 && !_pending.empty()) {
    const Pending p = _pending.front();
    // Removed before the checks, so a skipped entry still uses up one of `count`.
    _pending.erase(_pending.begin());
    if (!_enabled || !glIsProgram(p.program)) continue;
    GLint length = 0;
    glGetProgramiv(p.program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) continue;
    std::vector<char> file(sizeof(FileHeader) + static_cast<size_t>(length));
    GLsizei got = 0;
    GLenum format = 0;
    glGetProgramBinary(p.program, length, &got, &format, file.data() + sizeof(FileHeader));
    if (got <= 0) continue;
    // The driver may write less than it announced; trimming keeps the file length equal to header
    // plus h.size, as Load demands.
    file.resize(sizeof(FileHeader) + static_cast<size_t>(got));
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = p.key;
    h.format = format;
    h.size = static_cast<uint32_t>(got);
    h.checksum = Fnv1a(file.data() + sizeof h, h.size);
    std::memcpy(file.data(), &h, sizeof h);

    // Written beside and renamed over: a reader sees a whole file or none.
    const std::string path = PathFor(p.key), tmp = path + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    bool written = false;
    {
      // The inner scope closes the stream before the rename.
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      written = out.write(file.data(), static_cast<std::streamsize>(file.size())).good();
    }
    if (written) written = !std::rename(tmp.c_str(), path.c_str());
    if (!written) {
      std::filesystem::remove(tmp, ec);
      if (!_warned) Log::Warning("render: cannot keep compiled shaders in " + _folder + "; they compile at every start");
      _warned = true;
      // One failed write turns off loading as well as saving until Open is called again; emptying
      // the queue also ends the loop.
      _enabled = false;
      _pending.clear();
    }
  }
}

}  // namespace engine::detail
