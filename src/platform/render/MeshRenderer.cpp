/*
 * Registers the component's fields, lists the renderer in the render world while it is enabled,
 * and hands out its materials by slot. The instanced_ flags run parallel to the material list and
 * tell which slots hold this renderer's own copy. Choosing a material to draw with changes
 * neither.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/render/RenderWorld.h"

namespace kivrana {

KIVRANA_COMPONENT(MeshRenderer) {
    // The numbers are the enumerators' positions in MeshShape, so both lists must change together.
    type.Enum<MeshShape>({{"Box", 0},
                          {"Cylinder", 1},
                          {"Sphere", 2},
                          {"Capsule", 3},
                          {"Plane", 4},
                          {"Wheel", 5},
                          {"Cabin", 6},
                          {"TrafficLight", 7},
                          {"Cone", 8},
                          {"Prism", 9},
                          {"BevelBox", 10},
                          {"Tyre", 11},
                          {"Stripes", 12},
                          {"Conifer", 13},
                          {"Broadleaf", 14}});
    KV_FIELD(mesh);
    KV_FIELD(size).Min(0);
    KV_FIELD(segments).Min(3).Max(64);
    KV_FIELD(center);
    KV_FIELD(materials);
    KV_FIELD(castShadows);
    KV_FIELD(receiveShadows);
}

MeshRenderer::~MeshRenderer() {
    RenderWorld::Leave(RenderWorld::Get().meshes, this);
}

void MeshRenderer::OnEnabled() {
    RenderWorld::Join(RenderWorld::Get().meshes, this);
}

void MeshRenderer::OnDisabled() {
    RenderWorld::Leave(RenderWorld::Get().meshes, this);
}

Material* MeshRenderer::GetMaterialInstance(int slot) {
    if (slot < 0) {
        return nullptr;
    }
    if (size_t(slot) >= materials.size()) {
        materials.resize(size_t(slot) + 1);
    }
    // The list is public and may have changed length since the last call, so the flags are matched
    // to it before one is read.
    instanced_.resize(materials.size(), false);
    auto& m = materials[size_t(slot)];
    if (!instanced_[size_t(slot)]) {
        // An empty slot gets a new default material instead of a clone. The slot keeps ownership;
        // callers get a plain pointer.
        m = m ? m->Clone() : std::make_shared<Material>();
        instanced_[size_t(slot)] = true;
    }
    return m.get();
}

Material* MeshRenderer::GetSharedMaterial(int slot) const {
    return slot >= 0 && size_t(slot) < materials.size() ? materials[size_t(slot)].get() : nullptr;
}

void MeshRenderer::SetSharedMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0) {
        return;
    }
    if (size_t(slot) >= materials.size()) {
        materials.resize(size_t(slot) + 1);
    }
    instanced_.resize(materials.size(), false);
    materials[size_t(slot)] = std::move(material);
    instanced_[size_t(slot)] = false;
}

const Material& MeshRenderer::DrawMaterial(int slot) const {
    static const Material kDefault(Color(0.8f, 0.8f, 0.8f));
    // Walks down past empty entries: with three materials and index 2 empty, slot 5 tries 2, then
    // draws with 1. An empty list starts at -1 and falls through to grey.
    for (int i = std::min(slot, int(materials.size()) - 1); i >= 0; --i) {
        if (materials[size_t(i)]) {
            return *materials[size_t(i)];
        }
    }
    return kDefault;
}

} // namespace kivrana
