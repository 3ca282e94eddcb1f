#pragma once

#include "platform/core/KeyCode.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kivrana {

class GameObject;

// How an action is worked: one key; a selector held for a part; or a direction key held together
// with its part's selector (the A/B/AB actions of the key table).
enum class BindingKind { Single, Select, Direction };

// A key field of a machine component that the action's key is written into.
struct BoundField {
    std::string_view component;
    std::string_view field;
};

struct BindingAction {
    std::string_view machine; // "Crane", "Backhoe", "Forklift", "Demolition"
    std::string_view id;      // unique within its machine; the name in the file
    std::string_view label;
    BindingKind kind = BindingKind::Single;
    std::string_view selector; // id of the Select action a Direction is held with
    KeyCode key = KeyCode::None;
    KeyCode pad = KeyCode::None;
    std::vector<BoundField> fields;
    std::vector<std::string_view> buttons; // on-screen buttons that do the same
};

struct BindingMachine {
    std::string_view id;
    std::string_view title;
};

// The keys and game-pad buttons of every machine's actions, one table for all of them, kept in the
// data folder as bindings.json. The machines read their keys from their components' key fields;
// the table writes those fields when a machine is made, and stands its pad buttons in for the keys.
class BindingTable {
public:
    static constexpr const char* kFileName = "bindings.json";

    static const std::vector<BindingMachine>& Machines();
    static const std::vector<BindingAction>& Actions();
    static std::optional<size_t> Find(std::string_view machine, std::string_view id);

    // Every action on its default key and pad button.
    BindingTable();

    KeyCode Key(size_t action) const { return entries_[action].first; }
    KeyCode Pad(size_t action) const { return entries_[action].second; }
    // A keyboard key for Key, a pad button (or None) for Pad; anything else is refused.
    bool SetKey(size_t action, KeyCode key);
    bool SetPad(size_t action, KeyCode pad);
    void Reset() { *this = BindingTable(); }

    // The keys that work the action: its selector's key first for a Direction.
    std::vector<KeyCode> Chord(size_t action) const;
    // "J+R", "LShift+Z", "Space"; "—" while a key of it is unbound.
    std::string ChordText(size_t action) const;
    // What the action's binding runs into within its machine: another action ("Boom down") or
    // driving; empty when nothing.
    std::string ClashOf(size_t action) const;
    std::string PadClashOf(size_t action) const;

    // Writes the machine's keys into the key fields of the components under the roots.
    void ApplyTo(std::string_view machine, const std::vector<GameObject*>& roots) const;
    // Each pad button of the machine standing in for the keys of its action.
    std::vector<std::pair<KeyCode, KeyCode>> PadAliases(std::string_view machine) const;

    // Reads DIR/bindings.json; a missing file is every default. False with *problem (the file and
    // the JSON path) on a file that is not a readable regular file, malformed JSON, an unknown
    // machine or action, a key name the game does not know or a key of the wrong kind; *this is
    // then left as it was.
    bool Load(const std::filesystem::path& dataDir, std::string* problem);
    bool Save(const std::filesystem::path& dataDir, std::string* problem) const;
    // The table of the data folder: a bad file is moved aside (bindings.json.unreadable-<time>)
    // with one log line, and the defaults are used.
    static BindingTable LoadOrDefaults(const std::filesystem::path& dataDir);

private:
    std::vector<std::pair<KeyCode, KeyCode>> entries_; // key and pad button, one per action
};

// The short name of a key on a button or in the controls list: "LShift", "7", "Num+", "Pad A".
std::string KeyLabel(KeyCode key);

} // namespace kivrana
