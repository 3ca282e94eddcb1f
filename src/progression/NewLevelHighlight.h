#pragma once

#include "platform/canvas/ScrollArea.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <array>
#include <string>

namespace kivrana {

// On a level selection reached by a finished level's next-level button: marks the level that the
// finish has opened and scrolls it into view. The hand-over is read once; the menu's way in shows
// no mark.
class NewLevelHighlight : public Component {
public:
    std::string line;                          // "Crane", "Excavator", "Forklift", "DemolitionShear"
    std::array<Ref<GameObject>, 21> Highlight; // index = level, 2..20; each frames its level's button
    Ref<ScrollArea> area;                      // the selection's scrolling area of level buttons

    void Start() override;

    int Shown() const { return shown_; }

private:
    int shown_ = 0;
};

} // namespace kivrana
