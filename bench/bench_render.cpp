// Frame times on the software renderer under a private Xvfb at 1280 x 720: an empty frame (clear
// and present), 500 lit objects with the sun's shadows, a canvas of 200 elements and 50 texts, the
// menu and each line's level 1 start view; plus the main-thread CPU the canvas costs per frame.
// Each reports the median and the 99th percentile of its frames in milliseconds, the median CPU of
// a frame on all threads and the median and 99th percentile of the main thread's CPU. The menu and
// the levels also report their median over the empty frame of the same quality in this run.

#include "../tests/platform/render/XvfbDisplay.h"
#include "app/Modules.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasView.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/WindowModule.h"
#include "platform/services/Settings.h"
#include "platform/store/PrefsStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <epoxy/gl.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Median and 99th percentile as "<prefix>median_ms" and "<prefix>p99_ms"; returns the median.
double Report(benchmark::State& state, std::vector<double> frames, const std::string& prefix = "") {
    if (frames.empty()) {
        return 0;
    }
    std::sort(frames.begin(), frames.end());
    state.counters[prefix + "median_ms"] = frames[frames.size() / 2];
    state.counters[prefix + "p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    return frames[frames.size() / 2];
}

// The empty frame's median of this run by quality level, for the ratios of the scenes after it.
std::map<int, double>& EmptyFrames() {
    static std::map<int, double> medians;
    return medians;
}

double CpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The median CPU a frame took on all threads: the software rasterizer's work, which says more than
// the frame time when other programs share the machine.
void ReportCpu(benchmark::State& state, std::vector<double> frames) {
    std::sort(frames.begin(), frames.end());
    state.counters["cpu_ms"] = frames.empty() ? 0.0 : frames[frames.size() / 2];
}

// One Xvfb, store and engine with a window per benchmark.
class Stage {
public:
    explicit Stage(benchmark::State& state, int quality) : store_(PrefsStore::InMemory()) {
        PrefsStore::SetCurrent(store_.get());
        if (!display_.Ok()) {
            state.SkipWithError("Xvfb did not start");
            return;
        }
        Engine::Options options;
        options.headless = false;
        engine_ = std::make_unique<Engine>(options);
        engine_->SetQualityLevel(quality);
        std::string error;
        auto window = WindowModule::Create(WindowOptions{}, &error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine_->AddModule(std::move(window));
        GameObject* cam = engine_->CreateObject("Camera");
        cam->GetTransform()->SetPosition({0, 12, -30});
        cam->GetTransform()->LookAt({0, 0, 5});
        camera_ = cam->AddComponent<Camera>();
    }
    ~Stage() {
        engine_.reset();
        PrefsStore::SetCurrent(nullptr);
    }
    bool Ok() const { return engine_ && camera_; }
    Engine& engine() { return *engine_; }
    Camera& camera() { return *camera_; }

    // The game's modules and one of its scenes in place of the stage's own camera.
    bool LoadGameScene(benchmark::State& state, const std::string& scene) {
        Assets::SetResourcesDir(KIVRANA_RESOURCES_DIR);
        AddGameModules(*engine_, true, AdsSettings{});
        camera_->SetEnabled(false);
        std::string error;
        if (!engine_->LoadSceneNow(scene, &error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }

    // Returns the median frame time.
    double Run(benchmark::State& state, int settleFrames = 5) {
        for (int i = 0; i < settleFrames; ++i) {
            engine_->Frame(1.0f / 60.0f);
        }
        std::vector<double> frames, cpu, mainThread;
        for (auto _ : state) {
            auto start = Clock::now();
            double cpuStart = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
            double threadStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
            engine_->Frame(1.0f / 60.0f);
            frames.push_back(Milliseconds(Clock::now() - start));
            cpu.push_back(CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
            mainThread.push_back(CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
        }
        double median = Report(state, std::move(frames));
        ReportCpu(state, std::move(cpu));
        Report(state, std::move(mainThread), "main_cpu_");
        return median;
    }
    // Runs and reports the median over the empty frame of the same quality, when measured before.
    void RunAgainstEmpty(benchmark::State& state, int quality, int settleFrames) {
        double median = Run(state, settleFrames);
        if (auto it = EmptyFrames().find(quality); it != EmptyFrames().end() && it->second > 0) {
            state.counters["x_empty"] = median / it->second;
        }
    }

private:
    test::XvfbDisplay display_;
    std::unique_ptr<PrefsStore> store_;
    std::unique_ptr<Engine> engine_;
    Camera* camera_ = nullptr;
};

void BuildObjects(Engine& engine, int count) {
    auto ground = engine.CreateObject("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = MeshShape::Plane;
    ground->size = {200, 1, 200};
    ground->SetSharedMaterial(0, std::make_shared<Material>(Color::FromBytes(150, 135, 110)));
    GameObject* sun = engine.CreateObject("Sun");
    sun->GetTransform()->SetEulerAngles({45, 30, 0});
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->shadows = LightShadows::Soft;
    const MeshShape shapes[3] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Capsule};
    const Color colors[4] = {Color::FromBytes(245, 190, 30), Color::FromBytes(235, 120, 25),
                             Color::FromBytes(120, 125, 130), Color::FromBytes(150, 105, 60)};
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.CreateObject("Object");
        o->GetTransform()->SetPosition({float(i % 25) * 2.0f - 24.0f, 0.75f, float(i / 25) * 2.0f - 5.0f});
        o->GetTransform()->SetEulerAngles({0, float(i * 17 % 360), 0});
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = shapes[i % 3];
        r->size = {1.2f, 1.5f, 1.2f};
        r->SetSharedMaterial(0, std::make_shared<Material>(colors[i % 4]));
    }
}

void BuildCanvas(Engine& engine, int elements, int texts) {
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < elements; ++i) {
        GameObject* o = engine.CreateObject("Element", canvas->GetTransform());
        o->GetTransform()->SetPosition({40.0f + float(i % 20) * 62.0f, 40.0f + float(i / 20) * 64.0f, 0});
        auto* rect = o->AddComponent<RectTransform>();
        rect->width = 56;
        rect->height = 56;
        auto* image = o->AddComponent<Image>();
        image->shape =
            i % 3 == 0 ? ImageShape::Rounded : (i % 3 == 1 ? ImageShape::Circle : ImageShape::Rect);
        image->color = Color(0.08f, 0.10f, 0.12f, 0.75f);
        if (i < texts) {
            auto* text = engine.CreateObject("Label", o->GetTransform())->AddComponent<Text>();
            text->text = "Boom ▲ " + std::to_string(i);
            text->fontSize = 18;
        }
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    int quality = int(state.range(0));
    Stage stage(state, quality);
    if (!stage.Ok()) {
        return;
    }
    stage.camera().clearFlags = CameraClearFlags::SolidColor;
    EmptyFrames()[quality] = stage.Run(state);
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_LitObjectsWithShadows(benchmark::State& state) {
    Stage stage(state, int(state.range(0)));
    if (!stage.Ok()) {
        return;
    }
    BuildObjects(stage.engine(), 500);
    stage.Run(state);
}
BENCHMARK(BM_LitObjectsWithShadows)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_CanvasFrame(benchmark::State& state) {
    Stage stage(state, 3);
    if (!stage.Ok()) {
        return;
    }
    stage.camera().clearFlags = CameraClearFlags::SolidColor;
    BuildCanvas(stage.engine(), 200, 50);
    stage.Run(state);
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// The menu as it opens, its machine cards and all.
void BM_MenuFrame(benchmark::State& state) {
    int quality = int(state.range(0));
    Stage stage(state, quality);
    if (!stage.Ok() || !stage.LoadGameScene(state, "Menu")) {
        return;
    }
    stage.RunAgainstEmpty(state, quality, 30);
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(200);

// Level 1 of each line (0 crane, 1 excavator, 2 forklift, 3 demolition shear) at its start view:
// the "Levels" scene with the line's level key set, the machine at rest before the player's first
// touch.
void BM_LevelStartView(benchmark::State& state) {
    static const char* const kKeys[] = {"CraneLevelAc", "ExcavatorLevelAc", "ForkliftLevelAc",
                                        "DemolitionShearLevelAc"};
    int quality = int(state.range(1));
    Stage stage(state, quality);
    if (!stage.Ok()) {
        return;
    }
    PrefsStore::Current().Set(kKeys[state.range(0)], 1);
    if (!stage.LoadGameScene(state, "Levels")) {
        return;
    }
    stage.RunAgainstEmpty(state, quality, 60);
}
BENCHMARK(BM_LevelStartView)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 2, 3}})
    ->ArgNames({"line", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

// The canvas part of a frame: its draw list, the batch and the GL submission on the main thread
// (main_cpu_*), and until the software rasterizer has drawn it all (median_ms, p99_ms).
void BM_CanvasMainThreadCpu(benchmark::State& state) {
    Stage stage(state, 3);
    if (!stage.Ok()) {
        return;
    }
    BuildCanvas(stage.engine(), 200, 50);
    stage.engine().Frame(1.0f / 60.0f);
    std::string error;
    auto ui = UiRenderer::Create("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error);
    if (!ui) {
        state.SkipWithError(error.c_str());
        return;
    }
    CanvasDrawList list;
    CanvasView view = CanvasView::Fit(1280, 720);
    std::vector<double> mainThread, drawn;
    glFinish();
    for (auto _ : state) {
        auto wallStart = Clock::now();
        double start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        BuildCanvasDrawList(list);
        ui->Begin(1280, 720);
        PaintCanvas(list, view, *ui);
        ui->End();
        mainThread.push_back(CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - start);
        glFinish();
        drawn.push_back(Milliseconds(Clock::now() - wallStart));
    }
    state.counters["items"] = double(list.items.size());
    Report(state, std::move(mainThread), "main_cpu_");
    Report(state, std::move(drawn));
}
BENCHMARK(BM_CanvasMainThreadCpu)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
} // namespace kivrana

BENCHMARK_MAIN();
