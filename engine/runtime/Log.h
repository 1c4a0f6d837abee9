#pragma once
// The log: texts kept as written (rich-text colour tags included). Sinks
// receive every line; tests attach a LogCapture.
//
// Debug, DebugWarning and DebugError write the game's developer traces: what
// the code did, for whoever debugs it; a player running the game never needs
// them, so the console prints them only when verbose (the game's --verbose).
// Sinks see them like any line, at their severity (Debug is information).
// Info, Warning and Error are for whoever runs the game: a save that can't be
// written, content that does not load.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Debug(std::string_view text);
  static void DebugWarning(std::string_view text);
  static void DebugError(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The console prints to stderr (or `stream`, for tests) the lines at or
  // above its level (Info unless set), and the developer traces among them
  // only when verbose.
  static void SetConsoleLevel(LogLevel minimum);
  static void SetConsoleVerbose(bool verbose);
  static void SetConsoleEnabled(bool enabled);
  static void SetConsoleStream(std::FILE* stream);

 private:
  static void Emit(LogLevel level, std::string_view text, bool developer);
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Records every line written while it lives.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(LogLevel level, std::string_view text) override;
  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view needle) const;
  bool Contains(LogLevel level, std::string_view needle) const;
  int Count(std::string_view needle) const;
  int CountLevel(LogLevel level) const;
  // Index of the first line holding `needle`, or -1.
  int IndexOf(std::string_view needle, int from = 0) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

}  // namespace eng
