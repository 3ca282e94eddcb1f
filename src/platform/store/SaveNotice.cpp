/*
 * Builds a hidden panel with one text on a canvas of its own, then each frame compares the store's
 * failure text with the cause last told. A new cause is written to the text and the log and brings
 * the panel up until a deadline in real time. Engine and store are held by reference, so both must
 * outlive the notice.
 */
#include "platform/store/SaveNotice.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefsStore.h"

namespace kivrana {
namespace {

constexpr int32_t kAboveTheAdScreen = 1001;

GameObject* Element(Engine& engine, const char* name, Transform* parent, float width, float height) {
    GameObject* o = engine.CreateObject(name, parent);
    // Below the banner strip, clear of the coin display and the top-right buttons.
    o->GetTransform()->SetPosition({640, 620, 0});
    auto* rect = o->AddComponent<RectTransform>();
    rect->width = width;
    rect->height = height;
    return o;
}

} // namespace

SaveNotice::SaveNotice(Engine& engine, const PrefsStore& store) : engine_(engine), store_(store) {
    GameObject* root = engine.CreateObject("SaveNotice");
    root->AddComponent<Canvas>()->sortOrder = kAboveTheAdScreen;
    engine.DontDestroyOnLoad(root);
    GameObject* panel = Element(engine, "SaveNoticePanel", root->GetTransform(), 760, 56);
    auto* back = panel->AddComponent<Image>();
    back->color = Color(0.08f, 0.10f, 0.12f, 0.97f);
    back->shape = ImageShape::Rounded;
    back->raycastTarget = false; // a notice, not a control: taps reach what lies under it
    text_ = Element(engine, "SaveNoticeText", panel->GetTransform(), 740, 28)->AddComponent<Text>();
    text_->fontSize = 20;
    text_->color = Color::FromBytes(245, 190, 30);
    panel->SetActive(false);
    panel_ = panel;
}

void SaveNotice::PollInput(Input&) {
    // SaveFailure() returns by value; binding the result to a const reference keeps it alive until
    // the function ends.
    const std::string& cause = store_.SaveFailure();
    double now = engine_.GetClock().realTime;
    // A save that succeeds only forgets the cause; a panel already up still stays until hideAt_.
    if (cause.empty()) {
        toldCause_.clear();
    } else if (cause != toldCause_) {
        toldCause_ = cause;
        text_->SetText(std::string(kHeadline) + ": " + cause);
        Log::Warning(text_->text);
        panel_->SetActive(true);
        // Set only when the cause changes, so repeats don't prolong the notice: first seen at
        // 10.0, it goes at 16.0.
        hideAt_ = now + kShownSeconds;
    }
    if (panel_->ActiveSelf() && now >= hideAt_) {
        panel_->SetActive(false);
    }
}

bool SaveNotice::Shown() const {
    return panel_ && panel_->ActiveInHierarchy();
}

std::string SaveNotice::ShownText() const {
    return Shown() ? text_->text : std::string();
}

} // namespace kivrana
