#pragma once

#include "platform/core/Reflection.h"

#include <cstddef>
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
// Null (with *error) when no loader is registered for the type or the file cannot be loaded. A
// path that failed once fails again at once with the same error; *firstFailure tells which call
// was the first, so that a bad file is reported once however many fields name it.
std::shared_ptr<Asset> Load(std::type_index type, const std::string& path, std::string* error,
                            bool* firstFailure = nullptr);
void ClearCache();

// The resources folder of the running game.
void SetResourcesDir(std::filesystem::path dir);
const std::filesystem::path& ResourcesDir();
// The file of a resource path. Only relative paths that stay inside the resources folder are
// resources: an absolute path or a ".." part is refused with *error.
bool ResourcePath(const std::string& relative, std::filesystem::path* file, std::string* error);
// Reads the regular file of a resource path (at most maxBytes); false with *error ("cannot read
// /full/path: is a directory").
bool ReadResource(const std::string& relative, std::size_t maxBytes, std::string* text, std::string* error);
// A text resource by name: "game_configuration" is resources/game_configuration.json.
bool ReadTextResource(const std::string& name, std::string* text, std::string* error);
} // namespace Assets

} // namespace kivrana
