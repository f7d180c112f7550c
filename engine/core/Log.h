#pragma once
// Diagnostic log. Game code logs and carries on; tests read the lines back
// through a LogCapture, because several log lines are part of behaviour.
// Every line is redacted first (engine/core/Redaction): no sink ever sees an
// e-mail address or a secret. A run's lines also go to a file (LogFile).

#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class eLogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(eLogLevel, std::string_view)>;

    static void Write(eLogLevel level, std::string_view line);

    template <class... Parts> static void Info(Parts&&... parts) {
        Write(eLogLevel::Info, Join(std::forward<Parts>(parts)...));
    }
    template <class... Parts> static void Warning(Parts&&... parts) {
        Write(eLogLevel::Warning, Join(std::forward<Parts>(parts)...));
    }
    template <class... Parts> static void Error(Parts&&... parts) {
        Write(eLogLevel::Error, Join(std::forward<Parts>(parts)...));
    }

    // Returns an id for RemoveSink. Sinks are called in the order added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Lines at or above this level also go to standard error (default: Warning).
    static void SetConsoleLevel(eLogLevel level);
    static void SetConsoleEnabled(bool enabled);
    // "info", "warning", "error": how a level is written in front of a line.
    static const char* LevelName(eLogLevel level);

    template <class... Parts> static std::string Join(Parts&&... parts) {
        if constexpr (sizeof...(Parts) == 1 && (std::is_convertible_v<Parts, std::string_view> && ...)) {
            return std::string(std::string_view(parts...));
        } else {
            std::ostringstream out;
            (out << ... << parts);
            return out.str();
        }
    }
};

// Records every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        eLogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view exactLine) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_;
};

} // namespace engine
