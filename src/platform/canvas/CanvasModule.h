#pragma once

#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/InputField.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/PointerTarget.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kivrana {

class ScrollArea;

// Where a shown element lies on the canvas, as hit testing sees it: the bounds of its rectangle
// (cut to the scroll area that clips it) and the centre of the rectangle.
struct ElementBox {
    GameObject* object = nullptr;
    Vector2 min, max;
    Vector2 centre;
};

// Routes real pointers to the screen UI. The window feeds device events at any time (canvas units,
// y up; pointer ids: the mouse and each touch finger its own); they are queued and delivered in
// the frame's UI step, in the order given.
//
// A press goes to the topmost shown element under the point that takes taps (an Image or Text with
// raycastTarget, or any element with a pointer handler), then up the parents to the nearest object
// with pointer handlers: all of its handlers get OnPointerDown, then OnPointerDrag as the pointer
// moves. The release goes to the same object wherever it happens (a held hold button is released anywhere);
// OnPointerClick follows when it is released over that same object and was not dragged to scroll. A press
// that moves farther than kDragThreshold inside a ScrollArea scrolls it instead of clicking. A press on
// anything but an InputField ends the focused field's edit.
class CanvasModule : public EngineModule, public PointerTarget {
public:
    static constexpr float kDragThreshold = 10; // canvas units

    CanvasModule() = default;

    void PointerDown(int pointerId, int button, Vector2 canvasPoint) override;
    void PointerMove(int pointerId, Vector2 canvasPoint) override;
    void PointerUp(int pointerId, int button, Vector2 canvasPoint) override;
    // Wheel notches over a point: positive is up.
    void Wheel(Vector2 canvasPoint, float notches) override;
    // Typed text (UTF-8) and editing keys for the focused input field.
    void TextInput(const std::string& text) override;
    void Key(EditKey key);
    // A shown element that takes taps or draws a visible image lies under the point: panels whose
    // image lets taps through still hide the view behind them.
    bool Covers(Vector2 canvasPoint) const override;
    bool Scrolls(Vector2 canvasPoint) const override;

    // The focused input field (scripted "text" events and the window's text input), or null.
    static PointerHandler* FocusedTextReceiver() { return InputField::Focused(); }
    // True while an input field has the focus (the window then turns on its text input).
    static bool WantsTextInput() { return InputField::Focused() != nullptr; }

    // The topmost object under a point that takes taps, or null (no handler search).
    static GameObject* HitTest(Vector2 canvasPoint);
    // The object whose pointer handlers a press at this point reaches, or null.
    static GameObject* HandlerAt(Vector2 canvasPoint);
    // The box of a shown element, or nothing when no shown canvas draws the object.
    static std::optional<ElementBox> BoxOf(const GameObject& object);
    // Every shown element that takes taps and is not clipped away, back to front.
    static std::vector<ElementBox> TapTargets();

    // This frame's draw list, built on first use in a frame.
    const CanvasDrawList& DrawList();

    void PointerEvents() override;

private:
    struct Event {
        enum class Kind { Down, Move, Up, Wheel, Text, Key } kind;
        int pointerId = 0;
        int button = 0;
        Vector2 point;
        float amount = 0;
        std::string text;
        EditKey key = EditKey::Backspace;
    };
    struct Pressed {
        Ref<GameObject> target;
        int button = 0;
        Vector2 start, last;
        Ref<ScrollArea> scroll;
        bool dragging = false;
    };

    void Down(const Event& e);
    void Move(const Event& e);
    void Up(const Event& e);

    std::vector<Event> queue_;
    std::unordered_map<int, Pressed> pressed_;
    CanvasDrawList drawList_;
    uint64_t drawListFrame_ = ~uint64_t(0);
};

} // namespace kivrana
