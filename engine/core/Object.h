#pragma once
// Base of everything a handle can point at (game objects, components), and the handles
// themselves: a handle to a destroyed object tests empty instead of dangling.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }
    // A stable number for this object's lifetime, for logs and dumps.
    std::uint64_t instanceId() const { return (std::uint64_t(generation_) << 32) | slot_; }

    // Resolves a slot/generation pair; nullptr when the object is gone.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);

private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

// Thrown when code goes through an empty handle; hooks and routines catch and log it.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowMissingReference(const char* typeName);

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {
        if (object) {
            slot_ = object->slot();
            generation_ = object->generation();
        }
    }
    Handle(T& object) : Handle(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot_, generation_));
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    void reset() { slot_ = generation_ = 0; }
    // Two handles are equal when they name the same object, also after it is gone.
    bool operator==(const Handle& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* o) const { return get() == o; }

private:
    T& Deref() const {
        T* p = get();
        if (!p) ThrowMissingReference(typeid(T).name());
        return *p;
    }
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// Checked downcast of a handle: empty when the object is not a U.
template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
    return Handle<U>(dynamic_cast<U*>(h.get()));
}

// Drops empty handles from a list in place.
template <class T>
void RemoveEmpty(std::vector<Handle<T>>& list) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
}

}  // namespace engine
