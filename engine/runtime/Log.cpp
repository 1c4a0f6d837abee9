/*
 * Sends each log line to two places: a console stream with filters and the list of attached sinks
 * without any. Every public write call funnels into Emit, which reads one shared state that the
 * setters and AddSink change. LogCapture is a sink that attaches itself on construction, stores
 * lines, and answers text searches over them.
 */
#include "engine/runtime/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

struct LogState {
  std::vector<LogSink*> sinks;
  bool consoleEnabled = true;
  LogLevel consoleMin = LogLevel::Info;
  bool verbose = false;
  std::FILE* stream = nullptr;  // stderr
};

LogState& State() {
  // Built on first use, so logging or attaching a sink during another file's static initialisation
  // still finds a constructed state.
  static LogState s;
  return s;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Debug(std::string_view text) { Emit(LogLevel::Info, text, true); }
void Log::DebugWarning(std::string_view text) { Emit(LogLevel::Warning, text, true); }
void Log::DebugError(std::string_view text) { Emit(LogLevel::Error, text, true); }
void Log::Write(LogLevel level, std::string_view text) { Emit(level, text, false); }

void Log::Emit(LogLevel level, std::string_view text, bool developer) {
  LogState& s = State();
  // These tests gate the console only. With the defaults, Debug("x") arrives as Info with
  // developer true, so it prints nothing yet still reaches the sinks.
  if (s.consoleEnabled && level >= s.consoleMin && (s.verbose || !developer)) {
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(s.stream ? s.stream : stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  // A sink may detach itself while writing; walk a copy.
  std::vector<LogSink*> sinks = s.sinks;
  for (LogSink* sink : sinks) sink->Write(level, text);
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }
void Log::RemoveSink(LogSink* sink) {
  auto& v = State().sinks;
  // Drops every entry equal to the pointer, so a sink added twice goes completely; an unknown
  // pointer changes nothing.
  v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}
void Log::SetConsoleLevel(LogLevel minimum) { State().consoleMin = minimum; }
void Log::SetConsoleVerbose(bool verbose) { State().verbose = verbose; }
void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }
void Log::SetConsoleStream(std::FILE* stream) { State().stream = stream; }

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

void LogCapture::Write(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

bool LogCapture::Contains(std::string_view needle) const { return IndexOf(needle) >= 0; }

bool LogCapture::Contains(LogLevel level, std::string_view needle) const {
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(needle) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view needle) const {
  int n = 0;
  // Counts matching lines, not occurrences: "a a" adds one for "a".
  for (const auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

int LogCapture::CountLevel(LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.level == level) ++n;
  return n;
}

int LogCapture::IndexOf(std::string_view needle, int from) const {
  // A negative start is raised to 0, and one past the end yields -1. Passing the previous result
  // plus one finds the next match.
  for (int i = std::max(0, from); i < static_cast<int>(lines_.size()); ++i)
    if (lines_[i].text.find(needle) != std::string::npos) return i;
  return -1;
}

}  // namespace eng
