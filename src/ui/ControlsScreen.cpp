/*
 * Lets the player rebind one machine's actions through rows cloned from a hidden template. Build
 * creates the rows and stores each action's index in its buttons' calls; a tap then brings that
 * index to PickKey or PickPad, which sets awaited_. From then on FrameStep looks for a fitting
 * press and hands it to Picked, which changes the table, saves it and redraws. Refresh only
 * updates texts and colours, so it can run after any change, while a change of machine needs Build
 * first.
 */
#include "ui/ControlsScreen.h"

#include "platform/canvas/Button.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"
#include "platform/services/Services.h"

#include <string>

namespace kivrana {

KIVRANA_COMPONENT(ControlsScreen) {
    KV_FIELD(rowTemplate);
    KV_FIELD(rows);
    KV_FIELD(scroll);
    KV_FIELD(note);
    KV_FIELD(tabs);
    KV_OP(ShowMachine);
    KV_OP(PickKey);
    KV_OP(PickPad);
    KV_OP(ResetButton);
}

namespace {

constexpr Color kCell{0.82f, 0.82f, 0.82f, 1};
constexpr Color kAwaited{0.96f, 0.75f, 0.12f, 1};
constexpr Color kClash{0.9f, 0.3f, 0.25f, 1};
constexpr Color kTab{0.35f, 0.38f, 0.42f, 1};
constexpr Color kTabChosen{0.96f, 0.75f, 0.12f, 1};

// The caption is the text on the cell's first child; a missing cell, child or text gives null,
// which Refresh skips.
Text* Caption(GameObject* row, const char* cell) {
    Transform* t = row->GetTransform()->Find(cell);
    Transform* label = t && t->ChildCount() > 0 ? t->Child(0) : nullptr;
    return label ? label->GetGameObject()->GetComponent<Text>() : nullptr;
}

Image* Cell(GameObject* row, const char* cell) {
    Transform* t = row->GetTransform()->Find(cell);
    return t ? t->GetGameObject()->GetComponent<Image>() : nullptr;
}

// Renames the cell and puts the action's index into every call bound to its button, so a tap names
// the right action. It works once per row: afterwards the cell no longer answers to the template's
// name, and Refresh finds it by the new one.
void Point(GameObject* row, const char* cell, const std::string& name, int32_t action) {
    Transform* t = row->GetTransform()->Find(cell);
    Button* button = t ? t->GetGameObject()->GetComponent<Button>() : nullptr;
    if (!button) {
        return;
    }
    t->GetGameObject()->SetName(name);
    for (OperationCall& call : button->onClick) {
        call.arg = action;
    }
}

// Anything that is neither one of these three mouse buttons nor a pad button counts as a keyboard
// key.
bool IsKeyboard(KeyCode key) {
    return key != KeyCode::Mouse0 && key != KeyCode::Mouse1 && key != KeyCode::Mouse2 && !IsPadButton(key);
}

} // namespace

void ControlsScreen::OnEnabled() {
    table_ = BindingTable::LoadOrDefaults(Services::Current().dataDir);
    // A wait left over from the last time the screen was open must not catch the first key pressed
    // now.
    awaited_.reset();
    if (note) {
        note->text.clear();
    }
    ShowMachine(machine_);
}

void ControlsScreen::ShowMachine(int32_t machine) {
    // An index out of range leaves the shown machine and any pending wait as they are.
    if (machine < 0 || size_t(machine) >= BindingTable::Machines().size()) {
        return;
    }
    machine_ = machine;
    awaited_.reset();
    Build();
    Refresh();
}

void ControlsScreen::Build() {
    for (const Ref<GameObject>& row : built_) {
        if (row) {
            Destroy(row.Get());
        }
    }
    built_.clear();
    if (!rowTemplate || !rows) {
        return;
    }
    const auto& actions = BindingTable::Actions();
    std::string_view machine = BindingTable::Machines()[size_t(machine_)].id;
    // Holds indices into the full action list, not row numbers. If actions 4, 5 and 9 belong to
    // this machine, they fill rows 0, 1 and 2, but their cells carry 4, 5 and 9.
    std::vector<size_t> mine;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].machine == machine) {
            mine.push_back(i);
        }
    }
    rows->height = kRowHeight * float(mine.size());
    for (size_t n = 0; n < mine.size(); ++n) {
        size_t i = mine[n];
        GameObject* row = Engine::Current().Instantiate(rowTemplate.Get(), rows->GetTransform());
        std::string id(actions[i].id);
        row->SetName("Row_" + id);
        // Positions count from the middle of the content: three rows of 36 make a height of 108,
        // so their centres lie at 36, 0 and -36.
        row->GetTransform()->SetLocalPosition({0, rows->height / 2 - kRowHeight * (float(n) + 0.5f), 0});
        Point(row, "RowKey", "Key_" + id, int32_t(i));
        Point(row, "RowPad", "Pad_" + id, int32_t(i));
        if (Transform* label = row->GetTransform()->Find("RowLabel")) {
            if (auto* text = label->GetGameObject()->GetComponent<Text>()) {
                text->text = std::string(actions[i].label);
            }
        }
        row->SetActive(true);
        built_.emplace_back(row);
    }
    if (scroll) {
        scroll->ScrollBy({0, -rows->height}); // back to the top
    }
}

