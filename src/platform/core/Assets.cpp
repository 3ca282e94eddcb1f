#include "platform/core/Assets.h"

#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace kivrana::Assets {
namespace {

struct LoaderEntry {
    std::string typeName;
    Loader loader;
};

struct State {
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::filesystem::path resources = KIVRANA_RESOURCES_DIR;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void RegisterLoader(std::type_index type, const char* typeName, Loader loader) {
    S().loaders[type] = LoaderEntry{typeName, std::move(loader)};
}

std::shared_ptr<Asset> Load(std::type_index type, const std::string& path, std::string* error) {
    State& s = S();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        return it->second;
    }
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        *error = "no loader for this kind of asset";
        return nullptr;
    }
    std::shared_ptr<Asset> asset = loader->second.loader(path, error);
    if (asset) {
        asset->SetPath(path);
        s.cache[key] = asset;
    }
    return asset;
}

void ClearCache() {
    S().cache.clear();
}

void SetResourcesDir(std::filesystem::path dir) {
    S().resources = std::move(dir);
    ClearCache();
}

const std::filesystem::path& ResourcesDir() {
    return S().resources;
}

std::filesystem::path ResourcePath(const std::string& relative) {
    return S().resources / relative;
}

bool ReadFile(const std::filesystem::path& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    *text = ss.str();
    return true;
}

bool ReadTextResource(const std::string& name, std::string* text, std::string* error) {
    std::filesystem::path path = ResourcePath(name + ".json");
    if (!ReadFile(path, text)) {
        *error = "text resource \"" + name + "\": cannot read " + path.string();
        return false;
    }
    return true;
}

} // namespace kivrana::Assets
