#pragma once

#include "platform/services/ShareSheet.h"

namespace kivrana {

// Browser: the system's share sheet (the Web Share API) with the subject as its title and the text;
// where the browser has none, or the sheet fails, the text goes to the clipboard and the page says
// so. Either way ShareLogLine goes to the log.
class WebShareSheet : public IShareSheet {
public:
    void Share(const ShareIntent& intent) override;
};

} // namespace kivrana
