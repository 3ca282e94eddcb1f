/*
 * Loads assets through a loader registered per type and remembers the outcome, and resolves and
 * reads files by their path under the resources folder. One shared state holds the loaders, the
 * loaded assets, the failures and the folder. Load answers from the assets first, then from the
 * failures, and runs a loader when neither has the key.
 */
#include "platform/core/Assets.h"

#include "platform/core/RegularFile.h"

#include <map>
#include <unordered_map>

namespace kivrana::Assets {
namespace {

struct LoaderEntry {
    std::string typeName;
    Loader loader;
};

using Key = std::pair<std::type_index, std::string>;

struct State {
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    // The type is part of the key, so one path loaded as two types makes two entries.
    std::map<Key, std::shared_ptr<Asset>> cache;
    std::map<Key, std::string> failures;
    std::filesystem::path resources = KIVRANA_RESOURCES_DIR;
};

State& S() {
    // Built on first use, so a loader can be registered from another file's static initialiser
    // whatever the order.
    static State state;
    return state;
}

} // namespace

void RegisterLoader(std::type_index type, const char* typeName, Loader loader) {
    S().loaders[type] = LoaderEntry{typeName, std::move(loader)};
}

std::shared_ptr<Asset> Load(std::type_index type, const std::string& path, std::string* error,
                            bool* firstFailure) {
    State& s = S();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        return it->second;
    }
    if (firstFailure) {
        *firstFailure = false;
    }
    if (auto it = s.failures.find(key); it != s.failures.end()) {
        *error = it->second;
        return nullptr;
    }
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        *error = "no loader for this kind of asset";
        // Not recorded as a failure, so the same path can still load once a loader is registered.
        return nullptr;
    }
    std::shared_ptr<Asset> asset = loader->second.loader(path, error);
    if (!asset) {
        // error must not be null: its text is stored here and given again to later callers.
        s.failures[key] = *error;
        if (firstFailure) {
            *firstFailure = true;
        }
        return nullptr;
    }
    asset->SetPath(path);
    s.cache[key] = asset;
    return asset;
}

// Assets held elsewhere live on through their shared_ptr, and the next Load makes a new object.
// Forgetting the failures lets a failed path be tried again.
void ClearCache() {
    S().cache.clear();
    S().failures.clear();
}

void SetResourcesDir(std::filesystem::path dir) {
    S().resources = std::move(dir);
    ClearCache();
}

const std::filesystem::path& ResourcesDir() {
    return S().resources;
}

bool ResourcePath(const std::string& relative, std::filesystem::path* file, std::string* error) {
    std::filesystem::path p(relative);
    // On Windows a path such as "C:a" is relative yet has a root name, and joining it could drop
    // the resources folder.
    bool inside = !relative.empty() && relative.find('\0') == std::string::npos && p.is_relative() &&
                  !p.has_root_name();
    for (const auto& part : p) {
        // A ".." is refused wherever it stands, so "a/../b" fails too.
        inside = inside && part != "..";
    }
    if (!inside) {
        *error = "not a path inside the resources folder";
        return false;
    }
    *file = S().resources / p;
    return true;
}

bool ReadResource(const std::string& relative, std::size_t maxBytes, std::string* text, std::string* error) {
    std::filesystem::path file;
    if (!ResourcePath(relative, &file, error)) {
        return false;
    }
    std::string reason;
    if (!ReadRegularFile(file, maxBytes, text, &reason)) {
        *error = "cannot read " + file.string() + ": " + reason;
        return false;
    }
    return true;
}

bool ReadTextResource(const std::string& name, std::string* text, std::string* error) {
    if (!ReadResource(name + ".json", kMaxTextFileBytes, text, error)) {
        *error = "text resource \"" + name + "\": " + *error;
        return false;
    }
    return true;
}

} // namespace kivrana::Assets
