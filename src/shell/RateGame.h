#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kivrana {

class Button;
class GameObject;
class InputField;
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
    int32_t ratedApp = 0;

    // Per-install values (store address, mail account) replace the scene's when they are set.
    void OnCreated() override;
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
};

} // namespace kivrana
