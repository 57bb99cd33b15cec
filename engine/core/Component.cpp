/*
 * Looks up component classes, their fields and methods by name, and carries out what a component
 * asks for itself: switching on and off, hosting routines and arranging timed calls. Class records
 * are chained through base, and name lookups climb from the derived class to the root. A component
 * checks its own state first, then hands the work to the World or its routine scheduler. Routines
 * and timed calls share the list routines_ and are told apart by isInvoke.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Class registrars run during static initialisation, in no fixed order across files, so the map is
// made on first use. Being sorted, it makes All() return the classes by name.
std::map<std::string, const ComponentType*>& Types() {
    static std::map<std::string, const ComponentType*> types;
    return types;
}
}  // namespace

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t->ownFields)
            if (const FieldInfo* f = engine::FindField(*t->ownFields, fieldName)) return f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(const std::string& methodName) const {
    for (const ComponentType* t = this; t; t = t->base)
        if (t->ownMethods)
            for (const MethodInfo& m : *t->ownMethods)
                if (m.name == methodName) return &m;
    return nullptr;
}

void ComponentType::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    if (ownFields)
        for (const FieldInfo& f : *ownFields) fn(f);
}

void ComponentRegistry::Register(const ComponentType* type) {
    // Registering the same record again is harmless; a second class under a taken name is logged
    // and the first one stays.
    auto [it, inserted] = Types().emplace(type->name, type);
    if (!inserted && it->second != type) Log::Error("ComponentRegistry: two component classes named " + type->name);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& [name, type] : Types()) out.push_back(type);
    return out;
}

const ComponentType& Component::StaticType() {
    // The root has no base and an empty ancestors list, so its depth is 0. A class directly below
    // it has ancestors {Component}, and IsA finds the root there at index 0.
    static const ComponentType type = [] {
        ComponentType t;
        t.name = "Component";
        return t;
    }();
    return type;
}

Component::Component() { sequence_ = World::Get().NextSequence(); }

// The loop relies on Stop taking the record out of routines_; otherwise it would never end.
Component::~Component() {
    // The scheduler outlives every component; stopping here never frees a running frame because
    // components are only freed at the end of a frame.
    while (!routines_.empty()) World::Get().routines().Stop(routines_.back());
}

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // The flag is stored even when the object is inactive or not yet set; only the calls into the
    // World are held back.
    enabled_ = value;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (value) {
        if (!awoken_) World::Get().WakeComponent(*this);
        // Both flags are read after waking, since the wake could already have changed either of
        // them.
        if (enabled_ && !enableCalled_) World::Get().EnableComponent(*this);
    } else if (enableCalled_) {
        World::Get().DisableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && enableCalled_; }

Component::RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error(type().name + ": cannot start a routine on the inactive object " +
                   (gameObject_ ? gameObject_->name() : std::string("(none)")));
        return {};
    }
    RoutineRecord* record = World::Get().routines().Start(*this, std::move(routine));
    return record ? RoutineHandle{record->id} : RoutineHandle{};
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (RoutineRecord* r : routines_)
        if (r->id == handle.id) {
            // Returns at once because Stop changes routines_, the list this loop is walking.
            World::Get().routines().Stop(r);
            return;
        }
}

void Component::StopAllRoutines() {
    // Timed calls are not routines; they stay.
    std::vector<RoutineRecord*> copy = routines_;
    // Walks a copy, as Stop removes records from routines_.
    for (RoutineRecord* r : copy)
        if (!r->isInvoke) World::Get().routines().Stop(r);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    // A finished or stopped record can still be in the list, so being listed is not enough to
    // count as running.
    for (RoutineRecord* r : routines_)
        if (r->id == handle.id) return !r->finished && !r->stopped;
    return false;
}

void Component::Invoke(const std::string& methodName, float delaySeconds) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Error(type().name + ": cannot arrange " + methodName + " on an inactive object");
        return;
    }
    const MethodInfo* m = type().FindMethod(methodName);
    // Checked now rather than when the delay ends: a timed call has no argument to pass on, so
    // only operations without one are accepted.
    if (!m || m->arg != MethodInfo::Arg::None) {
        Log::Error(type().name + ": no operation " + methodName + " without arguments to arrange");
        return;
    }
    World::Get().routines().StartInvoke(*this, *m, delaySeconds);
}

// Stops every timed call of that name, since one operation can be arranged several times.
void Component::CancelInvoke(const std::string& methodName) {
    std::vector<RoutineRecord*> copy = routines_;
    for (RoutineRecord* r : copy)
        if (r->isInvoke && r->invokeMethod->name == methodName) World::Get().routines().Stop(r);
}

void Component::CancelInvoke() {
    std::vector<RoutineRecord*> copy = routines_;
    for (RoutineRecord* r : copy)
        if (r->isInvoke) World::Get().routines().Stop(r);
}

bool Component::IsInvoking(const std::string& methodName) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](RoutineRecord* r) {
        return r->isInvoke && r->invokeMethod->name == methodName && !r->finished && !r->stopped;
    });
}

bool Component::IsInvoking() const {
    return std::any_of(routines_.begin(), routines_.end(), [](RoutineRecord* r) {
        return r->isInvoke && !r->finished && !r->stopped;
    });
}

bool Component::CallMethod(const std::string& methodName, const Json& argument) {
    // Unlike Invoke, this does not ask whether the object is active. True means the name was
    // found, not that the argument had the right kind.
    const MethodInfo* m = type().FindMethod(methodName);
    if (!m) return false;
    m->call(*this, argument);
    return true;
}

MethodInfo::Arg MethodArgKind(const std::type_info& type) {
    if (type == typeid(int)) return MethodInfo::Arg::Int;
    if (type == typeid(float)) return MethodInfo::Arg::Float;
    if (type == typeid(bool)) return MethodInfo::Arg::Bool;
    if (type == typeid(std::string)) return MethodInfo::Arg::String;
    return MethodInfo::Arg::Object;
}

// In these conversions a value of the wrong kind becomes zero, false or an empty string instead of
// failing. A fraction is cut for int, so 2.7 gives 2.
void ConvertMethodArgument(const Json& value, int& out) { out = value.is_number() ? value.get<int>() : 0; }
void ConvertMethodArgument(const Json& value, float& out) { out = value.is_number() ? value.get<float>() : 0.0f; }
void ConvertMethodArgument(const Json& value, bool& out) { out = value.is_boolean() && value.get<bool>(); }
void ConvertMethodArgument(const Json& value, std::string& out) {
    out = value.is_string() ? value.get<std::string>() : std::string();
}
void ConvertMethodArgument(const Json& value, GameObject*& out) {
    // Object arguments are bound as resolved handles by the content loader.
    out = nullptr;
    // Without both keys the argument stays null. The cast does not check the kind, so the slot
    // must belong to a GameObject.
    if (value.is_object() && value.contains("slot") && value.contains("generation"))
        out = static_cast<GameObject*>(
            Object::Resolve(value["slot"].get<std::uint32_t>(), value["generation"].get<std::uint32_t>()));
}

Object* ConvertComponentArgument(const Json& value, bool (*matches)(Object*)) {
    GameObject* object = nullptr;
    ConvertMethodArgument(value, object);
    return object ? FindComponentOn(object, matches) : nullptr;
}

}  // namespace engine
