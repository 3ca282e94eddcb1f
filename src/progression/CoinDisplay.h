#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

class Text;

// A coin label that follows the balance: the screens after a level, a purchase or a paid video show
// the balance the player has now.
class CoinDisplay : public Component {
public:
    Ref<Text> label;

    void Start() override { Refresh(); }
    void FrameStep() override { Refresh(); }

private:
    void Refresh();
};

} // namespace kivrana
