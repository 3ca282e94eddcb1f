/*
 * Declares a base with a renderer and a material for each colour, and four final classes that
 * differ only in the machine line they pass to its constructor. That line decides whose stored
 * colour Start applies.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "shell/PrefsKeys.h"

#include <array>
#include <memory>

namespace kivrana {

// Puts the material of the line's persisted colour on its own renderer when it starts.
class ChangeColorMaterial : public Component {
public:
    using Materials = std::array<std::shared_ptr<Material>, 7>; // index = colour, 1..6

    // Start overwrites this with the renderer it finds on the same object.
    Ref<MeshRenderer> Rend;
    // PaintPreview indexes this array by colour too, so slot n must stay the material of colour n.
    Materials MaterialRenk;

    void Start() override;

protected:
    explicit ChangeColorMaterial(MachineLine line) : line_(line) {}

private:
    // Fixed at construction; it selects the preference key that Start reads.
    MachineLine line_;
};

class ChangeColorCraneMaterial final : public ChangeColorMaterial {
public:
    ChangeColorCraneMaterial() : ChangeColorMaterial(MachineLine::Crane) {}
};

class ChangeColorExcavatorMaterial final : public ChangeColorMaterial {
public:
    ChangeColorExcavatorMaterial() : ChangeColorMaterial(MachineLine::Excavator) {}
};

class ChangeColorForkliftMaterial final : public ChangeColorMaterial {
public:
    ChangeColorForkliftMaterial() : ChangeColorMaterial(MachineLine::Forklift) {}
};

class ChangeColorDemolitionShearMaterial final : public ChangeColorMaterial {
public:
    ChangeColorDemolitionShearMaterial() : ChangeColorMaterial(MachineLine::DemolitionShear) {}
};

} // namespace kivrana
