#pragma once

#include "cameras/BindingTable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace kivrana {

class GameObject;

// Puts the player's binding table on one machine: when the machine is made, the keys of its actions
// go into the key fields of its components (under this object and the listed parts), and while it
// is shown its game-pad buttons stand in for those keys.
class MachineBindings : public Component {
public:
    std::string machine;                // "Crane", "Backhoe", "Forklift" or "Demolition"
    std::vector<Ref<GameObject>> parts; // other roots of the machine's set (the crane's dump truck)

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    bool Validate(std::string* problem) const override;

private:
    BindingTable table_;
};

} // namespace kivrana
