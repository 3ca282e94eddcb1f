#pragma once

#include "platform/core/Assets.h"
#include "support/TempDir.h"

namespace kivrana::test {

// A fresh folder that is the resources folder while it lives; the one before comes back after.
class TempResources : public TempDir {
public:
    TempResources() : saved_(Assets::ResourcesDir()) { Assets::SetResourcesDir(Path()); }
    ~TempResources() { Assets::SetResourcesDir(saved_); }

private:
    std::filesystem::path saved_;
};

} // namespace kivrana::test
