/*
 * Keeps one process-wide pointer to the ads SDK without owning it.
 */
#include "platform/services/ads/AdsSdk.h"

namespace kivrana {
namespace {
AdsSdk* current = nullptr;
}

AdsSdk* AdsSdk::Current() {
    return current;
}

void AdsSdk::SetCurrent(AdsSdk* sdk) {
    current = sdk;
}

} // namespace kivrana
