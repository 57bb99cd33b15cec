#pragma once
// Error, warning and trace lines. They go to stderr and to any attached sink (tests read them);
// nothing here ever reaches the player.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Trace, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Error(std::string_view text);
    static void Warning(std::string_view text);
    static void Trace(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are not printed to stderr (sinks still get them).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it lives; used by tests and the driver's expect-log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    int ErrorCount() const;
    void Clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
