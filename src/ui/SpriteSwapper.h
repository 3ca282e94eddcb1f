#pragma once

#include "platform/canvas/Image.h"
#include "platform/core/Component.h"

#include <string>

namespace kivrana {

// The two-state icon of a switch button, on the object of its Image.
class SpriteSwapper : public Component {
public:
    std::string enabledSprite; // picture paths under resources/
    std::string disabledSprite;
    Ref<Image> image;

    void OnCreated() override;
    void SwapSprite();
    void SetEnabled(bool spriteEnabled);
};

} // namespace kivrana
