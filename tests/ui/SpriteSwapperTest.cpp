/*
 * Drives a swapper on an Image that starts on the enabled icon, first through repeated swaps and
 * then through the explicit setter.
 */
#include "ui/SpriteSwapper.h"
#include "platform/canvas/Image.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana {
namespace {

TEST(SpriteSwapperTest, SwapsBetweenTheTwoIcons) {
    test::TestEngine t;
    GameObject* o = t.Create("MusicButton");
    // Kept inactive until both icons are set, so the components are already configured when the
    // object becomes active.
    o->SetActive(false);
    auto* image = o->AddComponent<Image>();
    image->sprite = "ui/music_on.png";
    auto* swapper = o->AddComponent<SpriteSwapper>();
    swapper->enabledSprite = "ui/music_on.png";
    swapper->disabledSprite = "ui/music_off.png";
    o->SetActive(true);

    const char* expected[] = {"ui/music_off.png", "ui/music_on.png", "ui/music_off.png"};
    for (const char* e : expected) {
        swapper->SwapSprite();
        EXPECT_EQ(image->sprite, e);
    }
    image->sprite = "";
    swapper->SwapSprite();
    EXPECT_EQ(image->sprite, "ui/music_on.png") << "anything but the enabled icon swaps to it";
    // Each call asks for the icon not currently showing, so neither check can pass without a
    // change.
    swapper->SetEnabled(false);
    EXPECT_EQ(image->sprite, "ui/music_off.png");
    swapper->SetEnabled(true);
    EXPECT_EQ(image->sprite, "ui/music_on.png");
}

} // namespace
} // namespace kivrana
