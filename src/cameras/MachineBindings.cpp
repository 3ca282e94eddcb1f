/*
 * Loads the binding table when the machine is made, writes its keys into the machine's components,
 * and sets or clears the pad aliases as the component is enabled or disabled. OnCreated has to run
 * before OnEnabled, which would otherwise alias the default pad buttons.
 */
#include "cameras/MachineBindings.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace kivrana {

KIVRANA_COMPONENT(MachineBindings) {
    KV_FIELD(machine);
    KV_FIELD(parts);
}

void MachineBindings::OnCreated() {
    std::vector<GameObject*> roots{GetGameObject()};
    for (const Ref<GameObject>& part : parts) {
        roots.push_back(part.Get());
    }
    table_ = BindingTable::LoadOrDefaults(Services::Current().dataDir);
    table_.ApplyTo(machine, roots);
}

void MachineBindings::OnEnabled() {
    Input::AliasKeys(table_.PadAliases(machine));
}

void MachineBindings::OnDisabled() {
    Input::AliasKeys({});
}

bool MachineBindings::Validate(std::string* problem) const {
    const auto& machines = BindingTable::Machines();
    if (std::none_of(machines.begin(), machines.end(),
                     [&](const BindingMachine& m) { return m.id == machine; })) {
        *problem = "machine: \"" + machine + "\" is none of Crane, Backhoe, Forklift, Demolition";
        return false;
    }
    return true;
}

} // namespace kivrana
