// The material file reader.

#include "platform/render/Material.h"

#include <string>

// The outcome is ignored because malformed text is an expected input here, not a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kivrana::Material material;
    std::string error;
    kivrana::Material::FromJson(std::string(reinterpret_cast<const char*>(data), size), &material, &error);
    return 0;
}
