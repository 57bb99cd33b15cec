/*
 * Builds game objects, switches them on and off, adds components and searches the active ones,
 * leaving placement and activation to World. Each object owns its children and components, while
 * the pointers to its parent, scene and transform are borrowed. The object's own flag,
 * activeSelf_, is kept apart from activeInHierarchy_, which also depends on the parents or, for a
 * root, on the scene being live.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    // Taken before the move below. The transform stays at index 0, which the destructor relies on.
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then our own components, the transform last.
    children_.clear();
    // Counted out while the components still exist, since the count reads each one's type. Objects
    // outside a scene are skipped, just as AddComponent counts only when there is a scene.
    if (scene_)
        for (auto& c : components_) CountInScenes(*c, -1);
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    World& world = World::Get();
    std::unique_ptr<GameObject> object(new GameObject(name));
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    // A parent that has no scene falls back to the active scene.
    Scene& scene = parentObject && parentObject->scene_ ? *parentObject->scene_ : world.activeScene();
    GameObject& placed = world.Attach(std::move(object), parentObject, scene);
    bool parentActive = parentObject ? parentObject->activeInHierarchy_ : scene.isLive();
    // Runs after Attach, so the object already has its parent and scene when it is activated.
    if (parentActive) world.ActivateTree(placed);
    world.NotifyChildrenChanged(parentObject);
    return &placed;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject: layer " + std::to_string(layer) + " is outside 0..31 on " + name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy_;
    activeSelf_ = value;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->isLive());
    bool now = value && parentActive;
    // Under an inactive parent only the flag changes: was and now are both false, so nothing is
    // activated until the parent is.
    if (was == now) return;
    if (now) World::Get().ActivateTree(*this);
    else World::Get().DeactivateTree(*this);
}

bool GameObject::ActiveForLookup() const {
    if (scene_ && scene_->isLive()) return activeInHierarchy_;
    // Outside a live scene the answer comes from the flags themselves: one inactive ancestor is
    // enough for false.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        Log::Error("GameObject: cannot add the abstract component " + type.name + " to " + name_);
        return nullptr;
    }
    if (&type == &Transform::StaticType()) {
        Log::Error("GameObject: " + name_ + " already has its transform");
        return transform_;
    }
    std::unique_ptr<Component> c = type.create();
    c->gameObject_ = this;
    Component* raw = c.get();
    // Balanced by the count of -1 in the destructor.
    if (scene_) CountInScenes(*raw, 1);
    components_.push_back(std::move(c));
    if (activeInHierarchy_) {
        World::Get().WakeComponent(*raw);
        // The flags are read again after waking, so a component or object switched off meanwhile
        // is not enabled, nor is one already enabled.
        if (raw->enabled_ && activeInHierarchy_ && !raw->enableCalled_) World::Get().EnableComponent(*raw);
    }
    return raw;
}

GameObject* GameObject::Find(const std::string& nameOrPath) {
    GameObject* found = nullptr;
    bool isPath = nameOrPath.find('/') != std::string::npos;
    World::Get().ForEachObject(
        [&](GameObject& o) {
            // The walk is not stopped early, so this keeps the first match.
            if (found) return;
            // A path must match from the root: "Panel/Button" does not find "Canvas/Panel/Button".
            if (isPath ? o.Path() == nameOrPath : o.name_ == nameOrPath) found = &o;
        },
        false);
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    World::Get().ForEachObject(
        [&](GameObject& o) {
            if (!found && o.tag_ == tag) found = &o;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    World::Get().ForEachObject(
        [&](GameObject& o) {
            if (o.tag_ == tag) out.push_back(&o);
        },
        false);
    return out;
}

}  // namespace engine
