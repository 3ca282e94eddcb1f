/*
 * Holds the one process-wide Services, built on the first call.
 */
#include "platform/services/Services.h"

namespace kivrana {

Services& Services::Current() {
    static Services services;
    return services;
}

} // namespace kivrana
