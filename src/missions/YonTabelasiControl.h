#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

// Direction signs: a collider tagged "YonTabelasiControl" shows one sign group and hides another.
class YonTabelasiControl : public Component {
public:
    Ref<GameObject> YonTabelasiGrup1OpenController;
    Ref<GameObject> YonTabelasiGrup2CloseController;

    void OnTriggerEnter(Collider& other) override;
};

} // namespace kivrana
