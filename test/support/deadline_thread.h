/* SPDX-License-Identifier: MIT */
// Work on a thread of its own that must finish by a deadline. A call stuck in
// the system cannot be cancelled, so a thread that misses its deadline fails
// the test at once by ending the program, instead of leaving it to wait for
// ctest's timeout.
#ifndef KWINIFILE_TEST_SUPPORT_DEADLINE_THREAD_H
#define KWINIFILE_TEST_SUPPORT_DEADLINE_THREAD_H

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <utility>

namespace kwinifile_test {

class DeadlineThread {
public:
    explicit DeadlineThread(std::function<void()> work) {
        std::packaged_task<void()> task(std::move(work));
        done_ = task.get_future();
        thread_ = std::thread(std::move(task));
    }
    DeadlineThread(const DeadlineThread&) = delete;
    DeadlineThread& operator=(const DeadlineThread&) = delete;
    ~DeadlineThread() {
        if (thread_.joinable()) Join("work");
    }

    // Waits for the work; what names it in the failure.
    void Join(const char* what, std::chrono::seconds limit = std::chrono::seconds(10)) {
        if (done_.wait_for(limit) == std::future_status::timeout) {
            std::fprintf(stderr, "FAILED: %s did not finish within %lld s\n", what,
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
        thread_.join();
        done_.get();
    }

    std::thread::native_handle_type native_handle() { return thread_.native_handle(); }

private:
    std::future<void> done_;
    std::thread thread_;
};

}  // namespace kwinifile_test

#endif
