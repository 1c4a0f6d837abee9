#pragma once
// The developer log: three levels, texts kept as written (rich-text colour
// tags included). Sinks receive every line; tests attach a LogCapture.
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
  static void Write(LogLevel level, std::string_view text);

  static void AddSink(LogSink* sink);
  static void RemoveSink(LogSink* sink);
  // The console sink prints to stderr; tests and headless runs may quiet it.
  static void SetConsoleLevel(LogLevel minimum);
  static void SetConsoleEnabled(bool enabled);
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
