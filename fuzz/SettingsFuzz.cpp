// settings.json and the mail password file beside it ("pw"), separated by a NUL byte.

#include "FuzzSupport.h"

#include "platform/services/Settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kivrana;
    static const bool noVariable = [] { return ::unsetenv(Settings::kPasswordVariable) == 0; }();
    (void)noVariable;
    std::vector<std::string> files = fuzz::Split(data, size, 2);
    const std::filesystem::path& dir = fuzz::ScratchDir();
    fuzz::WriteFile(dir / Settings::kFileName, files[0]);
    fuzz::WriteFile(dir / "pw", files[1]);
    Settings settings;
    std::string error;
    Settings::Load(dir, &settings, &error);
    return 0;
}
