/*
 * Pins the names under which settings and progress are saved, because a renamed key would no
 * longer find what an existing saved game holds. Names built from a machine line's word are
 * compared with literals in one table, and fixed names with those in a second. The remaining tests
 * hold the order in which the lines are walked, the way a word leads back to its line, and that
 * level and colour keys don't clash.
 */
#include "shell/PrefsKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kivrana {
namespace {

// The names saved games hold, written out as the game stored them before the catalogue existed.
struct LineNames {
    MachineLine line;
    const char* word;
    // Levels 1, 7 and 20 stand for the range: one and two digits, with both ends of the 20 levels.
    const char* level1Open;
    const char* level7Open;
    const char* level20Open;
    const char* level;
    const char* reward;
    const char* skip;
    const char* highlight;
    const char* colour;
    const char* colour1Open;
    const char* colour6Open;
    // The line's word stands in the middle here, as in ChangeColorCraneMaterialUpdate; in the
    // other names it comes first.
    const char* colourRefresh;
    const char* selectScene;
};

// Written out as literals rather than joined from the word, so a change in how keys are built
// shows as a difference here. A new line needs its own row, or this table leaves its keys
// unchecked.
const LineNames kOldNames[] = {
    {MachineLine::Crane, "Crane", "CraneLevel1durumu", "CraneLevel7durumu", "CraneLevel20durumu",
     "CraneLevelAc", "CraneLevelForReward", "CraneSkipNextLevel", "CraneLevelHighlight", "CraneColor",
     "CraneColor1Open", "CraneColor6Open", "ChangeColorCraneMaterialUpdate", "CraneLevelSelect"},
    {MachineLine::Excavator, "Excavator", "ExcavatorLevel1durumu", "ExcavatorLevel7durumu",
     "ExcavatorLevel20durumu", "ExcavatorLevelAc", "ExcavatorLevelForReward", "ExcavatorSkipNextLevel",
     "ExcavatorLevelHighlight", "ExcavatorColor", "ExcavatorColor1Open", "ExcavatorColor6Open",
     "ChangeColorExcavatorMaterialUpdate", "ExcavatorLevelSelect"},
    {MachineLine::Forklift, "Forklift", "ForkliftLevel1durumu", "ForkliftLevel7durumu",
     "ForkliftLevel20durumu", "ForkliftLevelAc", "ForkliftLevelForReward", "ForkliftSkipNextLevel",
     "ForkliftLevelHighlight", "ForkliftColor", "ForkliftColor1Open", "ForkliftColor6Open",
     "ChangeColorForkliftMaterialUpdate", "ForkliftLevelSelect"},
    {MachineLine::DemolitionShear, "DemolitionShear", "DemolitionShearLevel1durumu",
     "DemolitionShearLevel7durumu", "DemolitionShearLevel20durumu", "DemolitionShearLevelAc",
     "DemolitionShearLevelForReward", "DemolitionShearSkipNextLevel", "DemolitionShearLevelHighlight",
     "DemolitionShearColor", "DemolitionShearColor1Open", "DemolitionShearColor6Open",
     "ChangeColorDemolitionShearMaterialUpdate", "DemolitionShearLevelSelect"},
};

TEST(PrefsKeys, EachLinesKeysAreTheNamesSavedGamesHold) {
    for (const LineNames& old : kOldNames) {
        SCOPED_TRACE(old.word);
        EXPECT_EQ(LineWord(old.line), old.word);
        EXPECT_EQ(LevelOpenKey(old.line, 1), old.level1Open);
        EXPECT_EQ(LevelOpenKey(old.line, 7), old.level7Open);
        EXPECT_EQ(LevelOpenKey(old.line, 20), old.level20Open);
        EXPECT_EQ(LevelKey(old.line), old.level);
        EXPECT_EQ(RewardKey(old.line), old.reward);
        EXPECT_EQ(SkipKey(old.line), old.skip);
        EXPECT_EQ(HighlightKey(old.line), old.highlight);
        EXPECT_EQ(ColorKey(old.line), old.colour);
        EXPECT_EQ(ColorOpenKey(old.line, 1), old.colour1Open);
        EXPECT_EQ(ColorOpenKey(old.line, 6), old.colour6Open);
        EXPECT_EQ(ColorRefreshKey(old.line), old.colourRefresh);
        EXPECT_EQ(LevelSelectScene(old.line), old.selectScene);
    }
}

TEST(PrefsKeys, FixedKeysAreTheNamesSavedGamesHold) {
    const std::pair<std::string_view, const char*> fixed[] = {
        {kCoinsKey, "Coins"},
        {kGameOpenCounterKey, "gameOpenCounter"},
        {kRemindRatingKey, "remindRating"},
        {kAppRatedKey, "isAppRated"},
        {kSoundEnabledKey, "sound_enabled"},
        {kMusicEnabledKey, "music_enabled"},
        {kNotificationsEnabledKey, "notifications_enabled"},
        {kQualityLevelKey, "quality_level"},
        {kControlLayoutKey, "control_layout"},
        {kFreeRideLevelKey, "FreeRideLevelAc"},
        {kVehicleChoiceKey, "AracSecimi"},
        {kDeliveryCountKey, "sayi"},
        {kCraneBoughtKey, "Cranedurumu"},
        {kForkliftBoughtKey, "Forkliftdurumu"},
        {kDemolitionShearBoughtKey, "DemolitionSheardurumu"},
        {kAdFreeBoughtKey, "RemoveAdsdurumu"},
        {kLiftGoingDownKey, "asansoriniyor"},
        {kLiftGoingUpKey, "asansorcikiyor"},
    };
    for (const auto& [key, old] : fixed) {
        // Comparing a string_view with a C string compares the characters, not the addresses.
        EXPECT_EQ(key, old);
    }
    // Lies outside the levels 1 to 20, so it can't be taken for one of them.
    EXPECT_EQ(kFreeRide, 100);
}

// Completion pays and a rewarded video grants skips in this order; a change would pay a different
// line first.
TEST(PrefsKeys, LinesAreWalkedCraneShearExcavatorForklift) {
    std::vector<std::string_view> words;
    for (MachineLine line : kMachineLines) {
        words.push_back(LineWord(line));
    }
    // The inner parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(words, (std::vector<std::string_view>{"Crane", "DemolitionShear", "Excavator", "Forklift"}));
}

// Scene files name a line by its word; each word reads back as its own line.
TEST(PrefsKeys, SceneWordsNameEachLineOnce) {
    std::set<int> values;
    for (const auto& [word, value] : LineWords()) {
        // Two different words with the same value would fail here, since LineWord gives one word
        // for a value.
        EXPECT_EQ(LineWord(MachineLine(value)), word);
        values.insert(value);
    }
    // The set drops duplicates, so equal sizes mean that as many different values came out as
    // there are lines.
    EXPECT_EQ(values.size(), kMachineLines.size());
}

// Two digits follow without padding, and no level or colour of one line shares a name with another's.
TEST(PrefsKeys, EveryLevelAndColourKeyIsDistinct) {
    std::set<std::string> keys;
    // Counts the keys made, 20 levels and 6 colours for each line, so 4 lines give 104; a name
    // made twice leaves the set smaller than this count.
    size_t made = 0;
    for (MachineLine line : kMachineLines) {
        for (int n = 1; n <= 20; ++n, ++made) {
            keys.insert(LevelOpenKey(line, n));
        }
        for (int k = 1; k <= 6; ++k, ++made) {
            keys.insert(ColorOpenKey(line, k));
        }
    }
    EXPECT_EQ(keys.size(), made);
    EXPECT_TRUE(keys.count("ForkliftLevel10durumu"));
    EXPECT_FALSE(keys.count("ForkliftLevel010durumu"));
}

} // namespace
} // namespace kivrana
