/*
 * Builds store keys and scene names by joining a line's word with fixed text, in some with a
 * number between. The words come from one switch, so a change there changes the names built from
 * it, and values saved under the old keys would no longer be found.
 */
#include "shell/PrefsKeys.h"

namespace kivrana {

std::string_view LineWord(MachineLine line) {
    switch (line) {
    case MachineLine::Crane:
        return "Crane";
    case MachineLine::Excavator:
        return "Excavator";
    case MachineLine::Forklift:
        return "Forklift";
    case MachineLine::DemolitionShear:
        return "DemolitionShear";
    }
    return {};
}

std::vector<std::pair<std::string, int>> LineWords() {
    std::vector<std::pair<std::string, int>> words;
    for (MachineLine line : kMachineLines) {
        // The order follows kMachineLines, not the enum values: DemolitionShear comes second, with
        // value 3.
        words.emplace_back(LineWord(line), int(line));
    }
    return words;
}

namespace {

std::string Word(MachineLine line) {
    return std::string(LineWord(line));
}

} // namespace

std::string LevelSelectScene(MachineLine line) {
    return Word(line) + "LevelSelect";
}

std::string LevelOpenKey(MachineLine line, int level) {
    return Word(line) + "Level" + std::to_string(level) + "durumu";
}

std::string LevelKey(MachineLine line) {
    return Word(line) + "LevelAc";
}

std::string RewardKey(MachineLine line) {
    return Word(line) + "LevelForReward";
}

std::string SkipKey(MachineLine line) {
    return Word(line) + "SkipNextLevel";
}

std::string HighlightKey(MachineLine line) {
    return Word(line) + "LevelHighlight";
}

std::string ColorKey(MachineLine line) {
    return Word(line) + "Color";
}

std::string ColorOpenKey(MachineLine line, int colour) {
    // Extends the paint key, so a change to ColorKey changes this one too: "CraneColor" with
    // colour 3 gives "CraneColor3Open".
    return ColorKey(line) + std::to_string(colour) + "Open";
}

std::string ColorRefreshKey(MachineLine line) {
    return "ChangeColor" + Word(line) + "MaterialUpdate";
}

} // namespace kivrana
