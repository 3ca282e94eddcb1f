#pragma once

#include "platform/services/Services.h"
#include "platform/store/PrefsStore.h"

namespace kivrana {

// The run's store and services, installed for as long as the run lasts. Whatever way the run ends,
// an early return or its coroutine destroyed while it waits for a frame, the ones installed before
// are put back, so nothing is left pointing into the run's ended frame.
class RunScope {
public:
    explicit RunScope(PrefsStore& store) : savedStore_(PrefsStore::CurrentOrNull()) {
        PrefsStore::SetCurrent(&store);
    }
    ~RunScope() { PrefsStore::SetCurrent(savedStore_); }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    // Empty at first; the run fills them in as it makes them, each declared after this scope.
    Services& services() { return Services::Current(); }

private:
    PrefsStore* savedStore_;
    ScopedServices services_{Services{}};
};

} // namespace kivrana
