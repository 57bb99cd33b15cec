/*
 * Keeps the handlers in a vector and marks a removed one with id 0 rather than erasing it while an
 * Invoke is running. The outermost Invoke erases the marked entries when it ends, so handlers may
 * subscribe, unsubscribe or raise the event again.
 */
#pragma once
// A multicast event: handlers run at once, in the order they subscribed.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    // Ids start at 1, so 0 can mean no subscription.
    struct Subscription {
        std::uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    Subscription Subscribe(Handler handler) {
        handlers_.push_back({++nextId_, std::move(handler)});
        return {nextId_};
    }
    void Unsubscribe(Subscription s) {
        for (auto& h : handlers_)
            if (h.id == s.id) h.id = 0;
        if (raising_ == 0) Prune();
    }
    void Clear() {
        for (auto& h : handlers_) h.id = 0;
        if (raising_ == 0) Prune();
    }
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(handlers_.begin(), handlers_.end(), [](auto& h) { return h.id; }));
    }

    // Handlers added while raising are not called this time; removed ones are skipped.
    void Invoke(Args... args) {
        ++raising_;
        std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (handlers_[i].id) {
                // Called through a copy: a handler that subscribes can make the vector reallocate,
                // which would destroy the stored function while it runs.
                Handler h = handlers_[i].fn;
                h(args...);
            }
        if (--raising_ == 0) Prune();
    }

private:
    struct Entry {
        std::uint64_t id;
        Handler fn;
    };
    void Prune() { std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; }); }
    std::vector<Entry> handlers_;
    std::uint64_t nextId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
