/*
 * Labels a machine's on-screen buttons with the keys that do the same work. OnCreated loads the
 * binding table and applies it to the panel; Start then walks the panel's objects and adds a hint
 * to each one that an action of this machine names. After that, FrameStep only switches the hints
 * on or off as a whole.
 */
#include "ui/KeyLabels.h"

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Register.h"
#include "platform/core/Transform.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace kivrana {

KIVRANA_COMPONENT(KeyLabels) {
    KV_FIELD(machine);
}

namespace {

constexpr float kHintHeight = 15;
constexpr float kHintWidth = 70;
constexpr Color kOnDark{1, 1, 1, 0.85f};
constexpr Color kOnLight{0.08f, 0.08f, 0.1f, 0.8f};

// Dark ink on a light button, light ink on a dark one.
Color InkOn(const GameObject* button) {
    const auto* image = button->GetComponent<Image>();
    if (!image) {
        return kOnDark;
    }
    // Weighted brightness from 0 to 1: a yellow of 0.96, 0.75, 0.12 gives about 0.74 and gets dark
    // ink, while a mid grey of 0.5 gets light ink.
    float luminance = 0.299f * image->color.r + 0.587f * image->color.g + 0.114f * image->color.b;
    return luminance > 0.6f ? kOnLight : kOnDark;
}

void AddHint(GameObject* button, const std::string& chord, std::vector<Ref<GameObject>>& hints) {
    const auto* rect = button->GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    GameObject* hint = Engine::Current().CreateObject(KeyLabels::kHintName, button->GetTransform());
    auto* area = hint->AddComponent<RectTransform>();
    // Keeps the hint inside narrow buttons: a width of 60 leaves 54, while a width of 100 gets the
    // full 70.
    area->width = std::min(kHintWidth, rect->width - 6);
    area->height = kHintHeight;
    // The top right corner, clear of the caption in the middle.
    hint->GetTransform()->SetLocalPosition(
        {rect->LocalMax().x - area->width / 2 - 4, rect->LocalMax().y - kHintHeight / 2 - 2, 0});
    auto* text = hint->AddComponent<Text>();
    text->text = chord;
    text->fontSize = 13;
    text->color = InkOn(button);
    text->alignment = TextAlignment::MiddleRight;
    hints.emplace_back(hint);
}

} // namespace

void KeyLabels::OnCreated() {
    table_ = BindingTable::LoadOrDefaults(Services::Current().dataDir);
    table_.ApplyTo(machine, {GetGameObject()});
}

void KeyLabels::Start() {
    const auto& actions = BindingTable::Actions();
    std::vector<GameObject*> open{GetGameObject()};
    // Visits the panel itself and everything below it with a stack instead of recursion. An
    // object's children are pushed before its hint is added, so the walk never enters the new
    // hints.
    while (!open.empty()) {
        GameObject* object = open.back();
        open.pop_back();
        Transform* t = object->GetTransform();
        for (size_t c = 0; c < t->ChildCount(); ++c) {
            open.push_back(t->Child(c)->GetGameObject());
        }
        for (size_t i = 0; i < actions.size(); ++i) {
            const auto& buttons = actions[i].buttons;
            if (actions[i].machine == machine &&
                std::find(buttons.begin(), buttons.end(), object->Name()) != buttons.end()) {
                AddHint(object, table_.ChordText(i), hints_);
            }
        }
    }
    // New hints start out visible, and shown_ has to say so: FrameStep acts only on a difference,
    // and calling it here hides them at once where they are not wanted.
    shown_ = true;
    FrameStep();
}

void KeyLabels::FrameStep() {
    bool show = ShowsKeys();
    if (show == shown_) {
        return;
    }
    shown_ = show;
    for (const Ref<GameObject>& hint : hints_) {
        if (hint) {
            hint->SetActive(show);
        }
    }
}

bool KeyLabels::ShowsKeys() {
    const AppIdentity* app = Services::Current().app;
    // A missing app identity counts as a platform other than Android, so touch use alone decides.
    return !(app && app->platform == "Android") && !Input::TouchUsed();
}

} // namespace kivrana
