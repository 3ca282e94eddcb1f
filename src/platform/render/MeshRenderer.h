#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace kivrana {

// Draws a procedural mesh with one material per slot (submesh). Slots beyond the list use the last
// material; a renderer without materials draws light grey.
class MeshRenderer final : public Component {
public:
    ~MeshRenderer() override;

    MeshShape mesh = MeshShape::Box;
    Vector3 size = Vector3::One(); // metres along local X, Y, Z
    int32_t segments = 16;         // facets around round shapes
    Vector3 center;                // the mesh's centre in the object's local space
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    // This renderer's own copy of the slot's material, made on the first call; other renderers that
    // share the original are not affected by changes to it.
    Material* GetMaterialInstance(int slot);
    Material* GetMaterial() { return GetMaterialInstance(0); }
    Material* GetSharedMaterial(int slot) const;
    // Puts a shared material into a slot (the list grows as needed); the slot's instance is dropped.
    void SetSharedMaterial(int slot, std::shared_ptr<Material> material);
    int MaterialCount() const { return int(materials.size()); }
    // The material submesh `slot` draws with.
    const Material& DrawMaterial(int slot) const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<bool> instanced_;
};

} // namespace kivrana
