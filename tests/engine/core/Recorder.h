#pragma once
// Components that write down every hook they get, for the object-model tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace fleet::testing {

std::vector<std::string>& Events();

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder, engine::Component)
public:
    ENGINE_FIELD(std::string, label);
    ENGINE_FIELD(int, count, 0);
    ENGINE_FIELD(engine::Handle<engine::GameObject>, target);
    ENGINE_FIELD(engine::Handle<Recorder>, other);
    ENGINE_FIELD(std::vector<engine::Handle<engine::GameObject>>, list);

    // Runs after the hook is written down, to act from inside a hook.
    std::function<void(Recorder&, const std::string&)> onHook;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (!updated_) Note("Update");
        updated_ = true;
    }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Tick() { Note("Tick"); }
    ENGINE_METHOD(Tick);
    void SetCount(int n) { count = n; }
    ENGINE_METHOD(SetCount);

    int fixedSteps = 0;

private:
    void Note(const std::string& hook) {
        Events().push_back(label + "." + hook);
        if (onHook) onHook(*this, hook);
    }
    bool updated_ = false;
};

class EarlyRecorder : public Recorder {
    ENGINE_COMPONENT(EarlyRecorder, Recorder)
    ENGINE_EXECUTION_ORDER(-100);
};

// Makes an object with a recorder labelled like the object.
engine::GameObject* MakeRecorded(const std::string& name, engine::Transform* parent = nullptr, bool early = false);

}  // namespace fleet::testing
