/*
 * Registers Image's fields and operations by name; the shape numbers must match ImageShape's
 * order, and fillAmount is limited to 0..1.
 */
#include "platform/canvas/Image.h"

#include "platform/core/Register.h"

namespace kivrana {

KIVRANA_COMPONENT(Image) {
    type.Enum<ImageShape>({{"Rect", 0}, {"Rounded", 1}, {"Circle", 2}});
    KV_FIELD(color);
    KV_FIELD(sprite);
    KV_FIELD(shape);
    KV_FIELD(cornerRadius).Min(0);
    KV_FIELD(fillAmount).Min(0).Max(1);
    KV_FIELD(raycastTarget);
    KV_OP(SetSprite);
    KV_OP(SetFillAmount);
}

} // namespace kivrana
