/*
 * Reads, writes, copies and runs the calls that content binds to an event. Loading turns each
 * entry's references into handles and checks its names and argument, but a PersistentCall keeps
 * the component and method as strings, so InvokePersistentCall looks both up again on the live
 * target. An object argument is held twice, as the JSON that was written and as a handle; the
 * handle is what a running call uses.
 */
#include "engine/ui/UIEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// IsA lets a call name a base class. The first component that matches is taken, so a second one of
// the same class on that object is not reached.
Component* FindTargetComponent(GameObject& target, const ComponentType& type) {
    for (Component* c : target.GetComponents<Component>())
        if (c->type().IsA(type)) return c;
    return nullptr;
}

bool IsObjectReference(const Json& v) { return v.is_object() && (v.contains("ref") || v.contains("template")); }

bool ArgumentFits(MethodInfo::Arg kind, const Json& v) {
    // A missing argument suits every kind of operation: when the call runs, ArgumentFor supplies
    // the event's value or null.
    if (v.is_null()) return true;
    switch (kind) {
        case MethodInfo::Arg::None: return false;
        // A whole number suits Float too, but 2.5 does not suit Int.
        case MethodInfo::Arg::Int: return v.is_number_integer();
        case MethodInfo::Arg::Float: return v.is_number();
        case MethodInfo::Arg::Bool: return v.is_boolean();
        case MethodInfo::Arg::String: return v.is_string();
        case MethodInfo::Arg::Object: return IsObjectReference(v);
    }
    return false;
}

// An argument from content wins over the event's value: a slider's call bound with 5 passes 5
// wherever the slider stands. Object operations do not get the event's value; they get the slot
// and generation of the handle's object, or null when there is none.
Json ArgumentFor(const PersistentCall& call, const MethodInfo& m, const Json& eventValue) {
    switch (m.arg) {
        case MethodInfo::Arg::None: return nullptr;
        case MethodInfo::Arg::Object: {
            GameObject* o = call.argumentObject.get();
            if (!o) return nullptr;
            return {{"slot", o->slot()}, {"generation", o->generation()}};
        }
        default: return call.argument.is_null() ? eventValue : call.argument;
    }
}

std::string Describe(const PersistentCall& call) { return call.component + "." + call.method; }

}  // namespace

bool InvokePersistentCall(const PersistentCall& call, const Json& eventValue) {
    GameObject* target = call.target.get();
    if (!target) {
        Log::Error("UIEvent: the target of " + Describe(call) + " is missing");
        return false;
    }
    const ComponentType* type = ComponentRegistry::Find(call.component);
    Component* component = type ? FindTargetComponent(*target, *type) : nullptr;
    if (!component) {
        Log::Error("UIEvent: " + target->name() + " has no " + call.component);
        return false;
    }
    // Asked of the component's own type, which may derive from the class the call names.
    const MethodInfo* method = component->type().FindMethod(call.method);
    if (!method) {
        Log::Error("UIEvent: " + call.component + " has no operation " + call.method);
        return false;
    }
    Json argument = ArgumentFor(call, *method, eventValue);
    World::Get().Guard(*component, call.method.c_str(), [&] { method->call(*component, argument); });
    return true;
}

namespace detail {

void LoadPersistentCalls(const Json& v, std::vector<PersistentCall>& out, LoadContext& ctx) {
    out.clear();
    if (v.is_null()) return;
    if (!v.is_array()) {
        LoadError(ctx, "a list of calls", v);
        return;
    }
    // Errors name the entry through ctx.where, with [1] added for the second one; the path is put
    // back after the loop for the caller.
    std::string base = ctx.where;
    for (std::size_t i = 0; i < v.size(); ++i) {
        ctx.where = base + "[" + std::to_string(i) + "]";
        const Json& c = v[i];
        if (!c.is_object() || !c.contains("target") || !c.value("component", Json()).is_string() ||
            !c.value("method", Json()).is_string()) {
            LoadError(ctx, "a call {\"target\", \"component\", \"method\", \"argument\"}", c);
            // A malformed entry is left out while the rest of the list still loads.
            continue;
        }
        PersistentCall call;
        call.component = c["component"].get<std::string>();
        call.method = c["method"].get<std::string>();
        call.argument = c.value("argument", Json());
        GameObject* target = LoadObjectReference(c["target"], ctx);
        if (!target) continue;
        call.target = target;
        const ComponentType* type = ComponentRegistry::Find(call.component);
        if (!type) {
            ctx.Error("no component class " + call.component);
            continue;
        }
        if (!FindTargetComponent(*target, *type)) ctx.Error(target->name() + " has no " + call.component);
        const MethodInfo* method = type->FindMethod(call.method);
        if (!method) {
            ctx.Error(call.component + " has no declared operation " + call.method);
            continue;
        }
        if (!ArgumentFits(method->arg, call.argument)) {
            ctx.Error("the argument " + call.argument.dump() + " does not suit " + Describe(call));
            continue;
        }
        if (method->arg == MethodInfo::Arg::Object && !call.argument.is_null())
            call.argumentObject = LoadObjectReference(call.argument, ctx);
        out.push_back(std::move(call));
    }
    ctx.where = base;
}

Json DumpPersistentCalls(const std::vector<PersistentCall>& calls, const DumpContext& ctx) {
    Json out = Json::array();
    for (const PersistentCall& c : calls) {
        // With no object in the handle, the argument goes out as the call holds it.
        Json argument = c.argumentObject ? DumpObjectReference(c.argumentObject.get(), ctx) : c.argument;
        out.push_back({{"target", DumpObjectReference(c.target.get(), ctx)},
                       {"component", c.component},
                       {"method", c.method},
                       {"argument", argument}});
    }
    return out;
}

void CopyPersistentCalls(const std::vector<PersistentCall>& source, std::vector<PersistentCall>& target,
                         const CopyContext& ctx) {
    auto remap = [&](const Handle<GameObject>& h) -> Handle<GameObject> {
        GameObject* o = h.get();
        return o ? static_cast<GameObject*>(ctx.Remap(o)) : nullptr;
    };
    target = source;
    // After the plain copy the handles still point at the source's objects; each is replaced by
    // what ctx.Remap gives, and an empty one stays empty.
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[i].target = remap(source[i].target);
        target[i].argumentObject = remap(source[i].argumentObject);
    }
}

}  // namespace detail

}  // namespace engine
