// Log lines at information, warning and error level.
// Lines go to stderr unless a sink is installed; tests install a LogCapture.
// Process-wide. A line is written whole from any thread; installing a sink or
// the quiet flag, and a sink itself, are not safe while another thread logs.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view line);

    template <class... A> static void info(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void warning(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void error(fmt::format_string<A...> f, A&&... a) {
        write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // Replaces the stderr output; answers the sink it replaced. An empty sink restores stderr.
    static Sink setSink(Sink sink);
    // Drops information lines from stderr (warnings and errors still show). The sink sees all.
    static void setQuiet(bool quiet);

    static const char* levelName(LogLevel level);
};

// Collects every line while it lives, then puts the previous sink back.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line at this level contains the text.
    bool contains(LogLevel level, std::string_view text) const;
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

} // namespace platform
