#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <array>
#include <memory>
#include <string>

namespace kivrana {

// Puts the material of the line's persisted colour on its own renderer when it starts.
class ChangeColorMaterial : public Component {
public:
    using Materials = std::array<std::shared_ptr<Material>, 7>; // index = colour, 1..6

    Ref<MeshRenderer> Rend;
    Materials MaterialRenk;

    void Start() override;

protected:
    explicit ChangeColorMaterial(std::string colourKey) : colourKey_(std::move(colourKey)) {}

private:
    std::string colourKey_;
};

class ChangeColorCraneMaterial final : public ChangeColorMaterial {
public:
    ChangeColorCraneMaterial() : ChangeColorMaterial("CraneColor") {}
};

class ChangeColorExcavatorMaterial final : public ChangeColorMaterial {
public:
    ChangeColorExcavatorMaterial() : ChangeColorMaterial("ExcavatorColor") {}
};

class ChangeColorForkliftMaterial final : public ChangeColorMaterial {
public:
    ChangeColorForkliftMaterial() : ChangeColorMaterial("ForkliftColor") {}
};

class ChangeColorDemolitionShearMaterial final : public ChangeColorMaterial {
public:
    ChangeColorDemolitionShearMaterial() : ChangeColorMaterial("DemolitionShearColor") {}
};

} // namespace kivrana
