#pragma once

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/render/TextureGenerator.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kivrana {

// A surface: base colour (alpha below 1 draws blended), an emission switch, an optional texture
// and how it shines. Scene files name one by path ("materials/steel.json") or by colour
// ("#f5be1e", "#96c8e680"). Shared between every renderer that names it until a renderer asks for
// its own instance.
class Material final : public Asset {
public:
    Material() = default;
    explicit Material(Color c) : color(c) {}

    Color color = Color::White();
    // Added on top of the lit colour while "_EMISSION" is on.
    Color emissionColor = Color::Black();
    // Laid over the surface, tinted so that its mean is `color`; one tile covers textureScale metres.
    std::optional<SurfaceTexture> texture;
    float textureScale = 4.0f;
    float specular = 0.08f;  // 0..1: how bright the sun's highlight and the grazing reflection are
    float glossiness = 0.3f; // 0..1: from a broad sheen to a sharp highlight
    float metallic = 0.0f;   // 0..1: mirrors its surroundings in its own colour instead of scattering

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    bool EmissionEnabled() const { return emission_; }

    // Named colours: "_Color" and "_EmissionColor".
    void SetColor(std::string_view name, const Color& c);
    Color GetColor(std::string_view name) const;

    bool Transparent() const { return color.a < 0.999f; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // Parses a material file's text; false with *error.
    static bool FromJson(const std::string& text, Material* out, std::string* error);

private:
    bool emission_ = false;
};

} // namespace kivrana
