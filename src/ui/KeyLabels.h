#pragma once

#include "cameras/BindingTable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace kivrana {

class GameObject;

// Puts the player's binding table on a machine's panel: its own keys (the mode toggle's) from the
// table, and on each on-screen button the key that does the same, in its corner. The hints show
// only where a keyboard is used: never on a phone, and no more once a finger has touched the screen.
class KeyLabels : public Component {
public:
    std::string machine; // the machine of the binding table, as MachineBindings names it

    void OnCreated() override;
    void Start() override;
    void FrameStep() override;

    static constexpr const char* kHintName = "KeyHint";

private:
    static bool ShowsKeys();

    BindingTable table_;
    std::vector<Ref<GameObject>> hints_;
    bool shown_ = true;
};

} // namespace kivrana
