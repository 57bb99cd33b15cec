#pragma once
// Game objects: a name, a tag, a layer, an active flag, a transform, components and children.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A class declared as a component (its own type record); others are looked up by the language.
template <class T>
concept DeclaredComponent = requires { typename T::Self; } && std::is_same_v<typename T::Self, T>;

// The component as a T, or nullptr. Declared components compare type records, which is far
// cheaper than a dynamic_cast across the shared library.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (DeclaredComponent<T>) return c->knownType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
}

class GameObject : public Object {
public:
    ~GameObject() override;

    // Makes a new active object, a root of the active scene unless a parent is given.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // The component is told each time this object becomes active or inactive in the hierarchy;
    // one watcher at a time.
    void WatchActivity(Component* watcher) { activityWatcher_ = watcher; }

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // True between Destroy and the end of the frame.
    bool isBeingDestroyed() const { return pendingDestroy_; }
    // The path of names from the scene root ("Canvas/Panel/Button").
    std::string Path() const;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveForLookup()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_)
                if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (includeInactive || o->ActiveForLookup())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parentObject() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& childObjects() const { return children_; }

    // Active objects only, in the active scene and the kept objects.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Component;
    friend class ContentBuilder;
    explicit GameObject(std::string name);

    // Active in a live scene; for templates and objects being built, active along the parent chain.
    bool ActiveForLookup() const;
    // Counts a component in or out of the scenes' census (its class and every class above).
    void SetActiveInHierarchy(bool active) {
        if (activeInHierarchy_ == active) return;
        activeInHierarchy_ = active;
        if (Component* w = activityWatcher_.get()) w->OnWatchedActivityChanged(*this);
    }
    static void CountInScenes(const Component& c, int delta) {
        for (const ComponentType* t = &c.type(); t; t = t->base) t->inScenes += delta;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveForLookup()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_) child->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Handle<Component> activityWatcher_;
};

// Copies an object and its subtree. The copy is named after the original + "(Clone)", keeps the
// original's active flag, and references inside the subtree point at the copy's own objects.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component.gameObject(), position, rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Destroyed at the end of the frame (or after a delay of game time).
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// ---- Component's lookups, defined here where GameObject is complete --------------------------

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/World.h"

namespace engine {

template <class T>
bool NoneInScenes() {
    if constexpr (DeclaredComponent<T>) return T::StaticType().inScenes == 0;
    else return false;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    if (NoneInScenes<T>()) return nullptr;
    T* found = nullptr;
    World::Get().FindObject([&](GameObject& o) { return (found = o.GetComponent<T>()) != nullptr; }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    if (NoneInScenes<T>()) return out;
    World::Get().ForEachObject(
        [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

}  // namespace engine
