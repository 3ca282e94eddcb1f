/*
 * Keeps the shared list of enabled canvases: enabling appends, while disabling and destruction
 * both erase, which is harmless when the canvas is already gone from it. Sorting by sortOrder is
 * not done here.
 */
#include "platform/canvas/Canvas.h"

#include "platform/core/Register.h"

#include <algorithm>

namespace kivrana {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

const std::vector<Canvas*>& Canvas::Enabled() {
    return Registry();
}

void Canvas::OnEnabled() {
    Registry().push_back(this);
}

void Canvas::OnDisabled() {
    std::erase(Registry(), this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

KIVRANA_COMPONENT(Canvas) {
    KV_FIELD(sortOrder);
    KV_FIELD(overrideSorting);
}

} // namespace kivrana
