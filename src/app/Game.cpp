/*
 * Plays one run of the game, from parsed options to exit status, as a coroutine that gives up
 * control between frames. Play prepares things in dependency order: resources, data folder, lock,
 * settings, preferences, services, then the engine with its modules. The frame loop ends on a quit
 * request, a frame limit or a closed window, and the requested dumps and the last save follow it.
 * The engine lives in an inner block because its hooks and modules use the store and services
 * declared outside, which have to outlive it.
 */
#include "app/Game.h"

#include "app/Modules.h"
#include "app/ScriptedInput.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/render/WindowBoxes.h"
#include "platform/render/WindowModule.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/MailOutbox.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/store/DataDirSync.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SaveNotice.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

namespace kivrana {
namespace {

namespace fs = std::filesystem;

// The run ended with changes its last save could not write.
constexpr int kUnsavedStatus = 3;

// Logs and gives the status in one call, so a failing step can end the run in a single co_return.
int BadInput(const std::string& message) {
    Log::Error(message);
    return 2;
}

// An empty variable counts as unset. XDG_DATA_HOME=/d gives /d/kivrana; without it, HOME=/home/u
// gives /home/u/.local/share/kivrana; with neither, the folder is relative to the working
// directory.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "kivrana").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "kivrana").string();
    }
    return "kivrana-data";
}

// The buffer fits the largest float at three decimals: sign, 39 digits, point, 3 decimals and
// terminator make 45 characters.
std::string Fixed(float v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    // "-0.000" reads as 0.
    std::string s = buf;
    // Text made of nothing but these characters is a zero. -0.0004 at three decimals prints as
    // "-0.000" and loses its sign here, while "-0.001" contains a 1 and keeps it.
    if (s.find_first_not_of("-0.") == std::string::npos) {
        s = std::string(buf + (buf[0] == '-' ? 1 : 0));
    }
    return s;
}

std::string Triple(const Vector3& v, int decimals) {
    return Fixed(v.x, decimals) + "," + Fixed(v.y, decimals) + "," + Fixed(v.z, decimals);
}

// Prints the loaded scene first, skipped when there is none, then the persistent one. Inactive
// objects are listed too, with active=0.
void DumpScene(Engine& engine) {
    const Scene* scenes[] = {engine.LoadedScene(), &engine.PersistentScene()};
    for (const Scene* scene : scenes) {
        if (!scene) {
            continue;
        }
        for (const auto& o : scene->Objects()) {
            const Transform* t = o->GetTransform();
            std::cout << o->Path() << " active=" << (o->ActiveInHierarchy() ? 1 : 0)
                      << " pos=" << Triple(t->Position(), 3) << " euler=" << Triple(t->EulerAngles(), 2)
                      << "\n";
        }
    }
}

// Where an outside driver (xdotool, a browser) must point to reach each element.
void DumpUi(const WindowModule* window) {
    // A headless run has no window size, so the canvas size stands in for it.
    std::cout << WindowBoxLines(window ? window->Size() : Vector2{kCanvasWidth, kCanvasHeight});
}

// Runs at the end of a frame. A name that matches no shown object prints nothing for that frame,
// so a trace can have gaps in its times.
void TraceObjects(Engine& engine, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (GameObject* o = engine.FindShown(name)) {
            std::cout << "trace " << name << " t=" << Fixed(float(engine.GetClock().gameTime), 3)
                      << " pos=" << Triple(o->GetTransform()->Position(), 3) << "\n";
        }
    }
}

} // namespace

bool FindResources(const LaunchOptions& options, std::filesystem::path* resources, std::string* error) {
    *resources =
        options.resourcesDir.empty() ? fs::path(KIVRANA_RESOURCES_DIR) : fs::path(options.resourcesDir);
    std::error_code ec;
    // The error_code form reports a failed check through ec instead of throwing, and the message
    // adds its reason when there is one.
    if (!fs::is_directory(*resources / "scenes", ec)) {
        *error = "--resources " + resources->string() + ": not a resources folder (no scenes/ in it" +
                 (ec ? ": " + ec.message() : "") + ")";
        return false;
    }
    return true;
}

