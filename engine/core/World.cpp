/*
 * Builds, wakes, runs and frees trees of objects, and drives them once per frame. A tree enters
 * detached, gets its parent and scene in Attach, and is then switched on by ActivateTree or
 * SwapScene, which call Awake and OnEnable and queue Start. Enabled components sit as raw pointers
 * in three ordered update lists, so anything that frees a component must take it off those lists
 * first. Destroy requests and scene requests are only noted during a frame; Frame carries them out
 * after LateUpdate. Exceptions from component hooks are caught and logged, so that one failing
 * component does not stop the loop.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

enum ListId { kUpdateList = 0, kFixedList = 1, kLateList = 2 };
// Indexed by ListId: entry n is the hook a type must have to be put in lists_[n], so both must
// stay in the same order.
constexpr std::uint32_t kListHook[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};

// A static inside a function is built at its first use, so registrars in other source files can
// add to it during static initialization, in whatever order those files are initialized.
std::vector<ModuleFactory>& ModuleFactories() {
    static std::vector<ModuleFactory> factories;
    return factories;
}

std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

// The lower execution order goes first and ties go to the lower sequence number: order -5 comes
// before order 0, and with equal orders sequence 3 comes before 7. CompactLists both sorts and
// merges with this rule, so it must stay a strict ordering.
bool OrderBefore(const Component* a, const Component* b, std::uint64_t sa, std::uint64_t sb) {
    int oa = a->type().executionOrder, ob = b->type().executionOrder;
    return oa != ob ? oa < ob : sa < sb;
}

// Adds a parent before its children, inactive objects included. The pointers are a snapshot:
// objects added to the tree later are not in it.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (auto& c : root.childObjects()) CollectSubtree(*c, out);
}

}  // namespace

// The factory is only stored here. It runs when Get creates a world, so a registrar built while a
// world exists counts from the next world on.
ModuleRegistrar::ModuleRegistrar(ModuleFactory factory) { ModuleFactories().push_back(std::move(factory)); }

ResetHook::ResetHook(std::function<void()> reset) { ResetHooks().push_back(std::move(reset)); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

World& World::Get() {
    auto& w = Instance();
    if (!w) {
        // The pointer is set before the factories run, so a module that calls World::Get while
        // being built receives this world instead of starting another.
        w.reset(new World());
        for (auto& factory : ModuleFactories()) w->AddModule(factory());
    }
    return *w;
}

// Modules hear of the reset while all objects still exist, then both scenes are torn down with
// their hooks. The static reset hooks run last, even if there was no world, so they can clear what
// OnDestroy hooks left behind. The next world is made by the next Get.
void World::Reset() {
    auto& w = Instance();
    if (w) {
        for (auto& m : w->modules_) m->OnReset();
        w->TearDown(*w->active_);
        w->TearDown(*w->persistent_);
        w->pendingScene_.reset();
    }
    w.reset();
    Time::Reset();
    for (auto& hook : ResetHooks()) hook();
}

World::World() : routines_(std::make_unique<RoutineScheduler>()) {
    active_ = std::make_unique<Scene>();
    active_->name_ = "Untitled";
    active_->live_ = true;
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->live_ = true;
}

World::~World() {
    // Objects go first: their components stop their routines in the scheduler.
    active_->roots_.clear();
    persistent_->roots_.clear();
    pendingScene_.reset();
    // The explicit order matters: left to themselves, members die in reverse order of declaration,
    // which would drop the modules and the scheduler before the scenes whose components may still
    // use them.
    modules_.clear();
}

void World::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    // The sort is stable, so modules of equal priority run in the order they were added.
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
}

// ---- hooks ------------------------------------------------------------------------------------

void World::Call(Component& c, void (Component::*hook)(), const char* hookName) {
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        Log::Error(c.type().name + ": " + hookName + " failed on " + c.gameObject().name() + ": " + e.what());
    } catch (...) {
        Log::Error(c.type().name + ": " + hookName + " failed on " + c.gameObject().name());
    }
}

// The same containment as Call, for work that is not a plain component hook; the label tells the
// log what was being attempted.
void World::Guard(Component& c, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(c.type().name + ": " + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(c.type().name + ": " + what + " failed");
    }
}

void World::WakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    // Set before the call, so an Awake that activates its own object does not run a second time.
    // An Awake that throws also counts as done.
    c.awoken_ = true;
    Call(c, &Component::Awake, "Awake");
}

// The flag and the list entries are in place before OnEnable runs, so an OnEnable that disables
// its own component finds everything there to undo. Start is queued once: a component switched off
// and on again before its Start keeps its one entry.
void World::EnableComponent(Component& c) {
    if (c.enableCalled_ || c.destroyed_) return;
    c.enableCalled_ = true;
    for (int list = 0; list < 3; ++list)
        if (c.type().HasHook(kListHook[list])) AddToList(list, c);
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
    Call(c, &Component::OnEnable, "OnEnable");
}

// Acts only after a matching EnableComponent, so each OnEnable gets at most one OnDisable. A
// queued start is left in place; RunPendingStarts skips it if the component is still disabled by
// then.
void World::DisableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    for (int list = 0; list < 3; ++list) RemoveFromList(list, c);
    Call(c, &Component::OnDisable, "OnDisable");
}

// ---- activation -------------------------------------------------------------------------------

void World::ActivateTree(GameObject& root) {
    // Works in two passes: the whole tree is flagged active first and hooks run afterwards, so an
    // Awake on the parent already sees its children as active.
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.SetActiveInHierarchy(true);
        order.push_back(&o);
        // A child that is switched off itself keeps everything below it inactive, even objects
        // whose own switch is on.
        for (auto& child : o.children_)
            if (child->activeSelf_ && !child->activeInHierarchy_) mark(*child);
    };
    mark(root);
    for (GameObject* o : order) {
        Handle<GameObject> alive(o);
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            // A hook may deactivate or destroy what we are walking.
            if (!alive || !o->activeInHierarchy_) break;
            Component& c = *o->components_[i];
            WakeComponent(c);
            // Awake and OnEnable run back to back, so component 0 is enabled before component 1
            // has had its Awake. A disabled component still gets Awake. The conditions are tested
            // again because Awake may have changed them.
            if (alive && o->activeInHierarchy_ && c.enabled_) EnableComponent(c);
        }
    }
}

void World::DeactivateTree(GameObject& root) {
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        // Below an inactive object everything is inactive already, so the walk stops here and no
        // OnDisable is repeated.
        if (!o.activeInHierarchy_) return;
        o.SetActiveInHierarchy(false);
        order.push_back(&o);
        for (auto& child : o.children_) mark(*child);
    };
    mark(root);
    for (GameObject* o : order) {
        Handle<GameObject> alive(o);
        // Routines are stopped here because DisableComponent does not do it, and this covers
        // disabled components too. The inner loop ends only if Stop takes the routine off the
        // component's own list.
        for (std::size_t i = 0; alive && i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            while (!c.routines_.empty()) routines_->Stop(c.routines_.back());
            DisableComponent(c);
        }
    }
}

// Accepts null, which is what a scene root has as its parent. The size is read again on every turn
// because a hook may add components.
void World::NotifyChildrenChanged(GameObject* parent) {
    if (!parent || !parent->activeInHierarchy_) return;
    Handle<GameObject> alive(parent);
    for (std::size_t i = 0; alive && i < parent->components_.size(); ++i) {
        Component& c = *parent->components_[i];
        if (c.enableCalled_ && c.type().HasHook(kHookChildrenChanged))
            Call(c, &Component::OnTransformChildrenChanged, "OnTransformChildrenChanged");
    }
}

// ---- hierarchy --------------------------------------------------------------------------------

std::unique_ptr<GameObject> World::NewObject(const std::string& name) {
    return std::unique_ptr<GameObject>(new GameObject(name));
}

// Takes ownership and runs no hooks. The caller must already have taken the object out of its
// former list, and has to activate it afterwards if it should run.
GameObject& World::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene) {
    GameObject& ref = *object;
    std::vector<GameObject*> subtree;
    CollectSubtree(ref, subtree);
    for (GameObject* o : subtree) {
        // Only an object that had no scene is counted. One that merely changes parent or scene was
        // counted on entry and would otherwise be counted twice.
        if (!o->scene_)
            for (auto& c : o->components_) GameObject::CountInScenes(*c, 1);
        o->scene_ = &scene;
    }
    ref.parent_ = parent;
    // The parent has changed, so a world pose remembered under the old one no longer holds.
    ref.transform().Moved();
    if (parent) parent->children_.push_back(std::move(object));
    else scene.roots_.push_back(std::move(object));
    return ref;
}

// A result of 0 means either the first place or that the object was not found, for instance
// because it is not attached yet.
int World::SiblingIndex(const GameObject& object) const {
    const auto& list = object.parent_ ? object.parent_->children_
                                      : (object.scene_ ? object.scene_->roots_ : active_->roots_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &object) return static_cast<int>(i);
    return 0;
}

void World::MoveSibling(GameObject& object, int index) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    int from = SiblingIndex(object);
    // An index out of range goes to the nearest end: with four siblings, 99 becomes 3 and -1
    // becomes 0.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> moving = std::move(list[from]);
    list.erase(list.begin() + from);
    // The target counts places after the removal. Moving A to 2 in A B C D leaves B C D, then
    // gives B C A D, so A ends up at exactly index 2.
    list.insert(list.begin() + to, std::move(moving));
}

void World::Reparent(GameObject& object, GameObject* newParent) {
    auto& from = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &object; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> moving = std::move(*it);
    from.erase(it);
    // A new parent brings its own scene, so this can move a tree from one scene to another;
    // without a parent the object becomes a root of the scene it is in.
    Scene& scene = newParent ? *newParent->scene_ : *object.scene_;
    Attach(std::move(moving), newParent, scene);
}

// ---- copying ----------------------------------------------------------------------------------

std::unique_ptr<GameObject> World::CloneTree(const GameObject& original) {
    // The copy takes two passes. The first builds all objects and components and maps each
    // original to its copy; the second copies the fields. A reference to something later in the
    // tree can thus be remapped, which a single pass could not do.
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<std::unique_ptr<GameObject>(const GameObject&)> copy = [&](const GameObject& src) {
        auto dst = NewObject(src.name_);
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        dst->activeSelf_ = src.activeSelf_;
        ctx.map[&src] = dst.get();
        ctx.map[src.transform_] = dst->transform_;
        pairs.emplace_back(src.transform_, dst->transform_);
        // Starts at 1 because NewObject has already given the copy its transform, which was mapped
        // just above.
        for (std::size_t i = 1; i < src.components_.size(); ++i) {
            const Component& sc = *src.components_[i];
            // A component skipped here gets no map entry, so the field copies find no counterpart
            // for references to it.
            if (sc.destroyed_ || !sc.type().create) continue;
            std::unique_ptr<Component> dc = sc.type().create();
            dc->gameObject_ = dst.get();
            dc->enabled_ = sc.enabled_;
            ctx.map[&sc] = dc.get();
            pairs.emplace_back(&sc, dc.get());
            dst->components_.push_back(std::move(dc));
        }
        for (auto& child : src.children_) {
            auto c = copy(*child);
            // Children are linked by hand and stay without a scene; Attach later sets the scene
            // and counts the components for the whole tree at once.
            c->parent_ = dst.get();
            c->transform().Moved();
            dst->children_.push_back(std::move(c));
        }
        return dst;
    };
    auto root = copy(original);
    for (auto& pair : pairs) {
        const Component* src = pair.first;
        Component* dst = pair.second;
        // Only the local pose is copied. Parent links come from the first pass, and the setters
        // drop any world pose remembered before the values arrived.
        if (dynamic_cast<const Transform*>(src)) {
            auto* st = static_cast<const Transform*>(src);
            auto* dt = static_cast<Transform*>(dst);
            dt->SetLocalPosition(st->localPosition());
            dt->SetLocalRotation(st->localRotation());
            dt->SetLocalScale(st->localScale());
            continue;
        }
        src->type().ForEachField([&](const FieldInfo& f) { f.copy(src, dst, ctx); });
    }
    return root;
}

// Naming and attaching come before activation, so Awake already sees the final name, parent and
// scene. The copy keeps the original's local pose, now taken relative to the new parent. A parent
// that has no scene leads to the active scene being used.
GameObject* Instantiate(const GameObject& original, Transform* parent) {
    World& world = World::Get();
    auto copy = world.CloneTree(original);
    copy->SetName(original.name() + "(Clone)");
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    Scene& scene = parentObject && parentObject->scene() ? *parentObject->scene() : world.activeScene();
    GameObject& placed = world.Attach(std::move(copy), parentObject, scene);
    bool parentActive = parentObject ? parentObject->activeInHierarchy() : scene.isLive();
    if (parentActive && placed.activeSelf()) world.ActivateTree(placed);
    world.NotifyChildrenChanged(parentObject);
    return &placed;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    World& world = World::Get();
    auto copy = world.CloneTree(original);
    copy->SetName(original.name() + "(Clone)");
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    Scene& scene = parentObject && parentObject->scene() ? *parentObject->scene() : world.activeScene();
    GameObject& placed = world.Attach(std::move(copy), parentObject, scene);
    // The pose is given in world space, so it can be set only once the parent is known, and it is
    // set before activation so that Awake sees it. The local scale stays as copied.
    placed.transform().SetPosition(position);
    placed.transform().SetRotation(rotation);
    bool parentActive = parentObject ? parentObject->activeInHierarchy() : scene.isLive();
    if (parentActive && placed.activeSelf()) world.ActivateTree(placed);
    world.NotifyChildrenChanged(parentObject);
    return &placed;
}

// ---- destruction ------------------------------------------------------------------------------

void World::QueueDestroy(GameObject& object, float delaySeconds) {
    // With the clock at 10.0 and a delay of 2.5 the entry falls due at 12.5, and the first
    // ProcessDestroys at or after that time moves it to the queue. A delay of zero or less queues
    // the object at once.
    if (delaySeconds > 0.0f) {
        delayedDestroys_.emplace_back(Time::timeAsDouble() + delaySeconds, Handle<GameObject>(&object));
        return;
    }
    // Repeated requests for the same object add only one entry.
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyQueue_.emplace_back(&object);
}

void World::QueueDestroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("GameObject: the transform of " + component.gameObject().name() + " cannot be destroyed");
        return;
    }
    componentDestroyQueue_.emplace_back(&component);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) World::Get().QueueDestroy(*object, delaySeconds);
}

void Destroy(Component* component) {
    if (component) World::Get().QueueDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().KeepAcrossLoads(*object);
}

void World::KeepAcrossLoads(GameObject& object) {
    // Only roots are held by a scene, so keeping a child keeps its whole tree, from the topmost
    // ancestor down.
    GameObject* root = &object.transform().root()->gameObject();
    if (root->scene_ == persistent_.get() || !root->scene_) return;
    Scene& from = *root->scene_;
    auto it = std::find_if(from.roots_.begin(), from.roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == from.roots_.end()) return;
    std::unique_ptr<GameObject> moving = std::move(*it);
    from.roots_.erase(it);
    Attach(std::move(moving), nullptr, *persistent_);
}

// Frees no memory. It cuts the ties to the scheduler and the raw-pointer lists, which must happen
// before the objects die, and the flag keeps later wake or enable calls from doing anything.
void World::FreeComponents(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        for (auto& c : o->components_) {
            while (!c->routines_.empty()) routines_->Stop(c->routines_.back());
            for (int list = 0; list < 3; ++list) RemoveFromList(list, *c);
            c->destroyed_ = true;
        }
}

// The order is OnDisable, OnDestroy, cutting ties, freeing, then telling the parent. Hooks can
// change the tree, so survival is checked after each round of them, and the subtree is collected
// only once the OnDisable hooks are done.
void World::DestroyNow(GameObject& object) {
    Handle<GameObject> alive(&object);
    if (object.activeInHierarchy_) DeactivateTree(object);
    if (!alive) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Handle<Component>> awake;
    // A component that never had Awake gets no OnDestroy either.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (c->awoken_ && !c->destroyed_) awake.emplace_back(c.get());
    for (auto& h : awake)
        if (Component* c = h.get()) Call(*c, &Component::OnDestroy, "OnDestroy");
    if (!alive) return;
    FreeComponents(object);
    GameObject* parent = object.parent_;
    auto& list = parent ? parent->children_ : object.scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) {
        // The object leaves its list before it is destroyed, so destructors do not run while the
        // list is being changed.
        std::unique_ptr<GameObject> doomed = std::move(*it);
        list.erase(it);
        doomed.reset();
    }
    NotifyChildrenChanged(parent);
}

void World::ProcessDestroys() {
    double now = Time::timeAsDouble();
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].first <= now) {
            // After the erase below, the next entry slides into place i, so i advances only when
            // nothing was removed.
            if (GameObject* o = delayedDestroys_[i].second.get()) QueueDestroy(*o, 0.0f);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // The size is read on every turn, so components queued by an OnDestroy hook here go in the
    // same pass, and objects queued by it are handled in the loop further down.
    for (std::size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
        Component* c = componentDestroyQueue_[i].get();
        if (!c || c->destroyed_) continue;
        Handle<Component> alive(c);
        DisableComponent(*c);
        if (alive && c->awoken_) Call(*c, &Component::OnDestroy, "OnDestroy");
        if (!alive) continue;
        while (!c->routines_.empty()) routines_->Stop(c->routines_.back());
        c->destroyed_ = true;
        // Balances the count Attach added; a component on an object without a scene was never
        // counted there.
        if (c->gameObject_->scene_) GameObject::CountInScenes(*c, -1);
        auto& comps = c->gameObject_->components_;
        std::erase_if(comps, [&](auto& p) { return p.get() == c; });
    }
    componentDestroyQueue_.clear();
    // If a parent and its child are both queued and the parent goes first, the child's handle is
    // empty by its turn and is skipped.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].get()) DestroyNow(*o);
    destroyQueue_.clear();
}

// ---- scenes -----------------------------------------------------------------------------------

void World::TearDown(Scene& scene) {
    for (auto& m : modules_) m->OnSceneUnloading(scene);
    std::vector<GameObject*> all;
    for (auto& r : scene.roots_) CollectSubtree(*r, all);
    // All flags drop before any hook runs, so no OnDisable sees another object of this scene as
    // still active.
    for (GameObject* o : all) o->activeInHierarchy_ = false;
    for (GameObject* o : all)
        for (auto& c : o->components_) {
            while (!c->routines_.empty()) routines_->Stop(c->routines_.back());
            DisableComponent(*c);
        }
    // A separate pass, so that every component has been disabled before the first OnDestroy runs.
    for (GameObject* o : all)
        for (auto& c : o->components_)
            if (c->awoken_ && !c->destroyed_) Call(*c, &Component::OnDestroy, "OnDestroy");
    // Objects made by OnDestroy hooks belong to the dying scene too.
    all.clear();
    for (auto& r : scene.roots_) CollectSubtree(*r, all);
    for (GameObject* o : all)
        for (auto& c : o->components_) {
            while (!c->routines_.empty()) routines_->Stop(c->routines_.back());
            for (int list = 0; list < 3; ++list) RemoveFromList(list, *c);
            // Objects that first appeared during the OnDestroy pass get no OnDisable or OnDestroy
            // of their own; they are only cut loose and freed.
            c->destroyed_ = true;
        }
    scene.roots_.clear();
    scene.live_ = false;
}

Scene& World::NewEmptyScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    SwapScene(std::move(scene));
    return *active_;
}

void World::SwapScene(std::unique_ptr<Scene> next) {
    // The old scene is still the active one during its teardown, so hooks that ask for the active
    // scene reach it and not the next one.
    TearDown(*active_);
    active_ = std::move(next);
    active_->live_ = true;
    std::vector<GameObject*> order;
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.SetActiveInHierarchy(true);
        order.push_back(&o);
        for (auto& child : o.children_)
            if (child->activeSelf_) mark(*child);
    };
    for (auto& r : active_->roots_)
        if (r->activeSelf_) mark(*r);
    std::vector<Handle<Component>> comps;
    std::vector<std::uint64_t> place;
    for (GameObject* o : order)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    // Tree order within a class, classes by their execution order.
    std::vector<std::size_t> idx(comps.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Sorting places instead of handles leaves comps in tree order. With A at order 0, B at -5 and
    // C at 0, the result is B, A, C.
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        return comps[a]->type().executionOrder < comps[b]->type().executionOrder;
    });
    for (std::size_t i : idx) {
        Component* c = comps[i].get();
        // An earlier hook may have freed this component or switched its object off.
        if (!c || !c->gameObject_->activeInHierarchy_) continue;
        WakeComponent(*c);
        if (comps[i] && c->gameObject_->activeInHierarchy_ && c->enabled_) EnableComponent(*c);
    }
    // Modules hear of the scene after its Awake and OnEnable hooks, while starts queued by those
    // still wait for RunPendingStarts.
    for (auto& m : modules_) m->OnSceneLoaded(*active_);
}

// A later request in the same frame replaces the earlier one, whose scene is freed without ever
// having been live.
void World::RequestSceneSwap(std::unique_ptr<Scene> next) { pendingScene_ = std::move(next); }

// Visits the active scene before the kept objects, and parents before children. Without
// includeInactive, an inactive object hides everything below it. Loops by index let the callback
// append objects, which are then visited too.
void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy_) return;
        fn(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (Scene* s : {active_.get(), persistent_.get()})
        for (std::size_t i = 0; i < s->roots_.size(); ++i) walk(*s->roots_[i]);
}

GameObject* World::FindObject(const std::function<bool(GameObject&)>& test, bool includeInactive) {
    std::function<GameObject*(GameObject&)> walk = [&](GameObject& o) -> GameObject* {
        if (!includeInactive && !o.activeInHierarchy_) return nullptr;
        if (test(o)) return &o;
        for (std::size_t i = 0; i < o.children_.size(); ++i)
            if (GameObject* found = walk(*o.children_[i])) return found;
        return nullptr;
    };
    for (Scene* s : {active_.get(), persistent_.get()})
        for (std::size_t i = 0; i < s->roots_.size(); ++i)
            if (GameObject* found = walk(*s->roots_[i])) return found;
    return nullptr;
}

void World::NotifyApplicationQuit() {
    // Targets are collected before any hook runs, so hooks that add or remove objects do not
    // disturb the walk. Inactive objects are included.
    std::vector<Handle<Component>> targets;
    ForEachObject(
        [&](GameObject& o) {
            for (auto& c : o.components_)
                if (c->type().HasHook(kHookApplicationQuit)) targets.emplace_back(c.get());
        },
        true);
    for (auto& h : targets)
        if (Component* c = h.get()) Call(*c, &Component::OnApplicationQuit, "OnApplicationQuit");
}

// ---- update lists -----------------------------------------------------------------------------

void World::AddToList(int list, Component& c) {
    if (c.dispatchIndex_[list] != -1) return;
    listAdds_[list].push_back(&c);
    // One number tells where the component is: -1 for nowhere, 0 and up for a place in the main
    // list, -2 and below for a place among the additions. The third addition, place 2, is stored
    // as -4, and RemoveFromList gets back -2 - (-4) = 2.
    c.dispatchIndex_[list] = -2 - static_cast<int>(listAdds_[list].size() - 1);
}

void World::RemoveFromList(int list, Component& c) {
    int i = c.dispatchIndex_[list];
    if (i >= 0) {
        // The entry is blanked, not erased, so a walk in progress and the places stored in other
        // components stay right. CompactLists closes the holes later.
        lists_[list][i] = nullptr;
        ++listHoles_[list];
    } else if (i <= -2) {
        listAdds_[list][-2 - i] = nullptr;
    }
    c.dispatchIndex_[list] = -1;
}

void World::CompactLists() {
    for (int list = 0; list < 3; ++list) {
        auto& main = lists_[list];
        auto& adds = listAdds_[list];
        bool hasAdds = std::any_of(adds.begin(), adds.end(), [](Component* c) { return c != nullptr; });
        // With no additions, holes are tolerated until twice their number exceeds the list size
        // plus 32. A list of 100 entries is left alone at 66 holes (132 against 132) and rebuilt
        // at 67. Additions that were all withdrawn are simply dropped.
        if (!hasAdds && listHoles_[list] * 2 <= static_cast<int>(main.size()) + 32) {
            adds.clear();
            continue;
        }
        std::erase(main, nullptr);
        std::erase(adds, nullptr);
        auto less = [](Component* a, Component* b) { return OrderBefore(a, b, a->sequence_, b->sequence_); };
        std::stable_sort(adds.begin(), adds.end(), less);
        std::size_t mid = main.size();
        main.insert(main.end(), adds.begin(), adds.end());
        // Removing holes keeps the main list sorted, so it is enough to sort the additions and
        // merge the two runs.
        std::inplace_merge(main.begin(), main.begin() + static_cast<std::ptrdiff_t>(mid), main.end(), less);
        adds.clear();
        listHoles_[list] = 0;
        // Every place may have shifted, and the additions still carry negative numbers, so all
        // indexes are written again; RemoveFromList would blank the wrong entry otherwise.
        for (std::size_t i = 0; i < main.size(); ++i) main[i]->dispatchIndex_[list] = static_cast<int>(i);
    }
}

template <class Hook>
void World::Dispatch(int list, Hook hook, const char* hookName) {
    // Compaction happens before the walk and not during it. A component enabled by a hook waits
    // among the additions and gets its first call at the next dispatch of this list.
    CompactLists();
    dispatching_ = list;
    auto& components = lists_[list];
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        // Skips holes left by removals and components whose Start has not run yet.
        if (!c || !c->started_) continue;
        try {
            hook(c);
        } catch (const std::exception& e) {
            Log::Error(c->type().name + ": " + hookName + " failed on " + c->gameObject().name() + ": " + e.what());
        } catch (...) {
            Log::Error(c->type().name + ": " + hookName + " failed");
        }
    }
    dispatching_ = -1;
}

void World::RunPendingStarts() {
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c || c->destroyed_) continue;
        // Cleared before the test, so a component found disabled here can be queued again when it
        // is next enabled. Start calls that enable others append to this list, and those are
        // started in the same run.
        c->startQueued_ = false;
        if (c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        Call(*c, &Component::Start, "Start");
    }
    pendingStarts_.clear();
}

// ---- the frame --------------------------------------------------------------------------------

void World::Frame(double realDeltaSeconds) {
    Time::BeginFrame(realDeltaSeconds);
    for (auto& m : modules_) m->OnFrameStart();
    while (Time::NextFixedStep()) {
        // Repeated for each step, so a component enabled during one fixed step is started before
        // the next one. A frame may have no fixed step at all, which is why starts run again
        // before Update.
        RunPendingStarts();
        Dispatch(kFixedList, [](Component* c) { c->FixedUpdate(); }, "FixedUpdate");
        float dt = Time::fixedDeltaTime();
        for (auto& m : modules_) m->OnFixedStep(dt);
        // A loop of its own, so all modules have finished the step before any of them handles its
        // results.
        for (auto& m : modules_) m->OnAfterFixedStep();
        routines_->TickFixed();
    }
    Time::EndFixedSteps();
    for (auto& m : modules_) m->OnPointerPhase();
    RunPendingStarts();
    Dispatch(kUpdateList, [](Component* c) { c->Update(); }, "Update");
    for (auto& m : modules_) m->OnAfterUpdate();
    routines_->Tick();
    Dispatch(kLateList, [](Component* c) { c->LateUpdate(); }, "LateUpdate");
    // Comes after LateUpdate, so an object destroyed during Update still gets its LateUpdate in
    // this frame.
    ProcessDestroys();
    // Moving into the parameter empties pendingScene_ before the swap begins, so a scene requested
    // by a hook during the swap stays pending for the next frame. The late and render phases below
    // already work on the new scene.
    if (pendingScene_) SwapScene(std::move(pendingScene_));
    for (auto& m : modules_) m->OnLateFrame();
    for (auto& m : modules_) m->OnRender();
}

}  // namespace engine
