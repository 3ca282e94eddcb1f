#include "platform/store/DataDirSync.h"

#ifdef __EMSCRIPTEN__
#include "platform/store/PrefsStore.h"

#include <emscripten.h>

// In src/platform/web/page/library.js.
extern "C" void kivrana_persist_data_dir();
#endif

namespace kivrana {

void PersistDataDir() {
#ifdef __EMSCRIPTEN__
    kivrana_persist_data_dir();
#endif
}

} // namespace kivrana

#ifdef __EMSCRIPTEN__
// Called by the page when it is hidden or closed: a phone's browser never quits a game, it just
// stops it, so the store's last changes are saved now (the page copies the folder afterwards).
extern "C" EMSCRIPTEN_KEEPALIVE void kivrana_page_hidden() {
    if (kivrana::PrefsStore* store = kivrana::PrefsStore::CurrentOrNull()) {
        store->Save();
    }
}
#endif
