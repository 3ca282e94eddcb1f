// The command line: arguments separated by NUL bytes, then the checks of the resources folder and
// the scene name that run before anything is written.

#include "FuzzSupport.h"

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kivrana;
    std::vector<std::string> args = fuzz::Split(data, size, 0);
    if (size == 0) {
        args.clear();
    }
    LaunchOptions options;
    std::string error;
    if (!ParseCommandLine(args, &options, &error)) {
        return 0;
    }
    std::filesystem::path resources;
    if (!FindResources(options, &resources, &error)) {
        return 0;
    }
    Assets::SetResourcesDir(resources);
    std::string file;
    FindSceneFile(options.scene, &file, &error);
    return 0;
}
