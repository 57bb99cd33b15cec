#pragma once
// Components: the behaviours attached to game objects, with the hooks the engine calls.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
struct PointerEventData;
class Routine;
struct RoutineRecord;

// Which hooks a component class overrides; the engine only dispatches those.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookPointerEnter = 1u << 3,
    kHookPointerExit = 1u << 4,
    kHookPointerDown = 1u << 5,
    kHookPointerUp = 1u << 6,
    kHookPointerClick = 1u << 7,
    kHookBeginDrag = 1u << 8,
    kHookDrag = 1u << 9,
    kHookEndDrag = 1u << 10,
    kHookDrop = 1u << 11,
    kHookSelect = 1u << 12,
    kHookDeselect = 1u << 13,
    kHookMouseDown = 1u << 14,
    kHookMouseUp = 1u << 15,
    kHookMouseEnter = 1u << 16,
    kHookMouseExit = 1u << 17,
    kHookMouseOver = 1u << 18,
    kHookTrigger = 1u << 19,
    kHookCollision = 1u << 20,
    kHookVisibility = 1u << 21,
    kHookApplicationQuit = 1u << 22,
    kHookChildrenChanged = 1u << 23,
};

// A public operation of a component that content can name: buttons' click handlers and timed calls.
struct MethodInfo {
    enum class Arg { None, Int, Float, Bool, String, Object };
    std::string name;
    Arg arg = Arg::None;
    std::function<void(Component&, const Json& argument)> call;
};

struct ComponentType {
    std::string name;
    int executionOrder = 0;
    std::uint32_t hooks = 0;
    const ComponentType* base = nullptr;
    bool HasHook(std::uint32_t bit) const { return (hooks & bit) != 0; }
    const FieldList* ownFields = nullptr;
    std::vector<MethodInfo>* ownMethods = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
    // Components of this class (or one derived from it) on objects in a scene: when none, a search
    // of the scenes for one need not walk them.
    mutable int inScenes = 0;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;
    // The classes above this one, the root first: ancestors[d] is the one at depth d.
    std::vector<const ComponentType*> ancestors;
    bool IsA(const ComponentType& other) const {
        const std::size_t depth = other.ancestors.size();
        return &other == this || (depth < ancestors.size() && ancestors[depth] == &other);
    }
};

class ComponentRegistry {
public:
    static void Register(const ComponentType* type);
    static const ComponentType* Find(const std::string& name);
    static std::vector<const ComponentType*> All();
};

class Component : public Object {
public:
    using Self = Component;
    static constexpr int kExecutionOrder = 0;
    static const ComponentType& StaticType();
    virtual const ComponentType& type() const { return StaticType(); }
    // The same record, asked of the class once: lookups by type compare it many times a frame.
    const ComponentType& knownType() const {
        if (!knownType_) knownType_ = &type();
        return *knownType_;
    }

    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTransformChildrenChanged() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    // Pointer over an interface element of this object.
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Pointer over this object's own collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseOver() {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationQuit() {}
    // An object this component watches (GameObject::WatchActivity) became active or inactive in
    // the hierarchy. Told at once, in the middle of the change: it must not change objects.
    virtual void OnWatchedActivityChanged(GameObject&) {}

    // Routines (resumable code) hosted by this component. Refused, with a log line, while the
    // object is inactive. Deactivating or destroying the object stops them all.
    struct RoutineHandle {
        std::uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
        bool operator==(const RoutineHandle&) const = default;
    };
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Timed calls of a declared operation, on game time.
    void Invoke(const std::string& methodName, float delaySeconds);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    bool IsInvoking(const std::string& methodName) const;
    bool IsInvoking() const;

    // Calls a declared operation by name (content bindings); false when there is none.
    bool CallMethod(const std::string& methodName, const Json& argument = nullptr);

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend class ContentBuilder;

    GameObject* gameObject_ = nullptr;
    mutable const ComponentType* knownType_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::uint64_t sequence_ = 0;         // creation order, ties in execution order
    int dispatchIndex_[3] = {-1, -1, -1};  // places in the update lists
    std::vector<RoutineRecord*> routines_;
};

// ---- registration -----------------------------------------------------------------------------

// A hook counts as overridden when the class (or a base between it and Component) declares it.
#define ENGINE_HOOK_BIT(T, hook, bit) \
    (std::is_same_v<decltype(&T::hook), decltype(&Component::hook)> ? 0u : static_cast<std::uint32_t>(bit))

