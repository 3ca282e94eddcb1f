#pragma once

// Tells the player that progress was not saved: "Progress could not be saved: <reason>", drawn
// above every scene (and above the ad screen) for a few seconds. Each cause is told once, however
// many save points fail for it; once a save succeeds, a later failure is told again. The store
// keeps what was not written and tries again at its next save point.

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <string>

namespace kivrana {

class GameObject;
class PrefsStore;
class Text;

class SaveNotice final : public EngineModule {
public:
    static constexpr double kShownSeconds = 6; // real time
    static constexpr const char* kHeadline = "Progress could not be saved";

    SaveNotice(Engine& engine, const PrefsStore& store);
    // Follows the store's last save, once a frame.
    void PollInput(Input& input) override;
    bool Shown() const;
    std::string ShownText() const;

private:
    Engine& engine_;
    const PrefsStore& store_;
    Ref<GameObject> panel_;
    Ref<Text> text_;
    std::string toldCause_;
    double hideAt_ = 0;
};

} // namespace kivrana
