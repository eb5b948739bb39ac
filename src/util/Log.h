#pragma once

#include <functional>
#include <string>

// Writes one log line to the debug output (standard error): "[name] text",
// "[name] <WARNING> text" or "[name] <ERROR> text". No file, no time stamp.
class Log {
  public:
    static inline const std::string LEVEL_DEBUG = "loglevel:debug";
    static inline const std::string LEVEL_INFO = "loglevel:info";
    static inline const std::string LEVEL_WARNING = "loglevel:warning";
    static inline const std::string LEVEL_ERROR = "loglevel:error";

    // A log record; nothing in the game builds one, kept for the base library's contract.
    Log(std::string level, double time, std::string message, std::string name = "");
    const std::string& level() const { return level_; }
    double time() const { return time_; }
    const std::string& message() const { return message_; }
    const std::string& name() const { return name_; }

    static void logInfo(const std::string& name, const std::string& text);
    static void logWarning(const std::string& name, const std::string& text);
    static void logError(const std::string& name, const std::string& text);

    // Tests observe the lines here as well; the line still goes to standard error.
    using Tap = std::function<void(const std::string& line)>;
    static void setTap(Tap tap);
    // Silences standard error (benchmarks); the tap still sees every line.
    static void setQuiet(bool quiet);

  private:
    static void write(const std::string& line);
    std::string level_;
    double time_;
    std::string message_;
    std::string name_;
};
