/*
 * Gives each live Object a slot in one shared table, so an id is checked against the table before
 * its pointer is handed out; construction claims a slot, destruction frees it.
 */
#include "platform/core/Object.h"

#include <vector>

namespace kivrana {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}}; // index 0 is never used: a zero id is the null handle
    std::vector<uint32_t> freeSlots;
};

Registry& TheRegistry() {
    // Built inside the first Object constructor, so it outlives any Object with static storage.
    static Registry registry;
    return registry;
}

} // namespace

Object::Object() {
    Registry& r = TheRegistry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = uint32_t(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // Raised before the index can be reused: once {5, 1} dies, the next object in slot 5 is {5, 2}
    // and the old id resolves to null.
    ++slot.generation;
    r.freeSlots.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    if (id.index == 0) {
        return nullptr;
    }
    Registry& r = TheRegistry();
    if (id.index >= r.slots.size()) {
        return nullptr;
    }
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace kivrana
