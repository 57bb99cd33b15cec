#pragma once
// The world the game runs in: the loaded scene, the kept objects, the frame loop with its fixed
// order, the update lists, deferred destruction and the services plugged into the loop.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class RoutineScheduler;

class Scene {
public:
    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    bool isLive() const { return live_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class ContentBuilder;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool live_ = false;  // objects in a live scene wake and run
};

// A service driven by the frame loop (physics, input events, interface, drawing, sound).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* Name() const = 0;
    // Lower runs first within each phase.
    virtual int Priority() const { return 0; }
    virtual void OnFrameStart() {}                 // after input is read
    virtual void OnFixedStep(float /*dt*/) {}      // after every FixedUpdate of a step: physics
    virtual void OnAfterFixedStep() {}             // contact hooks
    virtual void OnPointerPhase() {}               // pointer events over colliders and interface
    virtual void OnAfterUpdate() {}                // after Update, before routines
    virtual void OnLateFrame() {}                  // after LateUpdate and destruction: layout
    virtual void OnRender() {}                     // drawing
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    virtual void OnReset() {}                      // the world is being torn down
};

// Static state that lives for the whole run (game rosters, counters) registers a reset here, run
// by World::Reset, so that each test starts from a fresh run.
struct ResetHook {
    explicit ResetHook(std::function<void()> reset);
};

using ModuleFactory = std::function<std::unique_ptr<EngineModule>()>;
struct ModuleRegistrar {
    explicit ModuleRegistrar(ModuleFactory factory);
};

class World {
public:
    static World& Get();
    // Tears everything down (scenes, kept objects, routines, clocks) and makes a fresh world.
    static void Reset();
    ~World();

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Replaces the active scene by an empty live one (tests and tools build objects by code).
    Scene& NewEmptyScene(const std::string& name);
    // Tears the active scene down and brings the built one to life (wakes, enables, queues
    // starts in execution order). Called between frames or at the end of a frame.
    void SwapScene(std::unique_ptr<Scene> next);
    // Asks for a scene change at the end of the current frame.
    void RequestSceneSwap(std::unique_ptr<Scene> next);
    bool HasPendingSceneSwap() const { return pendingScene_ != nullptr; }

    // One frame of the loop, with the real seconds since the last one.
    void Frame(double realDeltaSeconds);
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Runs OnApplicationQuit on every object.
    void NotifyApplicationQuit();

    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive);
    // The first object in the same order for which the test holds; nullptr when none does.
    GameObject* FindObject(const std::function<bool(GameObject&)>& test, bool includeInactive);

    RoutineScheduler& routines() { return *routines_; }
    template <class T>
    T* module() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    void AddModule(std::unique_ptr<EngineModule> module);

    // ---- used by GameObject and Component ----
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void QueueDestroy(GameObject& object, float delaySeconds);
    void QueueDestroy(Component& component);
    void NotifyChildrenChanged(GameObject* parent);
    void KeepAcrossLoads(GameObject& object);
    // Moves an object under a new parent (nullptr: a root of its scene), as the last child.
    void Reparent(GameObject& object, GameObject* newParent);
    int SiblingIndex(const GameObject& object) const;
    void MoveSibling(GameObject& object, int index);
    // Puts a freshly built subtree under a parent or at the root of a scene, without waking it.
    GameObject& Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene& scene);
    // A deep copy of an object tree, not attached anywhere and not awake; references inside the
    // tree are remapped to the copy.
    std::unique_ptr<GameObject> CloneTree(const GameObject& original);
    // A new detached object (content building).
    static std::unique_ptr<GameObject> NewObject(const std::string& name);
    std::uint64_t NextSequence() { return ++sequence_; }
    // Runs a hook, catching and logging anything it throws.
    void Call(Component& c, void (Component::*hook)(), const char* hookName);
    void Guard(Component& c, const char* what, const std::function<void()>& fn);

    // Runs the starts queued so far; between frames only (the application's boot).
    void RunPendingStarts();

private:
    World();
    template <class Hook>
    void Dispatch(int list, Hook hook, const char* hookName);
    void AddToList(int list, Component& c);
    void RemoveFromList(int list, Component& c);
    void CompactLists();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void TearDown(Scene& scene);
    void FreeComponents(GameObject& object);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> pendingScene_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::vector<std::unique_ptr<EngineModule>> modules_;

    std::vector<Component*> lists_[3];      // Update, FixedUpdate, LateUpdate
    std::vector<Component*> listAdds_[3];   // added while a list is being walked
    int listHoles_[3] = {0, 0, 0};
    int dispatching_ = -1;
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<std::pair<double, Handle<GameObject>>> delayedDestroys_;
    std::uint64_t sequence_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine
