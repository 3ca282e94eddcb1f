#pragma once

#include "platform/core/Component.h"

namespace kivrana {

// The framework's home screen: its sound and music buttons flip the manager's switches. The
// buttons' icons are not set from the stored switches when the screen opens.
class HomeScene : public Component {
public:
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void UpdateButtons() {}
};

} // namespace kivrana
