// The last step of a whole-file write, off the caller's thread: the fsync of the
// folder that makes a rename survive a power cut. By then the new content is in
// place (every read sees it, and a crash of the process cannot undo it), so the
// frame that saved need not wait for the disk; one worker thread syncs the
// folders in the order asked. Failures are kept and logged on the thread that
// next writes or flushes, never from the worker.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class FolderSyncer {
public:
    static FolderSyncer& shared();

    FolderSyncer() = default;
    // Finishes the queued syncs.
    ~FolderSyncer();
    FolderSyncer(const FolderSyncer&) = delete;
    FolderSyncer& operator=(const FolderSyncer&) = delete;

    // Queues a sync of the folder after path was renamed into it; one already
    // waiting for the same folder covers it. report: log a failure.
    void post(const std::string& folder, const std::string& path, bool report);
    // Waits until every queued sync is done, then logs the failures met.
    void flush();
    // Logs the failures met so far, without waiting.
    void reportFailures();

private:
    struct Job {
        std::string folder;
        std::string path;
        bool report = false;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<std::string> failures_;
    std::thread worker_;
};

} // namespace platform
