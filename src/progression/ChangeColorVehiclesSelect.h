/*
 * Declares a shop component that holds scene references and a price, while chosen colours, open
 * colours and coins live in the preferences store. The private Line groups what belongs to one
 * machine line, so the operations of the four lines can share one set of helpers.
 */
#pragma once

#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/PrefsKeys.h"

#include <array>
#include <cstdint>

namespace kivrana {

// The colour shop of the four machine lines: six colours each, colour 1 free.
class ChangeColorVehiclesSelect : public Component {
public:
    using Colours = std::array<Ref<GameObject>, 7>; // index = colour, 1..6

    int32_t VehiclesColorPrice = 0; // coins, any colour 2..6 of any line
    Ref<GameObject> LockVehiclesColorPanel;
    Ref<GameObject> VehiclesColorButton;
    Ref<Text> CoinMiktari1, CoinMiktari2;
    Colours CraneColorLockIcon, ExcavatorColorLockIcon, ForkliftColorLockIcon, DemolitionShearColorLockIcon;
    Colours CraneColor, ExcavatorColor, ForkliftColor, DemolitionShearColor; // selection markers
    Ref<GameObject> LockVehiclesColorCraneText;
    Ref<GameObject> LockVehiclesColorDemolitionShear;
    Ref<GameObject> LockVehiclesColorExcavator;
    Ref<GameObject> LockVehiclesColorForklift;

    void Start() override;
    void FrameStep() override;
    void CraneColorButton();
    void ExcavatorColorButton();
    void ForkliftColorButton();
    void DemolitionShearColorButton();
    void CoinMiktariUpdate();
    void CraneRenk(int colour);
    void ExcavatorRenk(int colour);
    void ForkliftRenk(int colour);
    void DemolitionShearRenk(int colour);

private:
    // Holds references into the component, so a Line must not be kept longer than the component
    // lives.
    struct Line {
        MachineLine line;
        Colours& lockIcons;
        Colours& markers;
        Ref<GameObject>& message;
    };
    // Cannot be const, because Line takes non-const references to the members.
    std::array<Line, 4> Lines();
    void HideOpenLockIcons(const Line& line) const;
    void ShowChosenMarker(const Line& line) const;
    void Choose(const Line& line, int colour);
    // Expects a Line whose message refers to one of this component's four message members.
    void ShowShortOfCoins(const Line& line) const;
};

} // namespace kivrana
