#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>

namespace kivrana {

enum class ImageShape : int32_t { Rect, Rounded, Circle };

// A filled shape or a picture over its element's rectangle.
class Image : public Component {
public:
    Color color = Color::White(); // multiplies the sprite; alpha 0 is invisible
    std::string sprite;           // optional picture under resources/, e.g. "ui/coin.png"
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 12; // canvas units, for Rounded
    float fillAmount = 1;    // 0..1 of the width, from the left (progress bars)
    bool raycastTarget = true;

    void SetColor(const Color& c) { color = c; }
    void SetSprite(std::string path) { sprite = std::move(path); }
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
};

} // namespace kivrana
