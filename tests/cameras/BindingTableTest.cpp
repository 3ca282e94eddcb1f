/*
 * Checks the table of key and pad bindings from three sides: its built-in actions against the
 * game's data, its rules while bindings change, and its file on disk. Tests name an action by
 * machine and id, which Action turns into the index that the table's per-action calls take. The
 * data tests read the prefab JSON under KIVRANA_RESOURCES_DIR and the reflection registry, so a
 * change to a prefab can fail them without any change to the table. The file tests each work in a
 * TempDir and capture the log, because how loudly a load complains is part of what is checked.
 */
#include "cameras/BindingTable.h"

#include "platform/core/Reflection.h"
#include "platform/services/ServicesTestSupport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace kivrana {
namespace {

using Json = nlohmann::json;
using test::LogCapture;
using test::TempDir;

// An unknown pair records a failure but still returns index 0, so the caller carries on with the
// first action's slot. When this expectation fails, later failures in the same test may just
// follow from it.
size_t Action(std::string_view machine, std::string_view id) {
    std::optional<size_t> i = BindingTable::Find(machine, id);
    EXPECT_TRUE(i) << machine << "/" << id;
    return i.value_or(0);
}

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller loads it. Binary mode keeps the bytes as given, which a later
// byte-for-byte comparison relies on.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Every component of a prefab file with its type and its members, whatever the nesting.
void EachComponent(const Json& node, const std::function<void(const Json&)>& visit) {
    if (node.is_object()) {
        // A string "type" is all that marks a component here, so another object with such a member
        // is visited too. Visitors have to compare the type name themselves.
        if (node.contains("type") && node["type"].is_string()) {
            visit(node);
        }
        // The walk goes on into the members of a visited component as well, so one nested inside
        // another is found. Numbers, strings and nulls end the recursion.
        for (const auto& [key, value] : node.items()) {
            EachComponent(value, visit);
        }
    } else if (node.is_array()) {
        for (const Json& value : node) {
            EachComponent(value, visit);
        }
    }
}

// A file that can't be opened leaves the stream empty, and parsing that throws, so a wrong path
// fails the test instead of passing as an empty prefab.
Json Prefab(const std::string& path) {
    std::ifstream in(std::filesystem::path(KIVRANA_RESOURCES_DIR) / path);
    return Json::parse(in);
}

// The prefabs each machine's components come from, and the panels its buttons are on.
const std::map<std::string_view, std::vector<std::string>> kPrefabs = {
    {"Crane",
     {"prefabs/Crane/CraneTruckSet.json", "prefabs/Truck/DumpTruck.json", "prefabs/ui/CranePanel.json"}},
    {"Backhoe", {"prefabs/Backhoe/Backhoe.json", "prefabs/ui/BackhoePanel.json"}},
    {"Forklift", {"prefabs/Forklift/Forklift.json", "prefabs/ui/ForkliftPanel.json"}},
    {"Demolition", {"prefabs/Demolition/Demolition.json", "prefabs/ui/DemolitionPanel.json"}},
};
// Both maps are read with at(), which throws for a missing key, so a new machine needs an entry in
// each. The panel is listed in kPrefabs too, because components with key fields can sit on it.
const std::map<std::string_view, std::string> kPanels = {
    {"Crane", "prefabs/ui/CranePanel.json"},
    {"Backhoe", "prefabs/ui/BackhoePanel.json"},
    {"Forklift", "prefabs/ui/ForkliftPanel.json"},
    {"Demolition", "prefabs/ui/DemolitionPanel.json"},
};

TEST(BindingTable, EveryActionWritesKeyFieldsOfItsMachineAndItsDefaultsAreTheMachinesOwnKeys) {
    for (const BindingAction& a : BindingTable::Actions()) {
        SCOPED_TRACE(std::string(a.machine) + "/" + std::string(a.id));
        ASSERT_FALSE(a.fields.empty());
        for (const BoundField& f : a.fields) {
            // A binding names its component and member as text, which the compiler can't check.
            // Looking both up in the registry makes a renamed type or member fail here, and the
            // enum check rejects a field that doesn't hold a KeyCode.
            const TypeInfo* type = TypeRegistry::Get().Find(f.component);
            ASSERT_NE(type, nullptr) << f.component;
            const FieldInfo* field = type->FindField(f.field);
            ASSERT_NE(field, nullptr) << f.field;
            EXPECT_TRUE(field->type->kind == FieldKind::Enum && field->type->enumType == typeid(KeyCode))
                << f.field;
            // Gathers the distinct values of this field over all the machine's prefabs. Comparing
            // with a set of one then checks two things: the field occurs at least once, and each
            // occurrence has the default key. Values Q and H would give {H, Q}, and no occurrence
            // would give an empty set; both fail.
            std::set<std::string> values;
            for (const std::string& file : kPrefabs.at(a.machine)) {
                EachComponent(Prefab(file), [&](const Json& c) {
                    // On a const Json, operator[] with a missing key is undefined, so contains has
                    // to be asked before the value is read.
                    if (c["type"] == f.component && c.contains(f.field)) {
                        values.insert(c[std::string(f.field)].get<std::string>());
                    }
                });
            }
            EXPECT_EQ(values, std::set<std::string>{std::string(KeyName(a.key))})
                << f.component << "." << f.field;
        }
        // A direction is pressed together with a selector of the same machine. The assertion has
        // to come before the dereference below, as an unknown selector gives an empty optional.
        if (a.kind == BindingKind::Direction) {
            std::optional<size_t> selector = BindingTable::Find(a.machine, a.selector);
            ASSERT_TRUE(selector) << a.selector;
            EXPECT_EQ(BindingTable::Actions()[*selector].kind, BindingKind::Select);
        }
        // The pointer difference is the action's own index in the list. If two entries shared
        // machine and id, Find would give the same index for both, and one of them would fail
        // here.
        EXPECT_EQ(BindingTable::Find(a.machine, a.id), &a - BindingTable::Actions().data())
            << "ids are unique";
    }
}

TEST(BindingTable, EveryButtonNamedForAnActionIsOnItsMachinesPanel) {
    for (const BindingAction& a : BindingTable::Actions()) {
        std::set<std::string> names;
        // Held in a std::function and captured by reference so that the lambda can call itself. It
        // collects each string "name" at any depth, since buttons are nested inside the panel's
        // layout.
        std::function<void(const Json&)> walk = [&](const Json& node) {
            if (node.is_object()) {
                if (node.contains("name") && node["name"].is_string()) {
                    names.insert(node["name"].get<std::string>());
                }
                for (const auto& [key, value] : node.items()) {
                    walk(value);
                }
            } else if (node.is_array()) {
                for (const Json& value : node) {
                    walk(value);
                }
            }
        };
        walk(Prefab(kPanels.at(a.machine)));
        // An action without buttons passes, as the loop then has nothing to look up.
        for (std::string_view button : a.buttons) {
            EXPECT_TRUE(names.count(std::string(button))) << a.machine << "/" << a.id << ": " << button;
        }
    }
}

// A fresh table holds the defaults, and an empty string means no clash. A new default that
// collides with an old one is therefore caught here, under the id of each action that reports it.
TEST(BindingTable, TheDefaultsClashNowhere) {
    BindingTable table;
    for (size_t i = 0; i < BindingTable::Actions().size(); ++i) {
        EXPECT_EQ(table.ClashOf(i), "") << BindingTable::Actions()[i].id;
        EXPECT_EQ(table.PadClashOf(i), "") << BindingTable::Actions()[i].id;
    }
}

// One or two keys rebound, then what each of the named actions runs into.
struct ClashCase {
    const char* what;
    // All of these are set before the first expectation is checked, so a case can need two changes
    // to bring about its clash.
    std::vector<std::tuple<const char*, const char*, KeyCode>> keys;         // machine, action, key
    // The clash is the label of what is run into, such as "Boom up" for boomUp, and an empty
    // string where there should be none.
    std::vector<std::tuple<const char*, const char*, const char*>> expected; // machine, action, clash
};

TEST(BindingTable, ClashesWithinAMachineAreFoundAndAcrossMachinesAllowed) {
    // Whole chords are compared when two directions meet. Backhoe boomUp is J+R and can share R
    // with stickOut while their selectors differ; with boom moved to K both become K+R and clash.
    // A one-key action clashes with either half of a chord: horn on Z meets telescopeIn, horn on
    // LeftShift meets the telescope selector. ClashOf gives one name even where there are more:
    // horn on Z says "Telescope in", and "Hook down" once the telescope selector is unbound.
    const ClashCase cases[] = {
        {"two one-key actions on one key",
         {{"Crane", "slewLeft", KeyCode::R}},
         {{"Crane", "slewLeft", "Boom up"}, {"Crane", "boomUp", "Slew left"}}},
        {"a one-key action on the key of another's chord",
         {{"Crane", "horn", KeyCode::Z}},
         {{"Crane", "horn", "Telescope in"},
          {"Crane", "telescopeIn", "Horn"},
          {"Crane", "hookDown", "Horn"}}},
        {"two selectors on one key",
         {{"Backhoe", "boom", KeyCode::K}},
         {{"Backhoe", "boom", "Stick (hold)"},
          {"Backhoe", "stick", "Boom (hold)"},
          {"Backhoe", "boomUp", "Stick out"},
          {"Backhoe", "swingLeft", ""}}},
        {"both directions of a part on one key",
         {{"Backhoe", "boomUp", KeyCode::F}},
         {{"Backhoe", "boomUp", "Boom down"}, {"Backhoe", "stickOut", ""}}},
        {"a one-key action on a selector's key",
         {{"Crane", "horn", KeyCode::LeftShift}},
         {{"Crane", "horn", "Telescope (hold)"}}},
        {"a key the machine drives with",
         {{"Crane", "horn", KeyCode::W}, {"Forklift", "doorLeft", KeyCode::LeftShift}},
         {{"Crane", "horn", "Drive"}, {"Forklift", "doorLeft", "Brake"}}},
        {"one key on two machines",
         {{"Crane", "slewLeft", KeyCode::U}, {"Backhoe", "doorLeft", KeyCode::U}},
         {{"Crane", "slewLeft", ""}, {"Backhoe", "doorLeft", ""}}},
        {"unbound keys clash with nothing",
         {{"Crane", "slewLeft", KeyCode::None}, {"Crane", "boomUp", KeyCode::None}},
         {{"Crane", "slewLeft", ""}, {"Crane", "boomUp", ""}}},
        {"a direction whose selector is unbound",
         {{"Crane", "telescope", KeyCode::None}, {"Crane", "horn", KeyCode::Z}},
         {{"Crane", "telescopeIn", ""}, {"Crane", "horn", "Hook down"}}},
    };
    for (const ClashCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults again, so the keys of one case can't cause a clash in
        // the next.
        BindingTable table;
        for (const auto& [machine, id, key] : c.keys) {
            // A refused key ends the whole test, not just this case, because the expectations
            // below would be judged against the wrong bindings.
            ASSERT_TRUE(table.SetKey(Action(machine, id), key));
        }
        for (const auto& [machine, id, clash] : c.expected) {
            EXPECT_EQ(table.ClashOf(Action(machine, id)), clash) << machine << "/" << id;
        }
    }
}

TEST(BindingTable, PadButtonsClashWithinAMachineOnly) {
    BindingTable table;
    ASSERT_TRUE(table.SetPad(Action("Crane", "slewLeft"), KeyCode::PadA));
    // PadA is now on two machines at once, which is allowed. The clash appears when a second Crane
    // action takes it, and it is then reported from both sides.
    ASSERT_TRUE(table.SetPad(Action("Backhoe", "boomUp"), KeyCode::PadA));
    EXPECT_EQ(table.PadClashOf(Action("Crane", "slewLeft")), "");
    EXPECT_EQ(table.PadClashOf(Action("Backhoe", "boomUp")), "");
    ASSERT_TRUE(table.SetPad(Action("Crane", "boomUp"), KeyCode::PadA));
    EXPECT_EQ(table.PadClashOf(Action("Crane", "slewLeft")), "Boom up");
    EXPECT_EQ(table.PadClashOf(Action("Crane", "boomUp")), "Slew left");
}

TEST(BindingTable, KeysAndPadButtonsKeepToTheirSlots) {
    BindingTable table;
    size_t horn = Action("Crane", "horn");
    // The key slot takes keyboard keys, so a pad button, a mouse button and the Count value are
    // each turned down.
    for (KeyCode wrong : {KeyCode::PadA, KeyCode::Mouse0, KeyCode::Count}) {
        EXPECT_FALSE(table.SetKey(horn, wrong)) << KeyName(wrong);
    }
    EXPECT_FALSE(table.SetPad(horn, KeyCode::U));
    // A refused call leaves the slot as it was: the key is still the default H, and the pad slot
    // is still empty.
    EXPECT_EQ(table.Key(horn), KeyCode::H);
    EXPECT_EQ(table.Pad(horn), KeyCode::None);
}

TEST(BindingTable, ChordsNameTheSelectorFirstAndPadButtonsPressTheWholeChord) {
    BindingTable table;
    // The selector's label comes first: boom is J and boomUp is R, so J+R. In "Num9+Num+" the
    // first plus joins the two labels, while the last belongs to the label of the keypad's plus
    // key.
    EXPECT_EQ(table.ChordText(Action("Backhoe", "boomUp")), "J+R");
    EXPECT_EQ(table.ChordText(Action("Crane", "telescopeIn")), "LShift+Z");
    EXPECT_EQ(table.ChordText(Action("Crane", "beamFLOut")), "7+=");
    EXPECT_EQ(table.ChordText(Action("Crane", "jackFRDown")), "Num9+Num+");
    // Without its selector a direction can't be pressed, so the text is the dash of an unbound key
    // and not the R that is still bound.
    table.SetKey(Action("Backhoe", "boom"), KeyCode::None);
    EXPECT_EQ(table.ChordText(Action("Backhoe", "boomUp")), "—");

    table.SetPad(Action("Forklift", "forksUp"), KeyCode::PadY);
    table.SetPad(Action("Crane", "horn"), KeyCode::PadB);
    using Alias = std::pair<KeyCode, KeyCode>;
    // One pad button stands for each key of the chord, selector first. The forks are T+R, so PadY
    // gives two pairs; the horn is one key and gives one. A machine with no pad button set gives
    // an empty list.
    EXPECT_EQ(table.PadAliases("Forklift"),
              (std::vector<Alias>{{KeyCode::PadY, KeyCode::T}, {KeyCode::PadY, KeyCode::R}}));
    EXPECT_EQ(table.PadAliases("Crane"), (std::vector<Alias>{{KeyCode::PadB, KeyCode::H}}));
    EXPECT_TRUE(table.PadAliases("Demolition").empty());
}

TEST(BindingTable, ATableKeptInTheDataFolderComesBackAndResetGoesBackToTheDefaults) {
    TempDir dir;
    BindingTable table;
    size_t slew = Action("Crane", "slewLeft"), forks = Action("Forklift", "forks");
    table.SetKey(slew, KeyCode::U);
    table.SetPad(slew, KeyCode::PadLeftShoulder);
    // An unbound key has to survive the file as well. If None were left out when saving, the load
    // would bring back the default T.
    table.SetKey(forks, KeyCode::None);
    std::string problem;
    ASSERT_TRUE(table.Save(dir.Path(), &problem)) << problem;

    BindingTable read;
    ASSERT_TRUE(read.Load(dir.Path(), &problem)) << problem;
    // Every action is compared, not just the three changes, so a save that disturbed an untouched
    // binding would show.
    for (size_t i = 0; i < BindingTable::Actions().size(); ++i) {
        EXPECT_EQ(read.Key(i), table.Key(i)) << BindingTable::Actions()[i].id;
        EXPECT_EQ(read.Pad(i), table.Pad(i)) << BindingTable::Actions()[i].id;
    }
    read.Reset();
    EXPECT_EQ(read.Key(slew), KeyCode::Q);
    EXPECT_EQ(read.Pad(slew), KeyCode::None);
    EXPECT_EQ(read.Key(forks), KeyCode::T);
    // The dot at the end of the pattern keeps bindings.json itself, which should be there, out of
    // the match.
    EXPECT_TRUE(dir.Matching("bindings.json.").empty()) << "no temporary file left behind";
}

TEST(BindingTable, AFileWithSomeActionsKeepsTheDefaultsOfTheOthers) {
    TempDir dir;
    // Key and pad are each optional. Backhoe boomUp gives just a pad button and so keeps its
    // default key R, and a partial file like this isn't worth a log line.
    Write(dir / "bindings.json",
          R"({"Crane": {"horn": {"key": "U"}}, "Backhoe": {"boomUp": {"pad": "PadX"}}})");
    LogCapture log;
    BindingTable table = BindingTable::LoadOrDefaults(dir.Path());
    EXPECT_EQ(table.Key(Action("Crane", "horn")), KeyCode::U);
    EXPECT_EQ(table.Key(Action("Backhoe", "boomUp")), KeyCode::R);
    EXPECT_EQ(table.Pad(Action("Backhoe", "boomUp")), KeyCode::PadX);
    EXPECT_EQ(table.Key(Action("Crane", "slewLeft")), KeyCode::Q);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BindingTable, AMissingFileIsEveryDefault) {
    TempDir dir;
    LogCapture log;
    BindingTable table = BindingTable::LoadOrDefaults(dir.Path());
    EXPECT_EQ(table.Key(Action("Crane", "horn")), KeyCode::H);
    EXPECT_TRUE(log.Lines().empty());
    // Loading doesn't write the defaults out, so a missing file stays missing.
    EXPECT_FALSE(std::filesystem::exists(dir / "bindings.json"));
}

// A bad file, whatever is wrong with it, is set aside with one log line naming what, and every
// action is on its default (the horn, rebound to U in the good part of each file, too).
TEST(BindingTable, ABadFileIsSetAsideWithOneLogLineAndTheDefaultsAreUsed) {
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    // A valid rebinding placed ahead of the fault in most cases. If the loader applied entries as
    // it read them, the horn would end up on U; expecting H shows that a bad file is refused as a
    // whole.
    const std::string horn = R"("Crane": {"horn": {"key": "U"}})";
    // The third member is a part of the log line: the JSON path of the fault and then the reason,
    // so that a player can find the spot in the file.
    const Case cases[] = {
        {"malformed JSON", "{" + horn + ",", "malformed JSON"},
        {"unknown action", "{" + horn + R"(, "Backhoe": {"flyAway": {"key": "Q"}}})",
         "/Backhoe/flyAway: unknown action"},
        {"unknown machine", "{" + horn + R"(, "Bulldozer": {}})", "/Bulldozer: unknown machine"},
        {"unknown key name", R"({"Crane": {"horn": {"key": "U"}, "slewLeft": {"key": "Qq"}}})",
         "/Crane/slewLeft/key: unknown key name \"Qq\""},
        {"a pad button for a key", "{" + horn + R"(, "Forklift": {"forksUp": {"key": "PadA"}}})",
         "/Forklift/forksUp/key: PadA is not a keyboard key"},
        {"a key for a pad button", "{" + horn + R"(, "Forklift": {"forksUp": {"pad": "R"}}})",
         "/Forklift/forksUp/pad: R is not a game-pad button"},
        {"a mouse button for a key", R"({"Crane": {"horn": {"key": "Mouse0"}}})",
         "/Crane/horn/key: Mouse0 is not a keyboard key"},
        {"a key name of the wrong type", R"({"Crane": {"horn": {"key": 7}}})",
         "/Crane/horn/key: expected a key name"},
        {"an action that is not an object", R"({"Crane": {"horn": "U"}})", "/Crane/horn: expected an object"},
        {"an unknown member", R"({"Crane": {"horn": {"key": "U", "keys": "Q"}}})",
         "/Crane/horn/keys: unknown member"},
        {"a list for the table", "[]", "/: expected an object of machines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the count of files set aside exact.
        TempDir dir;
        Write(dir / "bindings.json", c.text);
        LogCapture log;
        BindingTable table = BindingTable::LoadOrDefaults(dir.Path());
        EXPECT_EQ(table.Key(Action("Crane", "horn")), KeyCode::H);
        EXPECT_EQ(table.Key(Action("Forklift", "forksUp")), KeyCode::R);
        // Has to be an assertion, since the lines below index the first log line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.said), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("bindings.json"), std::string::npos) << log.Lines()[0];
        EXPECT_FALSE(std::filesystem::exists(dir / "bindings.json"));
        // The file is renamed with a suffix and not deleted, so hand-made bindings can still be
        // rescued. The comparison below checks that its bytes are unchanged.
        auto aside = dir.Matching("bindings.json.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "kept as it was";

        // The rename leaves no bindings.json behind, so this second load takes the path of a
        // missing file, which logs nothing.
        LogCapture again;
        BindingTable::LoadOrDefaults(dir.Path());
        EXPECT_TRUE(again.Lines().empty()) << "once aside, the next load is quiet";
    }
}

TEST(BindingTable, AFolderInThePlaceOfTheFileIsSetAsideToo) {
    TempDir dir;
    // Here the path exists but can't be read as a file. The outcome has to match that of a bad
    // file: defaults, one log line, and the folder renamed.
    std::filesystem::create_directory(dir / "bindings.json");
    LogCapture log;
    BindingTable table = BindingTable::LoadOrDefaults(dir.Path());
    EXPECT_EQ(table.Key(Action("Crane", "horn")), KeyCode::H);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(dir.Matching("bindings.json.unreadable-").size(), 1u);
}

TEST(KeyLabel, ShortNamesForButtons) {
    // These labels are the pieces that chord texts are joined from, so a change here shows there
    // too. An unbound key has the dash as its label.
    const std::pair<KeyCode, const char*> cases[] = {
        {KeyCode::LeftShift, "LShift"},
        {KeyCode::Alpha7, "7"},
        {KeyCode::Keypad3, "Num3"},
        {KeyCode::KeypadPlus, "Num+"},
        {KeyCode::PadA, "Pad A"},
        {KeyCode::PadLeftShoulder, "Pad LB"},
        {KeyCode::R, "R"},
        {KeyCode::None, "—"},
        {KeyCode::PageUp, "PgUp"},
    };
    for (const auto& [key, label] : cases) {
        EXPECT_EQ(KeyLabel(key), label) << KeyName(key);
    }
}

} // namespace
} // namespace kivrana