template <class T>
constexpr std::uint32_t OverriddenHooks() {
    return ENGINE_HOOK_BIT(T, Update, kHookUpdate) | ENGINE_HOOK_BIT(T, FixedUpdate, kHookFixedUpdate) |
           ENGINE_HOOK_BIT(T, LateUpdate, kHookLateUpdate) | ENGINE_HOOK_BIT(T, OnPointerEnter, kHookPointerEnter) |
           ENGINE_HOOK_BIT(T, OnPointerExit, kHookPointerExit) | ENGINE_HOOK_BIT(T, OnPointerDown, kHookPointerDown) |
           ENGINE_HOOK_BIT(T, OnPointerUp, kHookPointerUp) | ENGINE_HOOK_BIT(T, OnPointerClick, kHookPointerClick) |
           ENGINE_HOOK_BIT(T, OnBeginDrag, kHookBeginDrag) | ENGINE_HOOK_BIT(T, OnDrag, kHookDrag) |
           ENGINE_HOOK_BIT(T, OnEndDrag, kHookEndDrag) | ENGINE_HOOK_BIT(T, OnDrop, kHookDrop) |
           ENGINE_HOOK_BIT(T, OnSelect, kHookSelect) | ENGINE_HOOK_BIT(T, OnDeselect, kHookDeselect) |
           ENGINE_HOOK_BIT(T, OnMouseDown, kHookMouseDown) | ENGINE_HOOK_BIT(T, OnMouseUp, kHookMouseUp) |
           ENGINE_HOOK_BIT(T, OnMouseEnter, kHookMouseEnter) | ENGINE_HOOK_BIT(T, OnMouseExit, kHookMouseExit) |
           ENGINE_HOOK_BIT(T, OnMouseOver, kHookMouseOver) | ENGINE_HOOK_BIT(T, OnTriggerEnter2D, kHookTrigger) |
           ENGINE_HOOK_BIT(T, OnTriggerExit2D, kHookTrigger) | ENGINE_HOOK_BIT(T, OnCollisionEnter2D, kHookCollision) |
           ENGINE_HOOK_BIT(T, OnBecameVisible, kHookVisibility) |
           ENGINE_HOOK_BIT(T, OnBecameInvisible, kHookVisibility) |
           ENGINE_HOOK_BIT(T, OnApplicationQuit, kHookApplicationQuit) |
           ENGINE_HOOK_BIT(T, OnTransformChildrenChanged, kHookChildrenChanged);
}

template <class C>
std::vector<MethodInfo>& MethodsOf() {
    static std::vector<MethodInfo> list;
    return list;
}

template <class T, class Base>
ComponentType MakeComponentType(const char* name) {
    ComponentType t;
    t.name = name;
    t.executionOrder = T::kExecutionOrder;
    t.hooks = OverriddenHooks<T>();
    t.base = &Base::StaticType();
    t.ancestors = t.base->ancestors;
    t.ancestors.push_back(t.base);
    t.ownFields = &FieldsOf<T>();
    t.ownMethods = &MethodsOf<T>();
    if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
    return t;
}

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar() { ComponentRegistry::Register(&T::StaticType()); }
};

#define ENGINE_COMPONENT(Name, Base)                                                          \
public:                                                                                       \
    using Self = Name;                                                                        \
    using Super = Base;                                                                       \
    static const ::engine::ComponentType& StaticType() {                                      \
        static const ::engine::ComponentType type = ::engine::MakeComponentType<Name, Base>(#Name); \
        return type;                                                                          \
    }                                                                                         \
    const ::engine::ComponentType& type() const override { return StaticType(); }            \
                                                                                              \
private:                                                                                      \
    inline static const ::engine::ComponentRegistrar<Name> componentRegistrar_{};             \
                                                                                              \
public:

// Orders a class's wake, enable, start and update against others (lower first; default 0).
#define ENGINE_EXECUTION_ORDER(n) static constexpr int kExecutionOrder = n

MethodInfo::Arg MethodArgKind(const std::type_info& type);
void ConvertMethodArgument(const Json& value, int& out);
void ConvertMethodArgument(const Json& value, float& out);
void ConvertMethodArgument(const Json& value, bool& out);
void ConvertMethodArgument(const Json& value, std::string& out);
void ConvertMethodArgument(const Json& value, GameObject*& out);
// A component argument is bound as the object that carries it (a button passing its slot).
Object* ConvertComponentArgument(const Json& value, bool (*matches)(Object*));
template <class T>
    requires(!std::is_same_v<T, GameObject>) && std::is_base_of_v<Component, T>
void ConvertMethodArgument(const Json& value, T*& out) {
    out = dynamic_cast<T*>(ConvertComponentArgument(value, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
}

template <class C>
struct MethodRegistrar {
    template <class R>
    MethodRegistrar(const char* name, R (C::*method)()) {
        Add(name, MethodInfo::Arg::None,
            [method](Component& c, const Json&) { (static_cast<C&>(c).*method)(); });
    }
    template <class R, class A>
    MethodRegistrar(const char* name, R (C::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        Add(name, MethodArgKind(typeid(Value)), [method](Component& c, const Json& arg) {
            Value value{};
            ConvertMethodArgument(arg, value);
            (static_cast<C&>(c).*method)(value);
        });
    }
    static void Add(const char* name, MethodInfo::Arg arg, std::function<void(Component&, const Json&)> call) {
        MethodsOf<C>().push_back(MethodInfo{name, arg, std::move(call)});
    }
};

// Declares a public operation that content (buttons, timed calls) may call by name.
#define ENGINE_METHOD(name) \
    inline static const ::engine::MethodRegistrar<Self> name##MethodDecl_ { #name, &Self::name }

}  // namespace engine
