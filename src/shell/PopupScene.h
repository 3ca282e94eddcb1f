#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace kivrana {

class GameObject;
class Popup;

// The popup host on the scene's canvas (its object is named "PopupScene").
class PopupScene : public Component {
public:
    // A dimming backdrop shown behind darkened popups (optional).
    Ref<GameObject> dim;
    // A clear backdrop shown while any popup is open: a popup is modal, darkened or not, so it takes
    // the taps around the popups (optional).
    Ref<GameObject> backdrop;

    // Creates the template at the resource path ("Popups/AlertPopup") on top of the canvas and
    // calls onOpened with the popup once it exists. A missing template logs one line.
    void OpenPopup(const std::string& path, std::function<void(Popup&)> onOpened, bool darkenBackground);
    void OnPopupClosed(Popup& popup);
    size_t OpenCount() const { return open_.size(); }

private:
    std::vector<Ref<Popup>> open_;
    std::vector<Ref<Popup>> darkening_;
    void RefreshDim();
};

} // namespace kivrana
