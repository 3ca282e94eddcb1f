// Main-thread cost of the screen UI logic: a canvas of 200 elements, 50 of them texts, inside
// panels with buttons, a scroll area and an animation; the draw list, a hit test and a frame.

#include "platform/canvas/Animator.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/HoldButton.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollArea.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace kivrana {
namespace {

// Position and size are in canvas units. Children are given the same x as their panel, not an
// offset from it, so moving a panel's x means passing the new value to its buttons and labels too.
GameObject* Element(Engine& engine, const std::string& name, Transform* parent, float x, float y, float w,
                    float h) {
    GameObject* o = engine.CreateObject(name, parent);
    o->GetTransform()->SetPosition({x, y, 0});
    auto* rect = o->AddComponent<RectTransform>();
    rect->width = w;
    rect->height = h;
    return o;
}

// 10 panels x (1 panel image + 14 buttons with images + 5 labels) = 200 elements, 50 texts.
struct CanvasScene {
    // The store becomes current before the engine exists, and the module is added before the first
    // canvas object is created.
    CanvasScene() : store(PrefsStore::InMemory()) {
        PrefsStore::SetCurrent(store.get());
        engine = std::make_unique<Engine>(Engine::Options{});
        auto module = std::make_unique<CanvasModule>();
        canvas = module.get();
        engine->AddModule(std::move(module));
        GameObject* root = engine->CreateObject("Canvas");
        root->AddComponent<Canvas>();
        for (int p = 0; p < 10; ++p) {
            // Columns sit 128 apart: panel 0 at 64, panel 9 at 64 + 128 * 9 = 1216. With a width
            // of 120 that leaves a gap of 8.
            float px = 64 + 128.0f * float(p);
            GameObject* panel =
                Element(*engine, "Panel" + std::to_string(p), root->GetTransform(), px, 360, 120, 700);
            panel->AddComponent<Image>()->shape = ImageShape::Rounded;
            if (p == 0) {
                panel->AddComponent<ScrollArea>();
            }
            for (int b = 0; b < 14; ++b) {
                // Rows are 48 apart and 40 high, so button 0 is at y 30 and button 13 at 654. The
                // pointer benchmark below relies on these numbers.
                GameObject* button = Element(*engine, "Button" + std::to_string(b), panel->GetTransform(), px,
                                             30 + 48.0f * float(b), 100, 40);
                button->AddComponent<Image>();
                if (b % 2 == 0) {
                    button->AddComponent<Button>();
                } else {
                    button->AddComponent<HoldButton>();
                }
                if (b == 0) {
                    // The trigger is set during the build, ahead of the first frame.
                    button->AddComponent<Animator>()->SetTrigger("Pressed");
                }
            }
            for (int l = 0; l < 5; ++l) {
                GameObject* label = Element(*engine, "Label" + std::to_string(l), panel->GetTransform(), px,
                                            60 + 130.0f * float(l), 100, 30);
                // Each of the 50 texts is different: label 4 of panel 9 reads "Label 4009".
                label->AddComponent<Text>()->text = "Label " + std::to_string(l * 1000 + p);
            }
        }
        // One frame runs here so that first-frame work stays out of the timed loops.
        engine->Frame();
    }
    // The explicit reset destroys the engine while the store is still current; left to the
    // members, it would go only after the store had been unset.
    ~CanvasScene() {
        engine.reset();
        PrefsStore::SetCurrent(nullptr);
    }

    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<Engine> engine;
    // Not owned: the engine holds the module, so this pointer is dead once the engine is reset.
    CanvasModule* canvas = nullptr;
};

void BM_CanvasDrawList200(benchmark::State& state) {
    CanvasScene scene;
    CanvasDrawList list;
    for (auto _ : state) {
        // The same list is refilled on each pass, and the counter below reports the size of the
        // last build.
        BuildCanvasDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.items.size());
}
BENCHMARK(BM_CanvasDrawList200);

void BM_CanvasHitTest200(benchmark::State& state) {
    CanvasScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CanvasModule::HitTest({700, 400}));
    }
}
BENCHMARK(BM_CanvasHitTest200);

// A headless frame with two pointers going down and up on hold buttons, plus the draw list.
void BM_CanvasFrameWithPointers200(benchmark::State& state) {
    CanvasScene scene;
    for (auto _ : state) {
        // This is the position of Button1 in Panel0 (y = 30 + 48 = 78), whose odd index makes it a
        // HoldButton. All four pointer events come before the one Frame.
        scene.canvas->PointerDown(1, 0, {64, 78});
        scene.canvas->PointerDown(2, 0, {1216, 126});
        scene.canvas->PointerUp(1, 0, {64, 78});
        scene.canvas->PointerUp(2, 0, {1216, 126});
        scene.engine->Frame();
        benchmark::DoNotOptimize(scene.canvas->DrawList().items.size());
    }
}
BENCHMARK(BM_CanvasFrameWithPointers200);

} // namespace
} // namespace kivrana

BENCHMARK_MAIN();
