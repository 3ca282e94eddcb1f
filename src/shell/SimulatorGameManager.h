#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

namespace kivrana {

// Navigation of the menu and level scenes: staged scene changes, quality, quit, pages and share.
class SimulatorGameManager : public Component {
public:
    Ref<GameObject> LoadingText;
    Ref<GameObject> WaitText;
    std::string subject = "Hey I am playing this awesome new game called Kivrana  : Tramor Loader Games, do "
                          "give it try and enjoy. \n";
    std::string body; // empty: the store page address of the settings

    void HomeButton();
    void ExitButton();
    void ReplayButton();
    void ReplayFreeRideSceneButton();
    void RateButton();
    void PrivacyPolicyButton();
    void ShareButton();
    void LevelCraneButton();
    void LevelExcavatorButton();
    void LevelForkliftButton();
    void LevelDemolitionShearButton();
    // The level the line's selection shows as the one to play next ("CraneLevelHighlight"): written
    // by the next-level buttons, read and cleared by the selection.
    static std::string HighlightKey(const std::string& line) { return line + "LevelHighlight"; }

    void CraneNextLevelButton();
    void ExcavatorNextLevelButton();
    void ForkliftNextLevelButton();
    void DemolitionShearNextLevelButton();
    void sayacsil();
    void Hight();
    void Medium();
    void Low();

private:
    void SetQuality(int level);
    Sequence LineSequence(std::string target);
    Sequence ReplaySequence(std::string target);
    Sequence ShareSequence();
};

} // namespace kivrana
