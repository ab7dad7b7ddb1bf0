// Log lines: stderr by default, or the installed sink.
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

namespace {
// Sends each line to one process-wide sink or, when none is installed, to stderr. LogCapture swaps
// in a sink that stores the lines and puts the earlier one back when it ends, so nested captures
// must end in reverse order.
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
bool& quietFlag() {
    static bool quiet = false;
    return quiet;
}
} // namespace

const char* Log::levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::write(LogLevel level, std::string_view line) {
    if (auto& sink = currentSink()) {
        sink(level, line);
        return;
    }
    // Reached without a sink only: quiet drops Info lines from stderr, while a sink still gets
    // them.
    if (level == LogLevel::Info && quietFlag()) {
        return;
    }
    // A string_view need not end in a null, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()),
                 line.data());
}

Log::Sink Log::setSink(Sink sink) {
    Sink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

void Log::setQuiet(bool quiet) {
    quietFlag() = quiet;
}

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at its address until its destructor runs.
    previous_ = Log::setSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.level == level && l.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace platform
