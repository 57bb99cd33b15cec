#pragma once
// Resumable routines on C++20 coroutines. A routine is a member function returning Routine that
// waits with co_await and is started by a component, which hosts it:
//
//   engine::Routine Ship::Recharge() {
//       while (true) {
//           co_await engine::WaitForSeconds(5.0f);
//           ...
//       }
//   }
//   StartRoutine(Recharge());
//
// Awaiting another Routine runs it to its end before going on.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"

namespace engine {

class Component;
struct MethodInfo;

struct RoutineRecord;
class RoutineScheduler;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine from another runs it as a sub-routine of the same host.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    Handle handle_;
};

// Aligned to a cache line: a frame's pass reads and writes the first 64 bytes of every record it
// resumes, and a record that straddled two lines would cost two misses.
struct alignas(64) RoutineRecord {
    enum class Wait : std::uint8_t { None, GameTime, RealTime, Frame, FixedStep, Condition };
    // What the scheduler reads every frame comes first, to share one cache line.
    std::coroutine_handle<> current;
    Wait wait = Wait::None;
    bool running = false;
    bool stopped = false;
    bool finished = false;
    bool conditionWanted = true;
    bool isInvoke = false;
    bool everyFrame = false;  // filed with the waits looked at every frame
    std::int64_t frame = 0;
    std::int64_t fixedStep = 0;
    std::uint64_t id = 0;
    // Counts the waits; the scheduler's queues forget entries of an earlier wait.
    std::uint64_t waitSerial = 0;
    RoutineScheduler* scheduler = nullptr;
    double due = 0;
    Component* host = nullptr;
    std::coroutine_handle<Routine::promise_type> root;
    // The awaited condition; it lives in the suspended routine's frame.
    const std::function<bool()>* condition = nullptr;
    // A timed call instead of a routine: the host's declared operation.
    const MethodInfo* invokeMethod = nullptr;
};

// Puts the routine to sleep until its wait is over; the scheduler checks waits once a frame.
inline void SetRoutineWait(Routine::Handle h, RoutineRecord::Wait wait, double due) noexcept;

// Waits a number of seconds of game time (stops during a pause, scales with the game speed).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits a number of seconds of real time (goes on during a pause).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { SetRoutineWait(h, RoutineRecord::Wait::Frame, 0); }
    void await_resume() const noexcept {}
};

// Waits until just after the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the condition holds (checked once per frame, from the next frame on).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits while the condition holds.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineRecord* Start(Component& host, Routine routine);
    RoutineRecord* StartInvoke(Component& host, const MethodInfo& method, float delaySeconds);
    void Stop(RoutineRecord* record);
    // Resumes every routine whose wait is over and runs due timed calls, in start order.
    void Tick();
    // Resumes the routines waiting for the fixed step that just ran.
    void TickFixed();
    std::size_t Count() const { return live_; }
    // Files a record that has just begun to wait where the pass that can end its wait looks.
    void Queue(RoutineRecord& record) {
        if (record.wait != RoutineRecord::Wait::Frame && record.wait != RoutineRecord::Wait::Condition) {
            QueueTimed(record);
        } else if (!record.everyFrame) {
            // Records already in the every-frame list stay where they are, in start order.
            record.everyFrame = true;
            joining_.push_back(&record);
        }
    }

private:
    // A waiting record as filed: the wait it was filed for, and when that wait ends.
    struct Entry {
        RoutineRecord* record;
        std::uint64_t serial;
        double due;
        bool Current() const { return !record->finished && record->waitSerial == serial; }
    };
    static bool DueLater(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.record->id > b.record->id;
    }
    static bool StartedEarlier(const Entry& a, const Entry& b) { return a.record->id < b.record->id; }
    void QueueTimed(RoutineRecord& record);
    void TakeDue(std::vector<Entry>& heap, double now);
    void JoinEveryFrame();
    void Visit(RoutineRecord& record, std::int64_t frame);
    void Resume(RoutineRecord& record);
    void Finish(RoutineRecord& record);
    void AfterResume(RoutineRecord& record);
    void Detach(RoutineRecord& record);
    // A record that waits is neither running nor finished: both clear the wait.
    static bool Ready(const RoutineRecord& r) {
        if (r.wait == RoutineRecord::Wait::None || Time::frameCount() <= r.frame) return false;
        switch (r.wait) {
            case RoutineRecord::Wait::GameTime: return Time::timeAsDouble() + 1e-9 >= r.due;
            case RoutineRecord::Wait::RealTime: return Time::unscaledTimeAsDouble() + 1e-9 >= r.due;
            case RoutineRecord::Wait::Frame:
            case RoutineRecord::Wait::Condition: return true;  // conditions are evaluated by Tick
            default: return false;
        }
    }
    void Compact();

    std::vector<std::unique_ptr<RoutineRecord>> records_;
    // Waits on game and real time, soonest first: a frame only looks at those that are due.
    std::vector<Entry> gameTimed_, realTimed_;
    // Waits for a fixed step.
    std::vector<Entry> fixedStep_;
    // Waits for a frame or a condition, looked at every frame, in start order; a record stays in
    // the list while it waits so. Those that began to wait so since the last frame join it.
    std::vector<RoutineRecord*> everyFrame_, joining_;
    std::vector<Entry> due_;
    std::uint64_t nextId_ = 1;
    std::size_t live_ = 0;
    std::size_t holes_ = 0;
};

inline void SetRoutineWait(Routine::Handle h, RoutineRecord::Wait wait, double due) noexcept {
    RoutineRecord* r = h.promise().record;
    if (!r) return;
    r->wait = wait;
    r->due = due;
    r->frame = Time::frameCount();
    r->fixedStep = Time::fixedStepCount();
    r->current = h;
    ++r->waitSerial;
    if (r->scheduler) r->scheduler->Queue(*r);
}

}  // namespace engine
