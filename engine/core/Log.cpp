/*
 * Sends each log line to stderr, if its level passes the filter, and then to every registered sink
 * in order of id. The shorthand calls all go through Write, and one shared state holds the sinks
 * and filter settings. LogCapture is a sink tied to an object's lifetime: it registers on
 * construction, gathers lines for searching, and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Trace;
    bool stderrEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return "[error] ";
        case LogLevel::Warning: return "[warning] ";
        default: return "[trace] ";
    }
}

}  // namespace

void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Trace(std::string_view text) { Write(LogLevel::Trace, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    // An owned copy also gives the terminated string that %s needs, which a string_view does not
    // promise.
    LogLine line{level, std::string(text)};
    // Relies on LogLevel running from Trace up to Error.
    if (state.stderrEnabled && level >= state.stderrLevel) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), line.text.c_str());
    }
    // A sink may remove itself while we iterate, so walk a copy of the ids.
    std::vector<int> ids;
    for (auto& [id, sink] : state.sinks) ids.push_back(id);
    for (int id : ids) {
        // Looked up afresh, so a sink removed by an earlier one is skipped. A sink added during
        // the walk first hears the next line.
        auto it = state.sinks.find(id);
        if (it != state.sinks.end()) it->second(line);
    }
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

int Log::AddSink(Sink sink) {
    auto& state = State();
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it before the lines go
    // away.
    id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// Case-sensitive substring search; an empty text matches as soon as one line exists.
bool LogCapture::Contains(std::string_view text) const {
    for (auto& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::ContainsError(std::string_view text) const {
    for (auto& line : lines_)
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::ErrorCount() const {
    int n = 0;
    for (auto& line : lines_)
        if (line.level == LogLevel::Error) ++n;
    return n;
}

}  // namespace engine
