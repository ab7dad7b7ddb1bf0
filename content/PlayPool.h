// Worker processes that run solver plays side by side. The game keeps its
// state in process-wide statics (the shared random source, the game flags,
// the registries), so one world runs per process: each worker is a fork of
// the solver, taking play numbers from a pipe and answering each with its
// outcome. A worker that dies answers its play as failed.
#pragma once

#include "content/SolverPlay.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace content {

class PlayPool {
public:
    using Work = std::function<SolverPlay::Outcome(long long play)>;

    // Starts the workers (fork); work runs in them only.
    PlayPool(int jobs, Work work);
    // Ends the workers (their pipes close) and waits for them.
    ~PlayPool();
    PlayPool(const PlayPool&) = delete;
    PlayPool& operator=(const PlayPool&) = delete;

    // Empty, or why the workers could not be started.
    const std::string& error() const { return error_; }
    bool hasIdle() const;
    int busy() const;
    // Gives the play to an idle worker.
    void submit(long long play);
    // Waits for the next answer of a busy worker.
    std::pair<long long, SolverPlay::Outcome> next();

private:
    struct Worker {
        pid_t pid = -1;
        int toWorker = -1;
        int fromWorker = -1;
        long long play = -1; // -1: idle
    };
    [[noreturn]] static void serve(int in, int out, const Work& work);
    void stop(Worker& w);

    std::vector<Worker> workers_;
    std::string error_;
};

} // namespace content
