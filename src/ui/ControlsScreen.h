#pragma once

#include "cameras/BindingTable.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollArea.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kivrana {

class GameObject;

// The controls screen of the menu: every action of one machine at a time with its key and game-pad
// button. A tap on a key (or pad) cell waits for the next key (or pad button) pressed, Escape
// cancels; a binding that runs into another of the same machine is shown in red with a warning.
// Every change is kept in the data folder at once.
class ControlsScreen : public Component {
public:
    Ref<GameObject> rowTemplate; // hidden: a "RowLabel" text, "RowKey" and "RowPad" buttons with captions
    Ref<RectTransform> rows;     // the scroll area's content, where the rows go
    Ref<ScrollArea> scroll;
    Ref<Text> note;               // what is awaited, the clash, or a failed save
    std::vector<Ref<Image>> tabs; // one a machine, in the table's order

    static constexpr float kRowHeight = 36;

    void OnEnabled() override;
    void FrameStep() override;

    void ShowMachine(int32_t machine);
    void PickKey(int32_t action);
    void PickPad(int32_t action);
    void ResetButton();

    const BindingTable& Table() const { return table_; }

private:
    void Build();
    void Refresh();
    void Picked(KeyCode key);
    void Keep();

    BindingTable table_;
    int32_t machine_ = 0;
    std::optional<size_t> awaited_;
    bool awaitsPad_ = false;
    std::vector<Ref<GameObject>> built_;
};

} // namespace kivrana
