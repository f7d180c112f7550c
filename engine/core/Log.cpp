#include "engine/core/Log.h"

#include "engine/core/Redaction.h"

#include <cstdio>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    eLogLevel consoleLevel = eLogLevel::Warning;
    bool consoleEnabled = true;
};

LogState& State() {
    // Never destroyed: objects that outlive main's return (a log file held
    // in a static, a system shutting down late) still log and remove their sinks.
    static LogState& state = *new LogState;
    return state;
}

} // namespace

const char* Log::LevelName(eLogLevel level) {
    switch (level) {
    case eLogLevel::Info:
        return "info";
    case eLogLevel::Warning:
        return "warning";
    case eLogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(eLogLevel level, std::string_view raw) {
    // Nothing personal reaches a console, a file or a crash report.
    const std::string redacted = Redaction::Apply(raw);
    const std::string_view line = redacted;
    LogState& state = State();
    if (state.consoleEnabled && level >= state.consoleLevel) {
        std::fprintf(stderr, "lintas %s: %.*s\n", LevelName(level), static_cast<int>(line.size()),
                     line.data());
    }
    // A sink may add or remove sinks; walk a copy.
    const std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& entry : sinks)
        entry.sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    const int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsoleLevel(eLogLevel level) {
    State().consoleLevel = level;
}
void Log::SetConsoleEnabled(bool enabled) {
    State().consoleEnabled = enabled;
}

LogCapture::LogCapture()
    : sinkId_(Log::AddSink([this](eLogLevel level, std::string_view text) {
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const Line& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t LogCapture::Count(std::string_view exactLine) const {
    std::size_t n = 0;
    for (const Line& line : lines_)
        if (line.text == exactLine) ++n;
    return n;
}

} // namespace engine
