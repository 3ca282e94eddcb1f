#pragma once

// Every key the game keeps in the store, and the machine lines whose words begin most of them.
// A saved game reads these texts back, so they never change. No key is written out or pieced
// together anywhere else: grep a key's text and you land on its one builder here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kivrana {

enum class MachineLine : int32_t { Crane, Excavator, Forklift, DemolitionShear };

// Every walk over the lines takes this order: a level start clearing the other lines' levels, the
// free ride clearing all four, completion paying, a rewarded video granting a pending skip.
inline constexpr std::array<MachineLine, 4> kMachineLines = {MachineLine::Crane, MachineLine::DemolitionShear,
                                                             MachineLine::Excavator, MachineLine::Forklift};

// "Crane", "Excavator", "Forklift", "DemolitionShear": the start of the line's keys and of its
// selection scene's name.
std::string_view LineWord(MachineLine line);
// Each line's word with its value, for reflected MachineLine fields of the scenes.
std::vector<std::pair<std::string, int>> LineWords();
// The line's level selection: "CraneLevelSelect", "ExcavatorLevelSelect", "ForkliftLevelSelect",
// "DemolitionShearLevelSelect".
std::string LevelSelectScene(MachineLine line);

// ---- economy, app and settings ----
inline constexpr std::string_view kCoinsKey = "Coins";
inline constexpr std::string_view kGameOpenCounterKey = "gameOpenCounter";
inline constexpr std::string_view kRemindRatingKey = "remindRating";
inline constexpr std::string_view kAppRatedKey = "isAppRated";
inline constexpr std::string_view kSoundEnabledKey = "sound_enabled";
inline constexpr std::string_view kMusicEnabledKey = "music_enabled";
inline constexpr std::string_view kNotificationsEnabledKey = "notifications_enabled";
// The graphics quality chosen in the settings, applied again at the next start.
inline constexpr std::string_view kQualityLevelKey = "quality_level";
// The machines' parts by on-screen sticks (0, the default) or by hold buttons (1).
inline constexpr std::string_view kControlLayoutKey = "control_layout";

// ---- levels and the hand-over between scenes ----
// Level `level` (1..20) of the line is open: "CraneLevel1durumu" … "DemolitionShearLevel20durumu".
std::string LevelOpenKey(MachineLine line, int level);
// The level of the line the "Levels" scene runs, 0 for none: "CraneLevelAc", "ExcavatorLevelAc",
// "ForkliftLevelAc", "DemolitionShearLevelAc".
std::string LevelKey(MachineLine line);
// Coins a completed level of the line pays: "CraneLevelForReward", "ExcavatorLevelForReward",
// "ForkliftLevelForReward", "DemolitionShearLevelForReward".
std::string RewardKey(MachineLine line);
// A skip to the line's next level waits for a rewarded video: "CraneSkipNextLevel",
// "ExcavatorSkipNextLevel", "ForkliftSkipNextLevel", "DemolitionShearSkipNextLevel".
std::string SkipKey(MachineLine line);
// The level the line's selection shows as the one to play next, written by a finished level's
// next-level button, read and cleared by the selection: "CraneLevelHighlight",
// "ExcavatorLevelHighlight", "ForkliftLevelHighlight", "DemolitionShearLevelHighlight".
std::string HighlightKey(MachineLine line);
// kFreeRide here makes the "Levels" scene run the free ride.
inline constexpr std::string_view kFreeRideLevelKey = "FreeRideLevelAc";
inline constexpr int32_t kFreeRide = 100;
// The free-ride vehicle chosen in the garage, 1..3; 0 draws one.
inline constexpr std::string_view kVehicleChoiceKey = "AracSecimi";
// Deliveries counted in this level attempt.
inline constexpr std::string_view kDeliveryCountKey = "sayi";

// ---- purchases (the excavator line is always open) ----
inline constexpr std::string_view kCraneBoughtKey = "Cranedurumu";
inline constexpr std::string_view kForkliftBoughtKey = "Forkliftdurumu";
inline constexpr std::string_view kDemolitionShearBoughtKey = "DemolitionSheardurumu";
inline constexpr std::string_view kAdFreeBoughtKey = "RemoveAdsdurumu";

// ---- colours ----
// The line's paint, 1..6: "CraneColor", "ExcavatorColor", "ForkliftColor", "DemolitionShearColor".
std::string ColorKey(MachineLine line);
// Colour `colour` (1..6) of the line is bought: "CraneColor1Open" … "DemolitionShearColor6Open".
std::string ColorOpenKey(MachineLine line, int colour);
// The shop is to refresh the line's lock icons: "ChangeColorCraneMaterialUpdate",
// "ChangeColorExcavatorMaterialUpdate", "ChangeColorForkliftMaterialUpdate",
// "ChangeColorDemolitionShearMaterialUpdate".
std::string ColorRefreshKey(MachineLine line);

// ---- site fixtures ----
inline constexpr std::string_view kLiftGoingDownKey = "asansoriniyor";
inline constexpr std::string_view kLiftGoingUpKey = "asansorcikiyor";

} // namespace kivrana
