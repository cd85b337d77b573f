/*
 * Sends log lines through one shared spdlog logger to stderr and optional files, and copies them
 * to the live captures. Write serves the captures first and applies the minimum level after that,
 * so a capture also sees lines that are dropped everywhere else.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::stderr_sink_mt> console;
  std::vector<LogCapture*> captures;
  LogLevel minimum = LogLevel::Info;
  bool consoleOn = true;

  LogState() {
    console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    logger = std::make_shared<spdlog::logger>("pomra", console);
    logger->set_pattern("[%L] %v");
    // The logger itself lets everything through, because Write does the filtering. Lines below
    // warning may wait in a buffer until a later flush.
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::warn);
  }
};

// Built on first use, so logging already works while other static objects are being constructed.
LogState& State() {
  static LogState s;
  return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Debug:
      return spdlog::level::debug;
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  for (LogCapture* c : s.captures) c->_lines.push_back({level, std::string(message)});
  if (level < s.minimum) return;
  // The message is passed as an argument, not as the format, so braces in it are printed as they
  // are.
  s.logger->log(ToSpd(level), "{}", message);
}

bool Log::OpenFile(const std::string& path) {
  try {
    // `true` empties an existing file. The file sink carries its own pattern with a timestamp,
    // which the console lines lack.
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%L] %v");
    State().logger->sinks().push_back(file);
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    Error(std::string("cannot open log file ") + path + ": " + e.what());
    return false;
  }
}

void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }

void Log::SetConsole(bool enabled) {
  LogState& s = State();
  if (enabled == s.consoleOn) return;
  s.consoleOn = enabled;
  s.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

LogCapture::LogCapture() { State().captures.push_back(this); }
// Removed by address, so captures may end in any order.
LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

size_t LogCapture::Count(LogLevel level) const {
  return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](auto& l) { return l.level == level; }));
}

size_t LogCapture::Count(std::string_view text) const {
  return static_cast<size_t>(
      std::count_if(_lines.begin(), _lines.end(), [&](auto& l) { return l.text.find(text) != std::string::npos; }));
}

}  // namespace engine
