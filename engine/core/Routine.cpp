/*
 * Runs coroutines and delayed calls as records owned by the scheduler. Start runs a routine to its
 * first wait; each awaiter then stamps the record through SetRoutineWait, which files it in a
 * heap, the fixed-step list or the every-frame list. Tick and TickFixed find the records whose
 * wait is over and resume the innermost coroutine, held in current. A nested routine shares its
 * parent's record and hands control back when it ends. Finished records stay allocated until
 * Compact, since the queues hold plain pointers to them, and a queue entry whose serial no longer
 * matches its record is ignored.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// Runs when a coroutine reaches its end. Returning the parent's handle switches straight to it
// without growing the stack, and current moves first so that the record names the coroutine about
// to run.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.record) p.record->current = p.continuation;
        return p.continuation;
    }
    // The root is merely marked here. Its frame stays suspended so that AfterResume can still read
    // the exception before Finish destroys it.
    if (p.record) p.record->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    // Without this test, assigning a routine to itself would destroy the frame it is about to
    // keep.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// A routine starts suspended, so its record and continuation are in place before its first
// statement runs. Its own waits find the shared record that way, and returning its handle starts
// it.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.record = parent.promise().record;
    child.continuation = parent;
    if (child.record) child.record->current = handle_;
    return handle_;
}

void Routine::await_resume() {
    // An error in a sub-routine surfaces at the parent's co_await, where the parent can catch it.
    // Uncaught, it climbs level by level to the root, whose exception AfterResume logs.
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

namespace {

RoutineRecord* RecordOf(Routine::Handle h) { return h.promise().record; }

}  // namespace



void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    SetRoutineWait(h, RoutineRecord::Wait::GameTime, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    SetRoutineWait(h, RoutineRecord::Wait::RealTime, Time::unscaledTimeAsDouble() + seconds);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const noexcept {
    SetRoutineWait(h, RoutineRecord::Wait::FixedStep, 0);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    SetRoutineWait(h, RoutineRecord::Wait::Condition, 0);
    if (RoutineRecord* r = RecordOf(h)) {
        // The pointer is set after the record was filed, which works because filing never
        // evaluates the condition; Visit does that in a later frame.
        r->condition = &condition;
        r->conditionWanted = true;
    }
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    SetRoutineWait(h, RoutineRecord::Wait::Condition, 0);
    if (RoutineRecord* r = RecordOf(h)) {
        r->condition = &condition;
        r->conditionWanted = false;
    }
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_)
        if (r && r->root) r->root.destroy();
}

RoutineRecord* RoutineScheduler::Start(Component& host, Routine routine) {
    // An empty routine has no frame to run, so no record is made.
    if (!routine) return nullptr;
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->scheduler = this;
    record->host = &host;
    record->root = routine.Release();
    // Must precede Resume: the awaiters reach the record through the promise, and without it a
    // wait would be filed nowhere.
    record->root.promise().record = record.get();
    record->current = record->root;
    RoutineRecord* r = record.get();
    records_.push_back(std::move(record));
    host.routines_.push_back(r);
    ++live_;
    // Like a direct call, the routine runs at once up to its first wait.
    Resume(*r);
    // Null tells the caller that nothing is left to stop. Reading r is still valid after it
    // finished, because Finish keeps the record itself.
    return r->finished || r->stopped ? nullptr : r;
}

// A timed call has no coroutine, so its wait is filled in by hand instead of by SetRoutineWait.
// Even with a delay of 0 it runs in a later frame, because Ready demands a frame number above the
// one stored here.
RoutineRecord* RoutineScheduler::StartInvoke(Component& host, const MethodInfo& method, float delaySeconds) {
    auto record = std::make_unique<RoutineRecord>();
    record->id = nextId_++;
    record->host = &host;
    record->invokeMethod = &method;
    record->isInvoke = true;
    record->wait = RoutineRecord::Wait::GameTime;
    record->due = Time::timeAsDouble() + delaySeconds;
    record->frame = Time::frameCount();
    record->scheduler = this;
    RoutineRecord* r = record.get();
    records_.push_back(std::move(record));
    host.routines_.push_back(r);
    ++live_;
    Queue(*r);
    return r;
}

// Stops a record at once if it is suspended. A running one is flagged and detached from its host,
// and Resume or Visit finishes it when control comes back from the coroutine.
void RoutineScheduler::Stop(RoutineRecord* record) {
    if (!record || record->finished) return;
    record->stopped = true;
    record->wait = RoutineRecord::Wait::None;
    Detach(*record);
    // A routine that stops itself ends when it next waits; we never free a running frame.
    if (!record->running) Finish(*record);
}

void RoutineScheduler::Detach(RoutineRecord& r) {
    if (!r.host) return;
    // Routines are mostly stopped newest first (teardown walks the list from the back).
    auto& list = r.host->routines_;
    auto it = std::find(list.rbegin(), list.rend(), &r);
    // Turns the reverse iterator into a forward one to the same element. In [A, B, C] with B
    // found, the next reverse position is A, and its base() is B.
    if (it != list.rend()) list.erase(std::next(it).base());
    r.host = nullptr;
}

void RoutineScheduler::Resume(RoutineRecord& r) {
    // Cleared before the routine runs, since its next co_await stores a new wait that a later
    // clear would wipe out.
    r.wait = RoutineRecord::Wait::None;
    r.running = true;
    // Read ahead of the call, because the called method may stop this record, which sets r.host to
    // null.
    Component* host = r.host;
    if (r.isInvoke) {
        const MethodInfo* method = r.invokeMethod;
        World::Get().Guard(*host, "timed call", [&] { method->call(*host, nullptr); });
        r.finished = true;
    } else {
        r.current.resume();
    }
    r.running = false;
    if (r.finished || r.stopped) AfterResume(r);
}

// Reports an exception that reached the root, then finishes the record. The order matters: the
// exception is kept in the frame that Finish destroys.
void RoutineScheduler::AfterResume(RoutineRecord& r) {
    if (!r.isInvoke && r.finished && r.root && r.root.promise().exception) {
        // The host may have gone while the routine ran; name it only if it is still there.
        std::string hostName = r.host ? r.host->type().name : std::string("routine");
        try {
            std::rethrow_exception(r.root.promise().exception);
        } catch (const std::exception& e) {
            Log::Error(hostName + ": routine ended by an error: " + e.what());
        } catch (...) {
            Log::Error(hostName + ": routine ended by an unknown error");
        }
    }
    Finish(r);
}

// Ends a record exactly once, as live_ and holes_ are counted here; Stop turns finished records
// away for that reason. The record turns into a hole in records_ rather than being freed, since
// entries in the queues may still point to it.
void RoutineScheduler::Finish(RoutineRecord& r) {
    if (r.root) {
        r.root.destroy();
        r.root = {};
    }
    r.finished = true;
    r.wait = RoutineRecord::Wait::None;
    r.condition = nullptr;
    Detach(r);
    --live_;
    ++holes_;
}

void RoutineScheduler::QueueTimed(RoutineRecord& r) {
    // The serial and due time are copied, so an entry left over from an earlier wait can be
    // recognised later instead of being searched for and removed now.
    Entry entry{&r, r.waitSerial, r.due};
    switch (r.wait) {
        case RoutineRecord::Wait::GameTime:
            gameTimed_.push_back(entry);
            std::push_heap(gameTimed_.begin(), gameTimed_.end(), DueLater);
            break;
        case RoutineRecord::Wait::RealTime:
            realTimed_.push_back(entry);
            std::push_heap(realTimed_.begin(), realTimed_.end(), DueLater);
            break;
        case RoutineRecord::Wait::FixedStep: fixedStep_.push_back(entry); break;
        default: break;
    }
}

// Moves due entries from the heap to due_, soonest first, and drops stale ones as they surface.
// The tolerance is the one Ready uses, so both agree on what is due.
void RoutineScheduler::TakeDue(std::vector<Entry>& heap, double now) {
    while (!heap.empty() && now + 1e-9 >= heap.front().due) {
        std::pop_heap(heap.begin(), heap.end(), DueLater);
        if (heap.back().Current()) due_.push_back(heap.back());
        heap.pop_back();
    }
}

void RoutineScheduler::JoinEveryFrame() {
    if (joining_.empty()) return;
    auto byStart = [](const RoutineRecord* a, const RoutineRecord* b) { return a->id < b->id; };
    std::sort(joining_.begin(), joining_.end(), byStart);
    // Kept as an offset, because the insert may reallocate and invalidate iterators. The merge
    // relies on both halves being sorted: 2, 5, 9 joined by 7, 3 becomes 2, 3, 5, 7, 9.
    const auto kept = static_cast<std::ptrdiff_t>(everyFrame_.size());
    everyFrame_.insert(everyFrame_.end(), joining_.begin(), joining_.end());
    joining_.clear();
    std::inplace_merge(everyFrame_.begin(), everyFrame_.begin() + kept, everyFrame_.end(), byStart);
}

void RoutineScheduler::Tick() {
    // Only the records whose wait may be over are visited, in start order, as if every record were;
    // what the pass starts or makes wait is filed afresh and is not due before the next frame.
    const std::int64_t frame = Time::frameCount();
    due_.clear();
    TakeDue(gameTimed_, Time::timeAsDouble());
    TakeDue(realTimed_, Time::unscaledTimeAsDouble());
    std::sort(due_.begin(), due_.end(), StartedEarlier);
    JoinEveryFrame();
    // The timed records are visited between the every-frame ones by start order. A visited
    // every-frame record keeps its place while it still waits for a frame or a condition.
    std::vector<Entry> due;
    due.swap(due_);
    std::size_t nextDue = 0, kept = 0;
    // With timed records 3 and 8 due and every-frame records 2 and 5, the visits go 2, 3, 5, 8.
    // Each entry is checked again just before its visit, since an earlier visit may have stopped
    // that record.
    auto visitDueBefore = [&](std::uint64_t id) {
        for (; nextDue < due.size() && due[nextDue].record->id < id; ++nextDue)
            if (due[nextDue].Current()) Visit(*due[nextDue].record, frame);
    };
    // Records that join during the pass go to joining_, so the list is not added to while walked.
    for (std::size_t i = 0; i < everyFrame_.size(); ++i) {
        RoutineRecord* r = everyFrame_[i];
        visitDueBefore(r->id);
        if (!r->finished && (r->wait == RoutineRecord::Wait::Frame || r->wait == RoutineRecord::Wait::Condition))
            Visit(*r, frame);
        // Tested again because the visit may have changed the wait. kept never passes i, so the
        // list can be packed in place; clearing everyFrame on a dropped record lets Queue file it
        // again later.
        if (!r->finished && (r->wait == RoutineRecord::Wait::Frame || r->wait == RoutineRecord::Wait::Condition))
            everyFrame_[kept++] = r;
        else
            r->everyFrame = false;
    }
    everyFrame_.resize(kept);
    // nextId_ is above every id handed out, so this visits all timed records that remain.
    visitDueBefore(nextId_);
    // Emptied before Compact frees records; the swap that follows merely saves the buffer for the
    // next frame.
    due.clear();
    if (due_.empty()) due_.swap(due);
    Compact();
}

void RoutineScheduler::Visit(RoutineRecord& record, std::int64_t frame) {
    RoutineRecord* r = &record;
    // Timed calls never wait for a frame, so this path can resume the coroutine without testing
    // isInvoke.
    if (r->wait == RoutineRecord::Wait::Frame && r->frame < frame) {
        // The common wait, resumed without the general checks.
        r->wait = RoutineRecord::Wait::None;
        r->running = true;
        r->current.resume();
        r->running = false;
        if (r->finished || r->stopped) AfterResume(*r);
        return;
    }
    // A timed record's entry has already left its heap by now, so without filing it again the
    // record would never wake.
    if (!Ready(*r)) {
        // Began to wait this frame: looked at again next frame.
        if (r->wait == RoutineRecord::Wait::GameTime || r->wait == RoutineRecord::Wait::RealTime) QueueTimed(*r);
        return;
    }
    if (r->wait == RoutineRecord::Wait::Condition) {
        bool holds = false;
        World::Get().Guard(*r->host, "routine condition", [&] { holds = (*r->condition)(); });
        // WaitUntil wants true and WaitWhile wants false; on a mismatch the record keeps its wait
        // and its place in the list.
        if (holds != r->conditionWanted) return;
    }
    Resume(*r);
}

void RoutineScheduler::TickFixed() {
    std::vector<Entry> waiting;
    // Swapped out so that a routine which waits for another step during this pass lands in the
    // fresh list and is not resumed twice for one step.
    waiting.swap(fixedStep_);
    if (!std::is_sorted(waiting.begin(), waiting.end(), StartedEarlier))
        std::sort(waiting.begin(), waiting.end(), StartedEarlier);
    for (const Entry& e : waiting) {
        RoutineRecord* r = e.record;
        if (!e.Current() || r->wait != RoutineRecord::Wait::FixedStep) continue;
        // A wait begun at step count 7 ends once the count is 8. One begun during step 8 itself is
        // filed again and ends after step 9.
        if (Time::fixedStepCount() > r->fixedStep) Resume(*r);
        else Queue(*r);
    }
}

void RoutineScheduler::Compact() {
    // Sweeps when there are at least 64 holes and they make up half of the records: 64 of 100 is
    // enough, but 64 of 200 is not. The cost of a sweep is thus spread over many finished records.
    if (holes_ < 64 || holes_ * 2 < records_.size()) return;
    // The queues forget finished records before they go.
    for (auto* queue : {&gameTimed_, &realTimed_}) {
        std::erase_if(*queue, [](const Entry& e) { return !e.Current(); });
        // Erasing from the middle breaks the heap order that TakeDue relies on, so it is rebuilt.
        std::make_heap(queue->begin(), queue->end(), DueLater);
    }
    std::erase_if(fixedStep_, [](const Entry& e) { return !e.Current(); });
    for (auto* list : {&everyFrame_, &joining_})
        std::erase_if(*list, [](const RoutineRecord* r) { return r->finished; });
    std::erase_if(records_, [](const std::unique_ptr<RoutineRecord>& r) { return r->finished; });
    holes_ = 0;
}

}  // namespace engine
