/*
 * Reads a recording whole into memory and refuses a malformed one with its source and line.
 * LoadReplay fetches the text and ParseReplay walks its lines in a fixed order: version, start,
 * frames, then at most one end line. Since ParseReplay accepts only consecutive frame numbers,
 * Find can compute an index instead of searching.
 */
#include "app/ReplayFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"

namespace pomra::app {

namespace {

// Reads one of the recording's own lines ({"start": ...}, {"end": ...}) into `value`.
template <class T>
struct Wrapped {
  // Not owned: the string must outlive this object, as the literals given to ReadWrapped do.
  const char* name;
  T value;
  void Serialize(engine::Archive& ar) { ar(name, value); }
};

// Parses into a local and moves it out only on success, so a bad line leaves `value` as it was. Of
// several errors only the first is returned.
template <class T>
std::string ReadWrapped(const std::string& line, const char* name, T& value, const std::string& where) {
  Wrapped<T> w{name, {}};
  std::vector<std::string> errors;
  if (!engine::ReadJson(line, w, where, errors)) return errors.front();
  value = std::move(w.value);
  return "";
}

}  // namespace

// The last frame's number, not the count of entries: frames 0, 1, 2, 3 are four entries but three
// steps.
int64_t ReplayFile::stepCount() const {
  return frames.empty() ? 0 : frames.back().frame;
}

const engine::RecordedFrame* ReplayFile::Find(int64_t frame) const {
  if (frames.empty()) return nullptr;
  // Frames are consecutive from the first one (checked on load).
  const int64_t index = frame - frames.front().frame;
  // With frames 1 to 3 loaded, asking for 3 gives index 2, while 0 gives -1 and 4 gives 3, both
  // null.
  if (index < 0 || index >= static_cast<int64_t>(frames.size())) return nullptr;
  return &frames[static_cast<size_t>(index)];
}

ReplayLoad ParseReplay(const std::string& text, const std::string& source) {
  ReplayFile file;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // `number` is captured by reference, so the message names the line being read when fail is
  // called.
  auto fail = [&](const std::string& why) { return ReplayLoad{std::nullopt, source + ":" + std::to_string(number) + ": " + why}; };
  bool versioned = false, started = false;
  while (std::getline(in, line)) {
    ++number;
    // getline strips only the newline, so a file with CRLF endings still has its carriage return
    // here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are skipped but counted, which keeps the reported numbers equal to those in an
    // editor.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::string where = source + ":" + std::to_string(number);
    if (!versioned) {
      std::vector<std::string> errors;
      // Another version's members are no reason to refuse the line itself.
      engine::ReadJson(line, file.version, where, errors, {.rejectUnknownMembers = false});
      // A line without pomraRecord leaves the default 0 and is refused here; a positive number of
      // another format gets its own message below.
      if (!errors.empty() || file.version.pomraRecord <= 0)
        return fail("not a pomra recording (its first line should be {\"pomraRecord\": " +
                    std::to_string(RECORD_FORMAT) + ", ...})");
      if (file.version.pomraRecord != RECORD_FORMAT)
        return fail("a recording in format " + std::to_string(file.version.pomraRecord) + "; this game reads format " +
                    std::to_string(RECORD_FORMAT));
      versioned = true;
      continue;
    }
    if (file.end) return fail("nothing may follow the end line");
    if (!started) {
      if (std::string e = ReadWrapped(line, "start", file.start, where); !e.empty()) return ReplayLoad{std::nullopt, e};
      started = true;
      continue;
    }
    engine::RecordedFrame frame;
    std::string error;
    switch (engine::ParseFrameLine(line, frame, error)) {
      case engine::FrameLineRead::Error:
        return fail(error);
      case engine::FrameLineRead::NotFrame: {
        RecordEnd end;
        if (std::string e = ReadWrapped(line, "end", end, where); !e.empty()) return ReplayLoad{std::nullopt, e};
        // Gaps between frames are caught further down; this catches frame lines lost just before
        // the end line.
        if (end.frames != file.stepCount())
          return fail("the end line counts " + std::to_string(end.frames) + " frames; the recording has " +
                      std::to_string(file.stepCount()));
        file.end = std::move(end);
        continue;
      }
      case engine::FrameLineRead::Frame:
        break;
    }
    // Frames come one after another: a gap or a repeat would shift every
    // later input against the frame it was made in.
    const int64_t expected = file.frames.empty() ? (frame.frame == 0 ? 0 : 1) : file.frames.back().frame + 1;
    // The first frame may be 0 or 1, so a recording that begins with frame 5 fails with 1
    // expected.
    if (frame.frame != expected)
      return fail("frame " + std::to_string(frame.frame) + " where frame " + std::to_string(expected) + " belongs");
    file.frames.push_back(std::move(frame));
  }
  if (!started) {
    // Where the missing line belongs.
    number = versioned ? number + 1 : 1;
    return fail(versioned ? "the start line is missing" : "empty: not a pomra recording");
  }
  return ReplayLoad{std::move(file), ""};
}

ReplayLoad LoadReplay(const std::string& path) {
  std::error_code ec;
  // On some platforms a folder opens as a stream and fails only when read, so it is ruled out
  // first.
  if (std::filesystem::is_directory(path, ec)) return {std::nullopt, path + ": a folder, not a recording"};
  std::ifstream f(path, std::ios::binary);
  if (!f) return {std::nullopt, path + ": cannot open the recording"};
  std::ostringstream text;
  text << f.rdbuf();
  return ParseReplay(text.str(), path);
}

}  // namespace pomra::app
