#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kivrana {

class Button;
class GameObject;
class InputField;
class MailDelivery;
class Text;
struct AppIdentity;

// The rating window: star rating, then the store page (4-5 stars) or the feedback mail (1-3).
class RateGame : public Component {
public:
    std::string link = "[store page address]";
    std::string mailFrom = "[sender address]";
    std::string mailFromPassword = "[sender password]";
    std::string mailTo = "[recipient address]";
    int32_t remindRating = 0;
    std::vector<Ref<Button>> starButton;
    Ref<GameObject> mainPanel;
    Ref<Button> acceptButton;
    Ref<GameObject> ratingMarketPanel;
    Ref<GameObject> feedBackPanel;
    Ref<InputField> userMail;
    Ref<InputField> userMessage;
    Ref<GameObject> black;
    Ref<Text> mailStatus; // the feedback form's line saying how the mail is getting on
    int32_t ratedApp = 0;

    // Per-install values (store address, mail account) replace the scene's when they are set.
    void OnCreated() override;
    // Picks up the feedback mail's outcome once the worker has it.
    void FrameStep() override;
    void Init(int32_t gameOpenCounter);
    void RateApplication(int32_t rate);
    void AcceptRating();
    void RateLater();
    void CloseWindow(bool isRated);
    void RateMarket();
    void SendMail();
    void ShowRateMarket();
    void ShowFeedBack();

    // The feedback mail's text, exactly as it is sent and logged.
    static std::string FeedbackBody(const std::string& userMailText, const AppIdentity& app, int32_t rated,
                                    const std::string& userMessageText);

private:
    void HideWindow();
    void MailFailed(const std::string& why);
    void SetMailStatus(const std::string& text);

    std::shared_ptr<const MailDelivery> sending_; // the mail in flight, if any
    std::string sendingBody_;
};

} // namespace kivrana
