/*
 * Sends a tagged collider into a GarageSensor wired to a FreeRideGame and checks, once the
 * sequence has had time to run, whether the car panel gave way to the garage menu. Each tag gets
 * its own engine, so no state carries over.
 */
#include "progression/GarageSensor.h"

#include "missions/MissionTestSupport.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kivrana::test {
namespace {

// The sensor hands the vehicle's trigger entries to the map's one FreeRideGame.
TEST(GarageSensor, OnlyTheGarageTagStartsTheGarageSequence) {
    for (const char* tag : {"Garaj", "garaj", "Untagged"}) {
        TestEngine t;
        auto* game = t.Create("FreeRideGame")->AddComponent<FreeRideGame>();
        GameObject* carPanel = t.Create("CarPanel");
        GameObject* menu = t.Create("GarageMenu");
        game->CarPanel = carPanel;
        game->GarageMenu = menu;
        auto* sensor = t.Create("Forklift")->AddComponent<GarageSensor>();
        sensor->game = game;
        t.Frames(1);
        carPanel->SetActive(true); // the placement hid it
        sensor->OnTriggerEnter(TaggedCollider(t, tag));
        t.RunFor(3.1);
        // Compared as std::string because == on two char pointers would compare addresses. For
        // "garaj" this is false, so the panel must stay shown and the menu hidden.
        const bool garage = std::string(tag) == "Garaj";
        EXPECT_EQ(carPanel->ActiveSelf(), !garage) << tag;
        EXPECT_EQ(menu->ActiveSelf(), garage) << tag;
    }
}

} // namespace
} // namespace kivrana::test
