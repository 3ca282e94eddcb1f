/*
 * Runs a colour shop on stored values: each line's chosen colour, the colours it has open and the
 * coin balance. A pick goes through Choose, which either shows a message that coins are short, or
 * pays if needed, records the choice and raises the line's refresh flag. FrameStep finds that
 * flag, hides the lock icons of open colours and clears it. The selection markers move only
 * through the ColorButton operations, which Start also runs once for each line.
 */
#include "progression/ChangeColorVehiclesSelect.h"

#include "platform/core/Register.h"
#include "platform/store/PrefsStore.h"
#include "progression/SceneObjects.h"
#include "shell/Coins.h"
#include "shell/PrefsKeys.h"

namespace kivrana {
// Ties each line to its own icons, markers and message so that the helpers below can serve all
// four. The order matters: the operations pick their line by index, 0 crane, 1 excavator, 2
// forklift, 3 demolition shear.
std::array<ChangeColorVehiclesSelect::Line, 4> ChangeColorVehiclesSelect::Lines() {
    return {{{MachineLine::Crane, CraneColorLockIcon, CraneColor, LockVehiclesColorCraneText},
             {MachineLine::Excavator, ExcavatorColorLockIcon, ExcavatorColor, LockVehiclesColorExcavator},
             {MachineLine::Forklift, ForkliftColorLockIcon, ForkliftColor, LockVehiclesColorForklift},
             {MachineLine::DemolitionShear, DemolitionShearColorLockIcon, DemolitionShearColor,
              LockVehiclesColorDemolitionShear}}};
}

void ChangeColorVehiclesSelect::Start() {
    PrefsStore& store = PrefsStore::Current();
    for (const Line& line : Lines()) {
        // Only a missing choice gets the default, so a colour picked earlier survives the next
        // start.
        if (!store.Has(ColorKey(line.line))) {
            store.Set(ColorKey(line.line), 1);
        }
    }
    for (const Line& line : Lines()) {
        // Colour 1 is marked open on every start, before the icons are updated, so Choose takes
        // its free path for it.
        store.Set(ColorOpenKey(line.line, 1), 1);
    }
    for (const Line& line : Lines()) {
        HideOpenLockIcons(line);
    }
    CraneColorButton();
    ExcavatorColorButton();
    ForkliftColorButton();
    DemolitionShearColorButton();
}

void ChangeColorVehiclesSelect::FrameStep() {
    PrefsStore& store = PrefsStore::Current();
    for (const Line& line : Lines()) {
        // Clearing the flag after use limits the icon pass to one for each time it is raised.
        if (store.Get(ColorRefreshKey(line.line), 0) == 1) {
            HideOpenLockIcons(line);
            store.Set(ColorRefreshKey(line.line), 0);
        }
    }
}

// Only ever hides: the icon of a closed colour keeps the state it has, so this cannot bring a lock
// back.
void ChangeColorVehiclesSelect::HideOpenLockIcons(const Line& line) const {
    for (int n = 1; n <= 6; ++n) {
        if (PrefsStore::Current().Get(ColorOpenKey(line.line, n), 0) == 1) {
            SetShown(line.lockIcons[size_t(n)], false);
        }
    }
}

void ChangeColorVehiclesSelect::ShowChosenMarker(const Line& line) const {
    int32_t chosen = PrefsStore::Current().Get(ColorKey(line.line), 1);
    // A stored number outside 1..6 leaves the markers as they are instead of hiding all six.
    if (chosen < 1 || chosen > 6) {
        return;
    }
    for (int n = 1; n <= 6; ++n) {
        SetShown(line.markers[size_t(n)], n == chosen);
    }
}

void ChangeColorVehiclesSelect::CraneColorButton() {
    ShowChosenMarker(Lines()[0]);
}

void ChangeColorVehiclesSelect::ExcavatorColorButton() {
    ShowChosenMarker(Lines()[1]);
}

void ChangeColorVehiclesSelect::ForkliftColorButton() {
    ShowChosenMarker(Lines()[2]);
}

void ChangeColorVehiclesSelect::DemolitionShearColorButton() {
    ShowChosenMarker(Lines()[3]);
}

void ChangeColorVehiclesSelect::CoinMiktariUpdate() {
    ShowCoins(CoinMiktari1);
    ShowCoins(CoinMiktari2);
}

void ChangeColorVehiclesSelect::ShowShortOfCoins(const Line& shortLine) const {
    SetShown(LockVehiclesColorPanel, true);
    // The message is matched by address, which works because Line refers to the member itself;
    // with a copy in Line none would match and all four would be hidden.
    for (const Ref<GameObject>* message : {&LockVehiclesColorCraneText, &LockVehiclesColorDemolitionShear,
                                           &LockVehiclesColorExcavator, &LockVehiclesColorForklift}) {
        SetShown(*message, message == &shortLine.message);
    }
    SetShown(VehiclesColorButton, false);
}

// Picks a colour for a line and buys it first if it is closed. With a price of 500 and 700 coins,
// a closed colour 3 leaves 200 coins, is opened and then chosen. With 499 coins nothing is stored
// and the message appears, while exactly 500 is enough. An open colour costs nothing, however
// often it is picked.
void ChangeColorVehiclesSelect::Choose(const Line& line, int colour) {
    PrefsStore& store = PrefsStore::Current();
    if (store.Get(ColorOpenKey(line.line, colour), 0) != 1) {
        if (store.Get(kCoinsKey, 0) < VehiclesColorPrice) {
            ShowShortOfCoins(line);
            return;
        }
        // The new balance is stored before the labels are refreshed, because ShowCoins is given
        // only the label and not the amount.
        store.Set(kCoinsKey, SaturatingSubtract(store.Get(kCoinsKey, 0), VehiclesColorPrice));
        ShowCoins(CoinMiktari2);
        ShowCoins(CoinMiktari1);
        store.Set(ColorOpenKey(line.line, colour), 1);
    }
    store.Set(ColorKey(line.line), colour);
    // Lets FrameStep hide the lock of a colour that was just opened; a pick of an already open
    // colour raises the flag as well.
    store.Set(ColorRefreshKey(line.line), 1);
}

void ChangeColorVehiclesSelect::CraneRenk(int colour) {
    Choose(Lines()[0], colour);
}

void ChangeColorVehiclesSelect::ExcavatorRenk(int colour) {
    Choose(Lines()[1], colour);
}

void ChangeColorVehiclesSelect::ForkliftRenk(int colour) {
    Choose(Lines()[2], colour);
}

void ChangeColorVehiclesSelect::DemolitionShearRenk(int colour) {
    Choose(Lines()[3], colour);
}

KIVRANA_COMPONENT(ChangeColorVehiclesSelect) {
    KV_FIELD(VehiclesColorPrice).Min(0);
    KV_FIELD(LockVehiclesColorPanel);
    KV_FIELD(VehiclesColorButton);
    KV_FIELD(CoinMiktari1);
    KV_FIELD(CoinMiktari2);
    // The LockIcon suffix keeps these families apart from the marker families below, which use the
    // same prefixes.
    type.FieldFamily("CraneColor", &ChangeColorVehiclesSelect::CraneColorLockIcon, 1, 6, "LockIcon");
    type.FieldFamily("ExcavatorColor", &ChangeColorVehiclesSelect::ExcavatorColorLockIcon, 1, 6, "LockIcon");
    type.FieldFamily("ForkliftColor", &ChangeColorVehiclesSelect::ForkliftColorLockIcon, 1, 6, "LockIcon");
    type.FieldFamily("DemolitionShearColor", &ChangeColorVehiclesSelect::DemolitionShearColorLockIcon, 1, 6,
                     "LockIcon");
    type.FieldFamily("CraneColor", &ChangeColorVehiclesSelect::CraneColor, 1, 6);
    type.FieldFamily("ExcavatorColor", &ChangeColorVehiclesSelect::ExcavatorColor, 1, 6);
    type.FieldFamily("ForkliftColor", &ChangeColorVehiclesSelect::ForkliftColor, 1, 6);
    type.FieldFamily("DemolitionShearColor", &ChangeColorVehiclesSelect::DemolitionShearColor, 1, 6);
    KV_FIELD(LockVehiclesColorCraneText);
    KV_FIELD(LockVehiclesColorDemolitionShear);
    KV_FIELD(LockVehiclesColorExcavator);
    KV_FIELD(LockVehiclesColorForklift);
    KV_OP(CraneColorButton);
    KV_OP(ExcavatorColorButton);
    KV_OP(ForkliftColorButton);
    KV_OP(DemolitionShearColorButton);
    KV_OP(CoinMiktariUpdate);
    // The bounds 1..6 matter here: Choose does not check the colour number it is given.
    type.OpFamily("CraneRenk", "", 1, 6, &ChangeColorVehiclesSelect::CraneRenk);
    type.OpFamily("ExcavatorRenk", "", 1, 6, &ChangeColorVehiclesSelect::ExcavatorRenk);
    type.OpFamily("ForkliftRenk", "", 1, 6, &ChangeColorVehiclesSelect::ForkliftRenk);
    type.OpFamily("DemolitionShearRenk", "", 1, 6, &ChangeColorVehiclesSelect::DemolitionShearRenk);
}

} // namespace kivrana
