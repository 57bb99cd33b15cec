#pragma once
// The state of the running world as JSON: every object with its flags, place and every
// component's declared fields. The driver writes it; tests read it.
#include "engine/core/Fields.h"

namespace engine {

class GameObject;
class Component;

class StateDump {
public:
    // {"scene": name, "frame": n, "time": t, "objects": [...]}, kept objects included.
    static Json World();
    static Json Object(const GameObject& object);
    static Json Component(const engine::Component& component);
    static Json Reference(const GameObject* object);
};

}  // namespace engine
