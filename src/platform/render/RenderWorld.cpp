/*
 * Keeps the one shared RenderWorld, built when Get() first runs.
 */
#include "platform/render/RenderWorld.h"

namespace kivrana {

RenderWorld& RenderWorld::Get() {
    static RenderWorld world;
    return world;
}

} // namespace kivrana
