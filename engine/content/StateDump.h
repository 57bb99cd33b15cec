#pragma once
// The state of the running world as JSON: every object with its flags, place and every
// component's declared fields. The driver writes it; tests read it.
#include <functional>
#include <string>

#include "engine/core/Fields.h"

namespace engine {

class GameObject;
class Component;

class StateDump {
public:
    // {"scene": name, "frame": n, "time": t, "objects": [...]}, kept objects included, followed by
    // one member for each added section.
    static Json World();
    // World() as the driver writes it (indented by one), made object by object: the whole tree of a
    // big scene is never held at once.
    static std::string WorldText();
    // What the application adds beside the objects (state that lives in no object); a section
    // added again under the same name replaces the earlier one.
    using Section = std::function<Json()>;
    static void AddSection(const std::string& name, Section section);
    static void RemoveSection(const std::string& name);
    static Json Object(const GameObject& object);
    static Json Component(const engine::Component& component);
    static Json Reference(const GameObject* object);
};

}  // namespace engine
