#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace kivrana {

class GameObject;

// Shows on each on-screen button of a machine's panel the key that does the same, in its corner,
// from the player's binding table. Only where a keyboard is used: never on a phone, and no more
// once a finger has touched the screen.
class KeyLabels : public Component {
public:
    std::string machine; // the machine of the binding table, as MachineBindings names it

    void Start() override;
    void FrameStep() override;

    static constexpr const char* kHintName = "KeyHint";

private:
    static bool ShowsKeys();

    std::vector<Ref<GameObject>> hints_;
    bool shown_ = true;
};

} // namespace kivrana
