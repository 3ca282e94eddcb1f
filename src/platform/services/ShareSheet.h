#pragma once

#include <string>
#include <vector>

namespace kivrana {

// The fields of an Android share intent.
struct ShareIntent {
    std::string action; // e.g. "android.intent.action.SEND"
    std::string type;   // e.g. "text/plain"
    std::string subject;
    std::string title;
    std::string text;
    std::string chooserTitle;
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual void Share(const ShareIntent& intent) = 0;
};

// The line every share sheet logs: share "<chooserTitle>": <subject> <text>
std::string ShareLogLine(const ShareIntent& intent);

// Desktop: the text goes to the clipboard (when a video subsystem is up) and ShareLogLine to the log.
class ClipboardShareSheet : public IShareSheet {
public:
    void Share(const ShareIntent& intent) override;
};

// Test double.
class RecordingShareSheet : public IShareSheet {
public:
    void Share(const ShareIntent& intent) override { shared_.push_back(intent); }
    const std::vector<ShareIntent>& Shared() const { return shared_; }

private:
    std::vector<ShareIntent> shared_;
};

} // namespace kivrana
