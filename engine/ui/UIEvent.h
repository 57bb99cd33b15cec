#pragma once
// The handlers of an interface event (a click, a value change): calls bound in content to a
// component's declared operation, then listeners added by code. In content:
//   "onClick": [{"target": {"ref": "Managers"}, "component": "PageManager",
//                "method": "GoToSelectedPage", "argument": {"ref": "Canvas/MapPage"}}]
// A call without an argument passes the event's own value (a slider's value, a toggle's state)
// when the operation takes one.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"

namespace engine {

struct PersistentCall {
    Handle<GameObject> target;
    std::string component;
    std::string method;
    Json argument;                      // as written; null when none
    Handle<GameObject> argumentObject;  // an object argument, resolved when the content is read
};

// Runs one bound call with the event's value; false (logged) when the target, the component or
// the operation is missing.
bool InvokePersistentCall(const PersistentCall& call, const Json& eventValue);

template <class... Args>
class UIEvent {
public:
    using Subscription = typename Event<Args...>::Subscription;

    std::vector<PersistentCall> persistentCalls;

    Subscription AddListener(std::function<void(Args...)> listener) { return listeners_.Subscribe(std::move(listener)); }
    void RemoveListener(Subscription s) { listeners_.Unsubscribe(s); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        Json value = EventValue(args...);
        for (const PersistentCall& call : std::vector<PersistentCall>(persistentCalls)) InvokePersistentCall(call, value);
        listeners_.Invoke(args...);
    }

private:
    static Json EventValue() { return nullptr; }
    template <class A>
    static Json EventValue(const A& a) { return Json(a); }

    Event<Args...> listeners_;
};

namespace detail {
void LoadPersistentCalls(const Json& v, std::vector<PersistentCall>& out, LoadContext& ctx);
Json DumpPersistentCalls(const std::vector<PersistentCall>& calls, const DumpContext& ctx);
void CopyPersistentCalls(const std::vector<PersistentCall>& source, std::vector<PersistentCall>& target,
                         const CopyContext& ctx);
}  // namespace detail

// Only the bound calls are content: listeners added by code stay with their object.
template <class... Args>
struct FieldTraits<UIEvent<Args...>> {
    static void Load(const Json& v, UIEvent<Args...>& out, LoadContext& ctx) {
        detail::LoadPersistentCalls(v, out.persistentCalls, ctx);
    }
    static Json Dump(const UIEvent<Args...>& v, const DumpContext& ctx) {
        return detail::DumpPersistentCalls(v.persistentCalls, ctx);
    }
    static void Copy(const UIEvent<Args...>& s, UIEvent<Args...>& d, const CopyContext& ctx) {
        detail::CopyPersistentCalls(s.persistentCalls, d.persistentCalls, ctx);
    }
};

}  // namespace engine
