#pragma once
// Linked shader programs kept on disk as the driver's own binaries, so a
// start after the first skips compiling (on a phone, most of a cold start).
// One file per program, named by a hash of the driver and both sources: a
// driver update or a changed shader simply finds no file. A file is checked
// (size, checksum, key) before the driver sees it, and the driver may still
// refuse a binary it made (another build of it): such a file is deleted and
// the program compiled from source as if nothing was kept. Binaries of newly
// compiled programs are written later, one per frame, so the frame that
// compiled them does not also wait for the disk.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

class ProgramCache {
 public:
  // `folder` empty, or a driver that offers no binary format: nothing is read or kept.
  // Needs the GL context current (it asks the driver what it offers).
  void Open(const std::string& folder);
  bool enabled() const { return _enabled; }
  const std::string& folder() const { return _folder; }

  // A program linked from the binary kept for these sources, or 0 when none is
  // kept or it was refused (its file is then deleted).
  GLuint Load(const std::string& vertexSource, const std::string& fragmentSource);
  // Before linking a program compiled from source: asks the driver to keep its binary.
  void Prepare(GLuint program) const;
  // After a successful link from source: the binary is written by a later WritePending.
  void Keep(GLuint program, const std::string& vertexSource, const std::string& fragmentSource);
  // Writes up to `count` kept binaries (the renderer calls it once per frame);
  // a program deleted meanwhile is skipped.
  void WritePending(size_t count = 1);
  size_t pending() const { return _pending.size(); }

  // The file a program of these sources is kept in.
  std::string PathFor(const std::string& vertexSource, const std::string& fragmentSource) const;

 private:
  uint64_t Key(const std::string& vertexSource, const std::string& fragmentSource) const;
  std::string PathFor(uint64_t key) const;

  struct Pending {
    GLuint program = 0;
    uint64_t key = 0;
  };
  bool _enabled = false;
  bool _warned = false;  // a folder that cannot be written is said once
  std::string _folder;
  std::string _driver;  // vendor, renderer and version: binaries are only good for the driver that made them
  std::vector<Pending> _pending;
};

}  // namespace engine::detail
