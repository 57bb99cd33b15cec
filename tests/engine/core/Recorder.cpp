#include "tests/engine/core/Recorder.h"

namespace fleet::testing {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

engine::GameObject* MakeRecorded(const std::string& name, engine::Transform* parent, bool early) {
    // Build inactive so the label is set before the recorder wakes.
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->SetActive(false);
    Recorder* r = early ? o->AddComponent<EarlyRecorder>() : o->AddComponent<Recorder>();
    r->label = name;
    return o;
}

}  // namespace fleet::testing
