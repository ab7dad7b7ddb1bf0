// One worker thread, started with the first sync asked, that fsyncs folders.
#include "platform/storage/FolderSyncer.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// The failure's line, or nothing. A folder gone meanwhile took the file with it:
// there is nothing left to make durable.
std::string syncFolder(const std::string& folder, const std::string& path) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return {};
        }
        return "wrote '" + path + "' but cannot sync its folder '" + folder +
               "': " + std::generic_category().message(errno);
    }
    std::string failure;
    if (::fsync(fd) != 0) {
        // The message is built before close(), which may overwrite errno.
        failure = "wrote '" + path + "' but cannot sync its folder '" + folder +
                  "': " + std::generic_category().message(errno);
    }
    ::close(fd);
    return failure;
}

} // namespace

FolderSyncer& FolderSyncer::shared() {
    static FolderSyncer syncer;
    return syncer;
}

FolderSyncer::~FolderSyncer() {
    {
        // Set under the mutex, so the worker cannot test its wait condition, miss this change and
        // then sleep through the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // No thread exists if nothing was ever posted. Otherwise join() lasts until run() has emptied
    // the queue.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void FolderSyncer::post(const std::string& folder, const std::string& path, bool report) {
    {
        std::lock_guard lock(mutex_);
        bool covered = false;
        // Only waiting jobs are merged. The one being synced has already left the queue, and its
        // fsync may have started before this rename, so its folder gets a new job.
        for (Job& waiting : queue_) {
            if (waiting.folder == folder) {
                waiting.path = path;
                // Once one merged caller wants failures logged, a later silent one cannot turn
                // that off.
                waiting.report = waiting.report || report;
                covered = true;
                break;
            }
        }
        if (!covered) {
            queue_.push_back(Job{folder, path, report});
        }
        if (!worker_.joinable()) {
            worker_ = std::thread(&FolderSyncer::run, this);
        }
    }
    wake_.notify_one();
}

void FolderSyncer::flush() {
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the last job leaves it before its fsync begins, and busy_
        // covers that gap.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    reportFailures();
}

void FolderSyncer::reportFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out logs each failure once and keeps the logging outside the lock.
        failures.swap(failures_);
    }
    for (const std::string& failure : failures) {
        Log::warning("{}", failure);
    }
}

void FolderSyncer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return; // stopping, and every sync asked is done
        }
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // The lock is released during the fsync so that post() can queue without waiting for the
        // disk.
        lock.unlock();
        std::string failure = syncFolder(job.folder, job.path);
        lock.lock();
        busy_ = false;
        if (!failure.empty() && job.report) {
            failures_.push_back(std::move(failure));
        }
        // The failure is stored before this wakes flush(), so flush() reports it.
        if (queue_.empty()) {
            idle_.notify_all();
        }
    }
}

} // namespace platform
