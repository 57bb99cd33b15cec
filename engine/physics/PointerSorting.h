#pragma once
// Which object is on top under the pointer. The renderer registers its drawing order here; a
// higher key is drawn later (on top). Without a key function every object ties, and of tied
// objects the one whose collider was created last wins.
#include <cstdint>
#include <functional>

namespace engine {

class GameObject;

class PointerSorting {
public:
    using KeyFunction = std::function<std::int64_t(const GameObject&)>;
    static void SetKeyFunction(KeyFunction key);
    static std::int64_t Key(const GameObject& object);
};

}  // namespace engine
