#pragma once

// The game's resources linked into a folder of their own, so that a scene that lives with the tests
// can be put beside the game's scenes.

#include <filesystem>

namespace kivrana::test {

// Links every resource but the scenes into dir and makes its own, empty scenes folder.
inline void LinkResources(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "scenes");
    for (const auto& entry : fs::directory_iterator(KIVRANA_RESOURCES_DIR)) {
        if (entry.path().filename() != "scenes") {
            fs::create_symlink(entry.path(), dir / entry.path().filename());
        }
    }
}

} // namespace kivrana::test
