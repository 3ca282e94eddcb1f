// The --input script parser, and a short run of what it accepts against a screen with a button,
// a hold button and an input field.

#include "app/ScriptedInput.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/HoldButton.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefsStore.h"

#include <memory>
#include <string>

namespace {

using namespace kivrana;

// Makes a 200 by 80 element with an image but no control; the caller adds the control to the
// returned object.
GameObject* Element(Engine& engine, const char* name, Transform* parent, Vector3 at) {
    GameObject* o = engine.CreateObject(name, parent);
    o->GetTransform()->SetPosition(at);
    auto* rect = o->AddComponent<RectTransform>();
    rect->width = 200;
    rect->height = 80;
    o->AddComponent<Image>();
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    std::string error;
    std::unique_ptr<ScriptedInput> script =
        ScriptedInput::FromText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", &error);
    // A rejected script ends the run here, before the cost of building an engine.
    if (!script) {
        return 0;
    }
    auto store = PrefsStore::InMemory();
    // The store is made current before the engine exists and unset only after the inner scope has
    // destroyed it, so engine code never runs with a dangling current store.
    PrefsStore::SetCurrent(store.get());
    {
        Engine engine(Engine::Options{});
        engine.AddModule(std::make_unique<CanvasModule>());
        GameObject* canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // The three elements lie 340 and 260 apart in x, more than their width of 200, so they do
        // not overlap and a pointer position can hit only one of them.
        Element(engine, "Play", canvas->GetTransform(), {300, 300, 0})->AddComponent<Button>();
        Element(engine, "Boom", canvas->GetTransform(), {640, 300, 0})->AddComponent<HoldButton>();
        Element(engine, "Mail", canvas->GetTransform(), {900, 300, 0})->AddComponent<InputField>();
        script->focusedText = [] { return CanvasModule::FocusedTextReceiver(); };
        script->Attach(engine);
        // The cap of 30 frames bounds the time spent on one input, however long its script is; a
        // quit request ends it sooner.
        for (int frame = 0; frame < 30 && !engine.QuitRequested(); ++frame) {
            engine.Frame();
        }
    }
    PrefsStore::SetCurrent(nullptr);
    return 0;
}
