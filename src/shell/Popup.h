#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace kivrana {

class PopupScene;

// A window opened by the popup host; closing it tells the host, plays its "Close" animation when
// it has an animator and destroys it after that.
class Popup : public Component {
public:
    Ref<PopupScene> host;

    void Close();

private:
    Sequence DestroyAfter(float seconds);
};

} // namespace kivrana
