// Pipes of fixed-size records: a play number one way, an outcome the other.
#include "content/PlayPool.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

namespace content {

namespace {

static_assert(std::is_trivially_copyable_v<SolverPlay::Outcome>);

bool readAll(int fd, void* data, std::size_t n) {
    auto* p = static_cast<char*>(data);
    while (n > 0) {
        ssize_t got = ::read(fd, p, n);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t n) {
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        ssize_t put = ::write(fd, p, n);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        p += put;
        n -= static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace

PlayPool::PlayPool(int jobs, Work work) {
    // A worker that dies must not end the solver with it.
    ::signal(SIGPIPE, SIG_IGN);
    // What is buffered now would be written by every worker again.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int j = 0; j < jobs; ++j) {
        int down[2];
        int up[2];
        if (::pipe(down) != 0) {
            error_ = std::string("cannot make a pipe: ") + std::strerror(errno);
            return;
        }
        if (::pipe(up) != 0) {
            error_ = std::string("cannot make a pipe: ") + std::strerror(errno);
            ::close(down[0]);
            ::close(down[1]);
            return;
        }
        pid_t pid = ::fork();
        if (pid < 0) {
            error_ = std::string("cannot start a worker: ") + std::strerror(errno);
            for (int fd : {down[0], down[1], up[0], up[1]}) {
                ::close(fd);
            }
            return;
        }
        if (pid == 0) {
            ::close(down[1]);
            ::close(up[0]);
            // The other workers' pipes belong to the solver.
            for (const Worker& w : workers_) {
                ::close(w.toWorker);
                ::close(w.fromWorker);
            }
            serve(down[0], up[1], work);
        }
        ::close(down[0]);
        ::close(up[1]);
        workers_.push_back(Worker{pid, down[1], up[0], -1});
    }
}

PlayPool::~PlayPool() {
    for (Worker& w : workers_) {
        stop(w);
    }
}

void PlayPool::stop(Worker& w) {
    if (w.pid < 0) {
        return;
    }
    // A closed pipe ends the worker after its current play.
    ::close(w.toWorker);
    ::close(w.fromWorker);
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    w.pid = -1;
}

void PlayPool::serve(int in, int out, const Work& work) {
    long long play = 0;
    while (readAll(in, &play, sizeof play)) {
        SolverPlay::Outcome outcome = work(play);
        if (!writeAll(out, &play, sizeof play) || !writeAll(out, &outcome, sizeof outcome)) {
            break;
        }
    }
    // No exit handlers: they belong to the solver (and its test runner).
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(0);
}

bool PlayPool::hasIdle() const {
    for (const Worker& w : workers_) {
        if (w.pid >= 0 && w.play < 0) {
            return true;
        }
    }
    return false;
}

int PlayPool::busy() const {
    int n = 0;
    for (const Worker& w : workers_) {
        n += (w.pid >= 0 && w.play >= 0) ? 1 : 0;
    }
    return n;
}

void PlayPool::submit(long long play) {
    for (Worker& w : workers_) {
        if (w.pid >= 0 && w.play < 0) {
            w.play = play;
            if (!writeAll(w.toWorker, &play, sizeof play)) {
                // Its answer will be the failure read at the closed pipe.
                break;
            }
            return;
        }
    }
}

std::pair<long long, SolverPlay::Outcome> PlayPool::next() {
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : workers_) {
        if (w.pid >= 0 && w.play >= 0) {
            fds.push_back(pollfd{w.fromWorker, POLLIN, 0});
            owners.push_back(&w);
        }
    }
    if (fds.empty()) {
        return {-1, SolverPlay::Outcome{}};
    }
    while (::poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) {
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents == 0) {
            continue;
        }
        Worker& w = *owners[i];
        const long long asked = w.play;
        long long play = -1;
        SolverPlay::Outcome outcome;
        if (readAll(w.fromWorker, &play, sizeof play) &&
            readAll(w.fromWorker, &outcome, sizeof outcome) && play == asked) {
            w.play = -1;
            return {play, outcome};
        }
        // The worker died (a crash in the game): its play failed, and it is gone.
        stop(w);
        return {asked, SolverPlay::Outcome{}};
    }
    return {-1, SolverPlay::Outcome{}};
}

} // namespace content
