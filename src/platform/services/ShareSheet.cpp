#include "platform/services/ShareSheet.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/services/LogText.h"

namespace kivrana {

void ClipboardShareSheet::Share(const ShareIntent& intent) {
    // Without a video subsystem (headless) SDL has no clipboard to write to.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(intent.text.c_str()) != 0) {
        Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
    }
    Log::Info(ShareLogLine(intent));
}

std::string ShareLogLine(const ShareIntent& intent) {
    return "share \"" + EscapeForLog(intent.chooserTitle, true) + "\": " + EscapeForLog(intent.subject) +
           " " + EscapeForLog(intent.text);
}

} // namespace kivrana