void ControlsScreen::Refresh() {
    for (size_t t = 0; t < tabs.size(); ++t) {
        if (tabs[t]) {
            tabs[t]->SetColor(int32_t(t) == machine_ ? kTabChosen : kTab);
        }
    }
    const auto& actions = BindingTable::Actions();
    for (const Ref<GameObject>& row : built_) {
        if (!row) {
            continue;
        }
        // Drops the four characters of "Row_" to get the action's id back, so "Row_lift" becomes
        // "lift". The prefix set in Build and this number must change together.
        std::optional<size_t> i =
            BindingTable::Find(BindingTable::Machines()[size_t(machine_)].id, row->Name().substr(4));
        if (!i) {
            continue;
        }
        // Here i holds a value, so an empty awaited_ matches no row. At most one of the two flags
        // is true.
        bool awaitsKey = awaited_ == i && !awaitsPad_, awaitsPad = awaited_ == i && awaitsPad_;
        if (Text* key = Caption(row.Get(), ("Key_" + std::string(actions[*i].id)).c_str())) {
            key->text = awaitsKey ? "press a key" : table_.ChordText(*i);
        }
        if (Text* pad = Caption(row.Get(), ("Pad_" + std::string(actions[*i].id)).c_str())) {
            pad->text = awaitsPad ? "press a button" : KeyLabel(table_.Pad(*i));
        }
        if (Image* key = Cell(row.Get(), ("Key_" + std::string(actions[*i].id)).c_str())) {
            // The awaited colour comes before the clash colour, so a cell being rebound does not
            // show red until the wait is over.
            key->SetColor(awaitsKey ? kAwaited : table_.ClashOf(*i).empty() ? kCell : kClash);
        }
        if (Image* pad = Cell(row.Get(), ("Pad_" + std::string(actions[*i].id)).c_str())) {
            pad->SetColor(awaitsPad ? kAwaited : table_.PadClashOf(*i).empty() ? kCell : kClash);
        }
    }
}

void ControlsScreen::PickKey(int32_t action) {
    if (action < 0 || size_t(action) >= BindingTable::Actions().size()) {
        return;
    }
    // Overwrites an earlier pick that was still waiting, so only the last tapped cell receives the
    // next press.
    awaited_ = size_t(action);
    awaitsPad_ = false;
    if (note) {
        note->text = "Press the new key for " + std::string(BindingTable::Actions()[size_t(action)].label) +
                     " (Esc: keep the old one)";
    }
    Refresh();
}

void ControlsScreen::PickPad(int32_t action) {
    if (action < 0 || size_t(action) >= BindingTable::Actions().size()) {
        return;
    }
    awaited_ = size_t(action);
    awaitsPad_ = true;
    if (note) {
        note->text = "Press the game-pad button for " +
                     std::string(BindingTable::Actions()[size_t(action)].label) + " (Esc: keep the old one)";
    }
    Refresh();
}

void ControlsScreen::FrameStep() {
    if (!awaited_) {
        return;
    }
    // Presses of the wrong kind are passed over and the wait goes on; Escape is accepted for both
    // kinds.
    for (int k = 1; k < int(KeyCode::Count); ++k) {
        KeyCode key = KeyCode(k);
        if (Input::GetKeyDown(key) &&
            (key == KeyCode::Escape || (awaitsPad_ ? IsPadButton(key) : IsKeyboard(key)))) {
            Picked(key);
            // Leaving after the first match matters: Picked empties awaited_ and would read it
            // again for a second key pressed in the same frame.
            return;
        }
    }
}

// Ends the wait with the given key and needs awaited_ to hold a value. The index is copied before
// the reset, while awaitsPad_ keeps its value and still tells which binding to change.
void ControlsScreen::Picked(KeyCode key) {
    size_t i = *awaited_;
    awaited_.reset();
    std::string message;
    if (key != KeyCode::Escape) {
        awaitsPad_ ? table_.SetPad(i, key) : table_.SetKey(i, key);
        // The new binding is already in the table when clashes are looked up. A clash only brings
        // a warning; the binding stays and is saved.
        std::string clash = awaitsPad_ ? table_.PadClashOf(i) : table_.ClashOf(i);
        if (!clash.empty()) {
            message = (awaitsPad_ ? KeyLabel(key) : table_.ChordText(i)) + " is also " + clash +
                      ": change one of them";
        }
    }
    // Must come before Keep, which replaces the note when saving fails. After Escape the message
    // is empty, so the prompt disappears.
    if (note) {
        note->text = message;
    }
    if (key != KeyCode::Escape) {
        Keep();
    }
    Refresh();
}

void ControlsScreen::ResetButton() {
    table_.Reset();
    awaited_.reset();
    if (note) {
        note->text = "Every key and button is back to its default";
    }
    // Runs after the note is set, so that a failed save has the last word.
    Keep();
    Refresh();
}

void ControlsScreen::Keep() {
    const auto& dir = Services::Current().dataDir;
    std::string problem;
    // With no data folder the change stays in memory, and no error is reported.
    if (!dir.empty() && !table_.Save(dir, &problem)) {
        Log::Error(problem);
        if (note) {
            note->text = "Could not keep the keys: " + problem;
        }
    }
}

} // namespace kivrana
