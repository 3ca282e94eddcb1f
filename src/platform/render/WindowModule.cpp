#include "platform/render/WindowModule.h"

namespace kivrana {

std::unique_ptr<WindowModule> WindowModule::Create(const WindowOptions&, std::string* error) {
    *error = "this build has no window yet; run with --headless";
    return nullptr;
}

} // namespace kivrana
