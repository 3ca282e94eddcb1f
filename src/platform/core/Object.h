#pragma once

#include <cstddef>
#include <cstdint>

namespace kivrana {

// Slot index plus generation: a handle reads as null once its object is gone, even if the slot is reused.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of everything a handle can point at: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    // The live object behind an id, or null.
    static Object* Resolve(ObjectId id);

private:
    ObjectId id_;
};

// The type-independent part of a handle; the scene loader writes ids through it.
struct RefBase {
    ObjectId id;
};

// A checked handle: Get() is null once the target is destroyed.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            id = static_cast<const Object*>(target)->Id();
        }
    }

    T* Get() const { return static_cast<T*>(Object::Resolve(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
};

} // namespace kivrana
