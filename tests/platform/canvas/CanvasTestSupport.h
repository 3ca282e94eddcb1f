/*
 * Gives the canvas tests a common scene and a way to see what the UI did. The fixture builds an
 * engine, a root canvas and a log component; tests add elements, bind their events to the log with
 * Call, send pointer events to the module and compare the marks. Pointer events take effect in a
 * frame, so a test that sends them itself has to run one before it looks at the marks.
 */
#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kivrana {

// Records the bound calls it receives, in order.
class CanvasCallLog : public Component {
public:
    std::vector<std::string> marks;
    void Mark(std::string what) { marks.push_back(std::move(what)); }
};

} // namespace kivrana

namespace kivrana::test {

// A headless engine with a canvas module and one canvas at the origin.
class CanvasFixture : public ::testing::Test {
protected:
    CanvasFixture() {
        auto module = std::make_unique<CanvasModule>();
        // Taken before the move: from then on the engine owns the module and this pointer only
        // borrows it.
        canvas = module.get();
        t.engine().AddModule(std::move(module));
        root = t.Create("Canvas");
        root->AddComponent<Canvas>();
        calls = t.Create("Calls")->AddComponent<CanvasCallLog>();
    }

    // A shown element with an Image, centred on (x, y).
    GameObject* Element(const std::string& name, float x, float y, float w, float h,
                        GameObject* parent = nullptr) {
        GameObject* o = t.Create(name, (parent ? parent : root)->GetTransform());
        // The position is on the canvas, not relative to the parent: a child at (550, 300) in a
        // parent at (550, 300) shares its centre.
        o->GetTransform()->SetPosition({x, y, 0});
        auto* rect = o->AddComponent<RectTransform>();
        rect->width = w;
        rect->height = h;
        o->AddComponent<Image>();
        return o;
    }

    // Component and operation are looked up by these strings, so they must match the registered
    // names; mark arrives as Mark's argument.
    OperationCall Call(const std::string& mark) const {
        OperationCall c;
        c.target = calls->GetGameObject();
        c.component = "CanvasCallLog";
        c.operation = "Mark";
        c.arg = mark;
        return c;
    }

    void Tap(int pointer, Vector2 at, int button = 0) {
        canvas->PointerDown(pointer, button, at);
        canvas->PointerUp(pointer, button, at);
        t.Frames(1);
    }

    TestEngine t;
    CanvasModule* canvas = nullptr;
    GameObject* root = nullptr;
    CanvasCallLog* calls = nullptr;
};

} // namespace kivrana::test
