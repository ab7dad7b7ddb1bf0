// The headless run's report on standard output: one line at each level start
// (after the caption is written), one at each result, and a summary at exit.
// It listens to the game events like any other subscriber and can ask the
// program to stop after a number of results. It subscribes before the game
// scene exists, so it hears onStart before the canvas writes the caption: the
// start line is printed at the end of that frame, from the label itself.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace platform {
class World;
}

namespace content {

class RunReport {
public:
    // stopAfter 0: never ask to stop.
    RunReport(platform::World& world, std::FILE* out, int stopAfter, std::function<void()> stop);
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // Called after every frame: prints a start line still waiting.
    void afterFrame();
    void printSummary(double wallSeconds);

    int results() const { return won_ + lost_; }
    int won() const { return won_; }
    int lost() const { return lost_; }
    // Game seconds from its level's start to the last result (0 before any).
    double lastResultSeconds() const { return lastResultSeconds_; }

    // Subscribed to the game events; public so the events can bind them.
    void OnStart();
    void OnWin();
    void OnLose();

private:
    void result(const char* what);
    void flushStart();
    void print(const std::string& line);

    platform::World& world_;
    std::FILE* out_;
    int stopAfter_;
    std::function<void()> stop_;
    int index_ = -1;
    int player_ = 0;
    double startTime_ = 0.0;
    long long startFrame_ = 0;
    bool inLevel_ = false;
    bool startPending_ = false;
    int won_ = 0;
    int lost_ = 0;
    double lastResultSeconds_ = 0.0;
};

} // namespace content
