// Work that can be done a step at a time: a coroutine that stops at each `co_yield` until it is
// resumed. The browser page has no threads, so long work such as planning a level goes on in
// slices across frames; elsewhere the same work is simply run to its end.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace sl {

class Steps {
  public:
    struct promise_type {
        std::exception_ptr failure;

        Steps get_return_object() { return Steps(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };

    Steps() = default;
    Steps(Steps&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Steps& operator=(Steps&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    ~Steps() {
        if (handle_) handle_.destroy();
    }

    // Runs to the next stop; false once the work is done. A failure inside is thrown here.
    bool step() {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (handle_.promise().failure) std::rethrow_exception(std::exchange(handle_.promise().failure, {}));
        return !handle_.done();
    }
    bool done() const { return !handle_ || handle_.done(); }
    void finish() {
        while (step()) {
        }
    }

  private:
    explicit Steps(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace sl
