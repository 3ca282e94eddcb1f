/*
 * Sets or flips the sprite of the Image found on the same object at creation; both operations do
 * nothing without one.
 */
#include "ui/SpriteSwapper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Register.h"

namespace kivrana {

void SpriteSwapper::OnCreated() {
    image = GetGameObject()->GetComponent<Image>();
}

void SpriteSwapper::SwapSprite() {
    if (Image* i = image.Get()) {
        // Any picture other than enabledSprite, even an unrelated one, is replaced by
        // enabledSprite.
        i->sprite = i->sprite == enabledSprite ? disabledSprite : enabledSprite;
    }
}

void SpriteSwapper::SetEnabled(bool spriteEnabled) {
    if (Image* i = image.Get()) {
        i->sprite = spriteEnabled ? enabledSprite : disabledSprite;
    }
}

KIVRANA_COMPONENT(SpriteSwapper) {
    KV_FIELD(enabledSprite);
    KV_FIELD(disabledSprite);
    KV_OP(SwapSprite);
    KV_OP(SetEnabled);
}

} // namespace kivrana
