#pragma once

#include "platform/core/Reflection.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace kivrana {

// Shared assets named by a path under the resources folder, loaded once per path.
namespace Assets {
using Loader = std::function<std::shared_ptr<Asset>(const std::string& path, std::string* error)>;

void RegisterLoader(std::type_index type, const char* typeName, Loader loader);
// Null (with *error) when no loader is registered for the type or the file cannot be loaded.
std::shared_ptr<Asset> Load(std::type_index type, const std::string& path, std::string* error);
void ClearCache();

// The resources folder of the running game.
void SetResourcesDir(std::filesystem::path dir);
const std::filesystem::path& ResourcesDir();
std::filesystem::path ResourcePath(const std::string& relative);
// A text resource by name: "game_configuration" is resources/game_configuration.json.
bool ReadTextResource(const std::string& name, std::string* text, std::string* error);
bool ReadFile(const std::filesystem::path& path, std::string* text);
} // namespace Assets

} // namespace kivrana