namespace {

// The whole run as one coroutine, its frame loop included; the options are its own copy, as in the
// browser it goes on after its caller has returned.
MainLoop Play(LaunchOptions options) {
    // Help and the component list return before the resources and data folder are looked at, so
    // they work without either.
    if (options.help) {
        std::cout << UsageText();
        co_return 0;
    }
    if (options.listComponents) {
        for (const std::string& name : TypeRegistry::Get().Names()) {
            std::cout << name << "\n";
        }
        co_return 0;
    }

    fs::path resources;
    std::string error;
    if (!FindResources(options, &resources, &error)) {
        co_return BadInput(error);
    }
    Assets::SetResourcesDir(resources);

    fs::path dataDir = options.dataDir.empty() ? fs::path(DefaultDataDir()) : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // ec is tested first so that a failed creation keeps its own reason for the message; calling
    // is_directory would overwrite it.
    if (ec || !fs::is_directory(dataDir, ec)) {
        co_return BadInput("--data-dir " + dataDir.string() + ": cannot create the data directory" +
                           (ec ? " (" + ec.message() + ")" : ""));
    }
    // Taken before the log, settings and preferences in this folder are opened, so a second game
    // stops without touching them. Being declared before the store, the lock is also released
    // after the store is destroyed.
    std::unique_ptr<DataFolderLock> lock = DataFolderLock::Acquire(dataDir, &error);
    if (!lock) {
        co_return BadInput(error);
    }
    Log::OpenFile((dataDir / "kivrana.log").string());

    Settings settings;
    // Unlike the failures around it, unreadable settings do not end the run.
    if (!Settings::Load(dataDir, &settings, &error)) {
        Log::Error(error + "; the game runs on the default settings");
    }
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(dataDir / "prefs.sqlite3", &error);
    if (!store) {
        co_return BadInput(error);
    }
    store->onSaved = PersistDataDir;
    PrefsStore::SetCurrent(store.get());
    // Applied after the stored values are opened and before a scene loads, so the scene already
    // starts with them.
    for (const auto& [key, value] : options.sets) {
        store->Set(key, value);
    }

    std::unique_ptr<ScriptedInput> script;
    if (!options.inputFile.empty()) {
        script = ScriptedInput::Load(options.inputFile, &error);
        if (!script) {
            co_return BadInput(error);
        }
    }

    AppIdentity app = AppIdentity::Desktop();
    JsonlAnalytics analytics(dataDir / "analytics.jsonl");
    PlatformServices platform = PlatformServices::Create(settings, options.headless);
    MailOutbox mail(*platform.mail);
    // Services receives plain pointers to the locals above. They are declared before the engine,
    // so they are still there while its modules shut down.
    Services& services = Services::Current();
    services.analytics = &analytics;
    services.mail = &mail;
    services.settings = &settings;
    services.app = &app;
    services.urlOpener = platform.urlOpener.get();
    services.shareSheet = platform.shareSheet.get();

    Engine::Options engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.resourcesDir = resources.string();
    // The test is for presence, so a seed of 0 counts as given. Otherwise a random one is drawn
    // and runs differ.
    engineOptions.seed = options.seed ? *options.seed : std::random_device{}();
    int status = 0;
    {
        // The block ends the engine and its modules before the store is read for the last time and
        // the services are cleared.
        Engine engine(engineOptions);
        // Save points hand their commits to the store's thread; a scene change waits for them.
        store->WriteInBackground();
        engine.onSceneChange = [&] {
            store->Save();
            store->Flush();
        };

        AddGameModules(engine, options.headless, settings.ads, dataDir);
        engine.AddModule(std::make_unique<SaveNotice>(engine, *store));
        WindowModule* window = nullptr;
        if (!options.headless) {
            WindowOptions windowOptions;
            std::unique_ptr<WindowModule> created = WindowModule::Create(windowOptions, &error);
            if (!created) {
                PrefsStore::SetCurrent(nullptr);
                services = Services{};
                co_return BadInput(error);
            }
            // The engine takes ownership just below, so a plain pointer is kept for the loop and
            // the screenshot. It stays null in a headless run, which the later tests rely on.
            window = created.get();
            // Until the player chooses (TolvanManager applies a kept choice), the renderer's own.
            engine.SetQualityLevel(window->DefaultQuality());
            engine.AddModule(std::move(created));
        }
        if (script) {
            script->focusedText = [] { return CanvasModule::FocusedTextReceiver(); };
            script->Attach(engine);
        }
        if (!options.traces.empty()) {
            engine.onEndOfFrame = [&] { TraceObjects(engine, options.traces); };
        }

        // A scene that fails to load skips the loop and the dumps, but the save after them still
        // runs.
        if (!engine.LoadSceneNow(options.scene, &error)) {
            status = BadInput(error);
        } else {
            using WallClock = std::chrono::steady_clock;
            // Started after the scene has loaded, so the first frame's dt does not include the
            // loading time.
            auto last = WallClock::now();
            long long frames = 0;
            // The limit is checked before a frame: 3 runs frames 0, 1 and 2, 0 runs none, and no
            // limit leaves the ending to the quit request or the window.
            while (!engine.QuitRequested() && !(options.frames && frames >= *options.frames)) {
                auto now = WallClock::now();
                float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                engine.Frame(dt);
                ++frames;
                if (window && window->CloseRequested()) {
                    break;
                }
                // Control is given up here with this frame's start time and the wanted rate, which
                // is 0 without a window. The time spent waiting becomes part of the next dt.
                co_await LoopFrame{now, window ? engine.TargetFrameRate() : 0};
            }
            // A failure reported during the frames, as ScriptedInput does through engine.Fail,
            // becomes status 2. The screenshot and dumps below still follow, showing the state at
            // the failure.
            if (!engine.FailureMessage().empty()) {
                status = BadInput(engine.FailureMessage());
            }
            if (!options.screenshot.empty()) {
                if (!window) {
                    Log::Warning("--screenshot needs a window; nothing written in a headless run");
                } else if (!window->SaveScreenshot(options.screenshot, &error)) {
                    status = BadInput(error);
                }
            }
            if (options.dumpScene) {
                DumpScene(engine);
            }
            if (options.dumpUi) {
                DumpUi(window);
            }
        }
        // Save hands over the remaining changes and Flush waits for them, so SaveFailure below can
        // speak for this last save.
        store->Save();
        store->Flush();
    }
    if (!store->SaveFailure().empty()) {
        Log::Error(std::string(SaveNotice::kHeadline) + " at the end of this run: " + store->SaveFailure());
        // An earlier failure keeps its status: 2 stays 2, and just a 0 becomes 3.
        status = status ? status : kUnsavedStatus;
    }
    if (options.dumpPrefs) {
        for (const auto& [key, value] : store->All()) {
            std::cout << key << "=" << value << "\n";
        }
    }
    std::cout.flush();
    // Both refer to objects that end with this coroutine, so they are cleared before it returns.
    PrefsStore::SetCurrent(nullptr);
    services = Services{};
    co_return status;
}

} // namespace

int RunGame(const LaunchOptions& options) {
    return Play(options).Run();
}

} // namespace kivrana
