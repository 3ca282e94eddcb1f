#include "app/Game.h"

#include "app/Modules.h"
#include "app/ScriptedInput.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/CanvasView.h"
#include "platform/render/WindowModule.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppIdentity.h"
#include "platform/services/MailClient.h"
#include "platform/services/MailOutbox.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/PrefsStore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

namespace kivrana {
namespace {

namespace fs = std::filesystem;

int BadInput(const std::string& message) {
    Log::Error(message);
    return 2;
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return (fs::path(xdg) / "kivrana").string();
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "kivrana").string();
    }
    return "kivrana-data";
}

std::string Fixed(float v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, double(v));
    // "-0.000" reads as 0.
    std::string s = buf;
    if (s.find_first_not_of("-0.") == std::string::npos) {
        s = std::string(buf + (buf[0] == '-' ? 1 : 0));
    }
    return s;
}

std::string Triple(const Vector3& v, int decimals) {
    return Fixed(v.x, decimals) + "," + Fixed(v.y, decimals) + "," + Fixed(v.z, decimals);
}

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
    Vector2 size = window ? window->Size() : Vector2{kCanvasWidth, kCanvasHeight};
    CanvasView view = CanvasView::Fit(size.x, size.y);
    for (const ElementBox& box : CanvasModule::TapTargets()) {
        Vector2 lo = view.ToPixels(box.min), hi = view.ToPixels(box.max);
        std::cout << box.object->Name() << " x=" << Fixed(lo.x, 0) << " y=" << Fixed(size.y - hi.y, 0)
                  << " w=" << Fixed(hi.x - lo.x, 0) << " h=" << Fixed(hi.y - lo.y, 0) << "\n";
    }
}

void TraceObjects(Engine& engine, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (GameObject* o = engine.FindShown(name)) {
            std::cout << "trace " << name << " t=" << Fixed(float(engine.GetClock().gameTime), 3)
                      << " pos=" << Triple(o->GetTransform()->Position(), 3) << "\n";
        }
    }
}

} // namespace

int RunGame(const LaunchOptions& options) {
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.listComponents) {
        for (const std::string& name : TypeRegistry::Get().Names()) {
            std::cout << name << "\n";
        }
        return 0;
    }

    fs::path resources =
        options.resourcesDir.empty() ? fs::path(KIVRANA_RESOURCES_DIR) : fs::path(options.resourcesDir);
    if (!fs::is_directory(resources / "scenes")) {
        return BadInput("--resources " + resources.string() + ": not a resources folder (no scenes/ in it)");
    }
    Assets::SetResourcesDir(resources);

    fs::path dataDir = options.dataDir.empty() ? fs::path(DefaultDataDir()) : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        return BadInput("--data-dir " + dataDir.string() + ": cannot create the data directory" +
                        (ec ? " (" + ec.message() + ")" : ""));
    }
    Log::OpenFile((dataDir / "kivrana.log").string());

    Settings settings;
    std::string error;
    if (!Settings::Load(dataDir, &settings, &error)) {
        return BadInput(error);
    }
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(dataDir / "prefs.sqlite3", &error);
    if (!store) {
        return BadInput(error);
    }
    PrefsStore::SetCurrent(store.get());
    for (const auto& [key, value] : options.sets) {
        store->Set(key, value);
    }

    std::unique_ptr<ScriptedInput> script;
    if (!options.inputFile.empty()) {
        script = ScriptedInput::Load(options.inputFile, &error);
        if (!script) {
            return BadInput(error);
        }
    }

    AppIdentity app = AppIdentity::Desktop();
    JsonlAnalytics analytics(dataDir / "analytics.jsonl");
    SmtpMailClient mailClient(settings.mail);
    MailOutbox mail(mailClient);
    LoggingUrlOpener loggingUrls;
    SdlUrlOpener sdlUrls;
    ClipboardShareSheet share;
    Services& services = Services::Current();
    services.analytics = &analytics;
    services.mail = &mail;
    services.settings = &settings;
    services.app = &app;
    services.urlOpener = options.headless ? static_cast<IUrlOpener*>(&loggingUrls) : &sdlUrls;
    services.shareSheet = &share;

    Engine::Options engineOptions;
    engineOptions.headless = options.headless;
    engineOptions.resourcesDir = resources.string();
    engineOptions.seed = options.seed ? *options.seed : std::random_device{}();
    int status = 0;
    {
        Engine engine(engineOptions);
        engine.onSceneChange = [&] { store->Save(); };

        AddGameModules(engine, options.headless, settings.ads);
        WindowModule* window = nullptr;
        if (!options.headless) {
            WindowOptions windowOptions;
            std::unique_ptr<WindowModule> created = WindowModule::Create(windowOptions, &error);
            if (!created) {
                PrefsStore::SetCurrent(nullptr);
                services = Services{};
                return BadInput(error);
            }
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

        if (!engine.LoadSceneNow(options.scene, &error)) {
            status = BadInput(error);
        } else {
            using WallClock = std::chrono::steady_clock;
            auto last = WallClock::now();
            long long frames = 0;
            while (!engine.QuitRequested() && !(options.frames && frames >= *options.frames)) {
                auto now = WallClock::now();
                float dt = std::chrono::duration<float>(now - last).count();
                last = now;
                engine.Frame(dt);
                ++frames;
                if (window && window->CloseRequested()) {
                    break;
                }
                if (window && engine.TargetFrameRate() > 0) {
                    auto budget = std::chrono::duration<double>(1.0 / engine.TargetFrameRate());
                    std::this_thread::sleep_until(now +
                                                  std::chrono::duration_cast<WallClock::duration>(budget));
                }
            }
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
        store->Save();
    }
    if (options.dumpPrefs) {
        for (const auto& [key, value] : store->All()) {
            std::cout << key << "=" << value << "\n";
        }
    }
    std::cout.flush();
    PrefsStore::SetCurrent(nullptr);
    services = Services{};
    return status;
}

} // namespace kivrana
