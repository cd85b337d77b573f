#pragma once
// Plain-text log lines in UTF-8 (Japanese texts as they stand) to stderr and,
// when configured, a log file. Tests install a capture to assert on lines.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {
void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }

// Adds a log file beside stderr. Returns false (and logs why) if it cannot be opened.
bool OpenFile(const std::string& path);
// Lines below `level` are dropped (default Info; Debug lines are for diagnosis).
void SetMinimumLevel(LogLevel level);
// Quiets stderr (headless benchmarks); captures and the file still receive lines.
void SetConsole(bool enabled);
}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line written while it lives (nesting allowed; the innermost
// and all outer captures see each line).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return _lines; }
  bool Contains(std::string_view text) const;  // a line containing text
  size_t Count(LogLevel level) const;          // lines at that level
  size_t Count(std::string_view text) const;   // lines containing text
  void Clear() { _lines.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> _lines;
};

}  // namespace engine
