/*
 * Loads materials for the asset system, either from a JSON file or straight from a colour written
 * as the path, and implements the named keyword and colour access. The loader is registered during
 * static initialisation; LoadMaterial then sends a path to ParseHex or to Material::FromJson.
 * Parsing is strict: the first bad or unknown member ends it with an error that starts with the
 * member's path.
 */
#include "platform/render/Material.h"

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>

namespace kivrana {
namespace {

using json = nlohmann::json;

bool ParseHex(std::string_view s, Color* out) {
    // The cast matters because isxdigit is undefined for a negative char.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c));
        })) {
        return false;
    }
    // The digits were checked above, so stoi cannot throw here; in "#96c8e680", byte(7) reads "80"
    // as 128, the alpha.
    auto byte = [&](size_t i) { return std::stoi(std::string(s.substr(i, 2)), nullptr, 16); };
    *out = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    return true;
}

bool ParseColor(const json& v, Color* out) {
    if (v.is_string()) {
        return ParseHex(v.get<std::string>(), out);
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        return false;
    }
    // Alpha starts at 1, so an array of three numbers gives an opaque colour.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        std::optional<float> f = JsonText::Float(v[i]);
        if (!f) {
            return false;
        }
        c[i] = *f;
    }
    *out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::shared_ptr<Asset> LoadMaterial(const std::string& path, std::string* error) {
    auto material = std::make_shared<Material>();
    // A path starting with # is the colour itself and reads no file. Just the base colour is set;
    // everything else keeps its default.
    if (path.starts_with("#")) {
        if (!ParseHex(path, &material->color)) {
            *error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            return nullptr;
        }
        return material;
    }
    std::string text;
    if (!Assets::ReadResource(path, kMaxTextFileBytes, &text, error)) {
        return nullptr;
    }
    if (!Material::FromJson(text, material.get(), error)) {
        return nullptr;
    }
    return material;
}

// The initialiser runs for its side effect, the registration; the constant exists only to trigger
// it.
[[maybe_unused]] const bool kRegistered = [] {
    Assets::RegisterLoader(typeid(Material), "Material", &LoadMaterial);
    return true;
}();

} // namespace

// Keywords other than "_EMISSION" are ignored without a message.
void Material::EnableKeyword(std::string_view keyword) {
    if (keyword == "_EMISSION") {
        emission_ = true;
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    if (keyword == "_EMISSION") {
        emission_ = false;
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keyword == "_EMISSION" && emission_;
}

void Material::SetColor(std::string_view name, const Color& c) {
    if (name == "_EmissionColor") {
        emissionColor = c;
    } else if (name == "_Color") {
        color = c;
    } else {
        Log::Warning("Material: no colour named \"" + std::string(name) + "\"");
    }
}

// Any name but "_EmissionColor" returns the base colour, without the warning that SetColor logs.
Color Material::GetColor(std::string_view name) const {
    return name == "_EmissionColor" ? emissionColor : color;
}

// Members are written to the output as they are read, so after a failure it may be partly changed.
// LoadMaterial discards its material in that case.
bool Material::FromJson(const std::string& text, Material* out, std::string* error) {
    json doc;
    if (!JsonText::Parse(text, &doc, error)) {
        return false;
    }
    if (!doc.is_object()) {
        *error = "malformed material (expected a JSON object)";
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "color" || it.key() == "emission_color") {
            Color c;
            if (!ParseColor(*it, &c)) {
                *error = "/" + it.key() + ": expected a colour [r, g, b, a] in 0..1 or \"#rrggbb\"";
                return false;
            }
            (it.key() == "color" ? out->color : out->emissionColor) = c;
        } else if (it.key() == "emission") {
            if (!it->is_boolean()) {
                *error = "/emission: expected true or false";
                return false;
            }
            out->emission_ = it->get<bool>();
        } else if (it.key() == "texture") {
            // A value that is not a string and a name that is not known both end up as an empty
            // optional, so one check reports both.
            out->texture = it->is_string() ? SurfaceTextureNamed(it->get<std::string>()) : std::nullopt;
            if (!out->texture) {
                *error =
                    "/texture: expected one of \"dirt\", \"grass\", \"asphalt\", \"road\", \"concrete\", "
                    "\"wood\", \"corrugated\"";
                return false;
            }
        } else if (it.key() == "texture_scale") {
            if (!it->is_number() || it->get<float>() <= 0) {
                *error = "/texture_scale: expected metres above 0";
                return false;
            }
            out->textureScale = it->get<float>();
        } else if (it.key() == "specular" || it.key() == "glossiness" || it.key() == "metallic") {
            // The three shine values share one range check, bounds included; the chained choice
            // below picks the field to write.
            if (!it->is_number() || it->get<float>() < 0 || it->get<float>() > 1) {
                *error = "/" + it.key() + ": expected a number from 0 to 1";
                return false;
            }
            (it.key() == "specular"     ? out->specular
             : it.key() == "glossiness" ? out->glossiness
                                        : out->metallic) = it->get<float>();
        } else {
            // The key comes from the file, so it goes through JsonText::Token before it is put in
            // the message.
            std::string name = JsonText::Token(it.key());
            *error = "/" + name + ": unknown member \"" + name + "\"";
            return false;
        }
    }
    // Without its own emission colour a material glows in its base colour. This waits until the
    // loop is done, when the base colour is final, and replaces whatever emission colour the
    // output held.
    if (!doc.contains("emission_color")) {
        out->emissionColor = out->color;
    }
    return true;
}

} // namespace kivrana
