// The scene and template loader. The input is a scene file, a template file ("T") and a file to
// include ("levels/I.json"), separated by NUL bytes; the real materials and sounds are there too.

#include "FuzzSupport.h"

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/store/PrefsStore.h"

namespace {

const std::filesystem::path& Resources() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = kivrana::fuzz::ScratchDir() / "resources";
        std::filesystem::create_directories(d / "scenes");
        for (const char* shared : {"materials", "sounds"}) {
            std::filesystem::create_directory_symlink(std::filesystem::path(KIVRANA_RESOURCES_DIR) / shared,
                                                      d / shared);
        }
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kivrana;
    static const bool quiet = [] {
        Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    std::vector<std::string> files = fuzz::Split(data, size, 3);
    fuzz::WriteFile(Resources() / "scenes/F.json", files[0]);
    fuzz::WriteFile(Resources() / "prefabs/T.json", files[1]);
    fuzz::WriteFile(Resources() / "levels/I.json", files[2]);
    Assets::SetResourcesDir(Resources());

    auto store = PrefsStore::InMemory();
    PrefsStore::SetCurrent(store.get());
    {
        Engine::Options options;
        options.resourcesDir = Resources().string();
        Engine engine(options);
        std::string error;
        {
            Scene scene("F", Scene::Kind::Loaded);
            LoadSceneFile(engine, "F", scene, &error);
        }
        // The template on its own, then once more from the cache (or after its failure).
        for (int i = 0; i < 2; ++i) {
            if (GameObject* t = engine.Prefabs().Get("T", &error)) {
                Scene copies("copies", Scene::Kind::Loaded);
                engine.CloneInto(t, copies, nullptr, nullptr);
            }
        }
    }
    PrefsStore::SetCurrent(nullptr);
    return 0;
}
