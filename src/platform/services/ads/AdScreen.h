#pragma once

// What the simulated ad network draws: a banner strip 320 x 50 at the top centre and a full-screen
// interstitial or rewarded video with a countdown. The close button "AdCloseButton" appears once
// the ad may be closed; a rewarded video also offers "AdSkipButton", which closes it unpaid. The
// objects are kept across scene loads and drawn above every scene.

#include "platform/core/Object.h"

namespace kivrana {

class Engine;
class GameObject;
class Image;
class SimulatedAdNetwork;
class Text;

class AdScreen {
public:
    AdScreen(Engine& engine, SimulatedAdNetwork& network);
    // Shows what the network has on screen now.
    void Refresh();

private:
    SimulatedAdNetwork& network_;
    Ref<GameObject> banner_;
    Ref<GameObject> fullScreen_;
    Ref<Text> title_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<GameObject> close_;
    Ref<GameObject> skip_;
};

} // namespace kivrana
