#pragma once

#include "platform/services/UrlOpener.h"

namespace kivrana {

// Browser: web and store addresses open in a new tab, mailto: addresses in the player's mail app
// (the page stays). A tab the browser blocks is logged.
class WebUrlOpener : public IUrlOpener {
public:
    void Open(const std::string& url) override;
};

} // namespace kivrana
