/*
 * Keeps a table of live objects so that handles can detect destruction. Constructing an Object
 * claims a slot, destroying it raises the slot's generation, and Resolve gives a pointer only
 * while both numbers match.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    // Starts at 1 because generation 0 marks an empty handle.
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is always empty
    std::vector<std::uint32_t> freeSlots;
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    auto& reg = Objects();
    if (!reg.freeSlots.empty()) {
        slot_ = reg.freeSlots.back();
        reg.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(reg.slots.size());
        reg.slots.push_back(Slot{});
    }
    // Taken after push_back, which may move the slots.
    Slot& s = reg.slots[slot_];
    s.object = this;
    generation_ = s.generation;
}

Object::~Object() {
    auto& reg = Objects();
    Slot& s = reg.slots[slot_];
    s.object = nullptr;
    // Makes old handles fail once the slot is reused: generation 1 becomes 2. Wrapping skips 0.
    if (++s.generation == 0) s.generation = 1;
    reg.freeSlots.push_back(slot_);
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    auto& reg = Objects();
    if (slot >= reg.slots.size()) return nullptr;
    const Slot& s = reg.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

void ThrowMissingReference(const char* typeName) {
    int status = 0;
    // The demangler allocates with malloc, hence free; on failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeName;
    throw MissingReferenceError("missing reference: the " + name + " has been destroyed or was never set");
}

}  // namespace engine
