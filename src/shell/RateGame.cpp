/*
 * Runs the rating prompt. Init decides from the stored remind threshold and rated flag whether to
 * show it; RateApplication takes the stars, and AcceptRating sends four or more to the market
 * panel and fewer to the feedback panel. SendMail starts a delivery that FrameStep polls until it
 * is done. Opening the market, closing the window and a delivered mail set the rated flag, after
 * which Init keeps the panels hidden, while RateLater only raises the threshold.
 */
#include "shell/RateGame.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "platform/services/Services.h"
#include "platform/store/PrefsStore.h"
#include "shell/AnalyticsManager.h"
#include "shell/Coins.h"
#include "shell/PrefsKeys.h"

namespace kivrana {
namespace {

const std::string kDashes(58, '-');

// A panel that is not set is skipped, so callers need no check of their own.
void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) {
        g->SetActive(shown);
    }
}

std::string TextOf(const Ref<InputField>& field) {
    return field ? field->text : std::string();
}

} // namespace

void RateGame::OnCreated() {
    const Settings* settings = Services::Current().settings;
    if (!settings) {
        return;
    }
    // Settings that are filled in replace the component's own values; empty ones leave those
    // standing.
    if (!settings->storeUrl.empty()) {
        link = settings->storeUrl;
    }
    if (!settings->mail.from.empty()) {
        mailFrom = settings->mail.from;
    }
    if (!settings->mail.to.empty()) {
        mailTo = settings->mail.to;
    }
    mailFromPassword = settings->mail.password;
}

void RateGame::Init(int32_t gameOpenCounter) {
    PrefsStore& store = PrefsStore::Current();
    int32_t r = store.Get(kRemindRatingKey, remindRating);
    bool rated = store.Get(kAppRatedKey, 0) == 1;
    Log::Info("Game open: " + std::to_string(gameOpenCounter) + ", remind rating: " + std::to_string(r) +
              ", is app rated: " + (rated ? "True" : "False"));
    // With remindRating 3 and nothing stored, openings 1 and 2 keep the prompt hidden and the
    // third shows it. RateLater then stores 6, so the next showing is at the sixth.
    if (r > gameOpenCounter || rated) {
        Show(mainPanel, false);
        Show(ratingMarketPanel, false);
        Show(black, false);
        Show(feedBackPanel, false);
        return;
    }
    ratedApp = 0;
    // A rate of 0 turns the stars off but leaves the accept button as it was, so the button is
    // disabled separately below.
    RateApplication(0);
    Show(mainPanel, true);
    if (acceptButton) {
        acceptButton->interactable = false;
    }
    Show(ratingMarketPanel, false);
    Show(feedBackPanel, false);
    Show(black, true);
    SetMailStatus("");
}

void RateGame::RateApplication(int32_t rate) {
    ratedApp = rate;
    if (rate >= 1 && acceptButton) {
        acceptButton->interactable = true;
    }
    for (size_t i = 0; i < starButton.size(); ++i) {
        Button* star = starButton[i].Get();
        if (!star) {
            continue;
        }
        Transform* t = star->GetTransform();
        // A rate of 3 lights the stars at indexes 0 to 2. Only a star's children are switched, so
        // the button itself stays as it is and can still take a tap.
        bool lit = int32_t(i) < rate;
        for (size_t c = 0; c < t->ChildCount(); ++c) {
            t->Child(c)->GetGameObject()->SetActive(lit);
        }
    }
}

void RateGame::AcceptRating() {
    AnalyticsManager::ReportRateApp(ratedApp);
    if (ratedApp >= 4) {
        ShowRateMarket();
    } else {
        ShowFeedBack();
    }
}

void RateGame::ShowRateMarket() {
    Show(mainPanel, false);
    Show(ratingMarketPanel, true);
}

void RateGame::ShowFeedBack() {
    Show(mainPanel, false);
    Show(feedBackPanel, true);
}

void RateGame::RateLater() {
    AnalyticsManager::ReportRateType("Rate later");
    PrefsStore& store = PrefsStore::Current();
    // The threshold grows from its own last value, not from the open counter, and saturates
    // instead of wrapping.
    store.Set(kRemindRatingKey, SaturatingAdd(store.Get(kRemindRatingKey, remindRating), remindRating));
    HideWindow();
}

// The argument only decides whether the event is reported; the rated flag is set either way, so
// Init won't show the prompt again.
void RateGame::CloseWindow(bool isRated) {
    if (isRated) {
        AnalyticsManager::ReportRateType("Rated and close");
    }
    HideWindow();
    PrefsStore::Current().Set(kAppRatedKey, 1);
}

void RateGame::HideWindow() {
    GetGameObject()->SetActive(false);
    // The backdrop is not under the window's object, and it takes every tap while shown.
    Show(black, false);
}

void RateGame::RateMarket() {
    AnalyticsManager::ReportRateType("Rated and open Google Play");
    if (IUrlOpener* opener = Services::Current().urlOpener) {
        opener->Open(link);
    }
    PrefsStore::Current().Set(kAppRatedKey, 1);
}

std::string RateGame::FeedbackBody(const std::string& userMailText, const AppIdentity& app, int32_t rated,
                                   const std::string& userMessageText) {
    return "Hi\nThis is a feedback message sent from your application.\n\nFeedback Data:\n" + kDashes +
           "\nUser mail: " + userMailText + "\nCompany Name: " + app.company +
           "\nProduct Name: " + app.product + "\nBundle Identifier: " + app.packageId +
           "\nApplication Build Version: " + app.version + "\nEngine Build Version: " + app.engineVersion +
           "\nDevice System Language: " + app.language + "\nPlatform: " + app.platform +
           "\nUser Rate: " + std::to_string(rated) + "\n" + kDashes + "\n\nFeedback Message:\n" + kDashes +
           "\n" + userMessageText + "\n" + kDashes + "\n";
}

void RateGame::SendMail() {
    if (sending_) {
        return; // already on its way: another tap must not send it twice
    }
    AnalyticsManager::ReportRateType("Rated and send Feedback");
    const Services& services = Services::Current();
    // The reference below may point to this default, so it has to live until the body is built.
    AppIdentity fallback;
    const AppIdentity& app = services.app ? *services.app : fallback;
    std::string userMailText = TextOf(userMail);
    std::string body = FeedbackBody(userMailText, app, ratedApp, TextOf(userMessage));
    if (!services.mail) {
        MailFailed("no mail service");
        return;
    }
    // The server may take up to its time-out to answer: the frames run on meanwhile.
    sending_ = services.mail->Send({mailFrom, mailTo, "Feedback Mail (" + userMailText + ")", body});
    // Kept for the log line FrameStep writes after delivery. The move has to come after Send,
    // which still needs the body.
    sendingBody_ = std::move(body);
    SetMailStatus("Sending…");
}

void RateGame::FrameStep() {
    if (!sending_ || !sending_->Done()) {
        return;
    }
    // Moving the handle out empties sending_ before the result is handled, so after a failure the
    // player's next tap gets past the guard in SendMail.
    std::shared_ptr<const MailDelivery> done = std::move(sending_);
    if (!done->Sent()) {
        MailFailed(done->Error());
        return;
    }
    SetMailStatus("");
    Log::Info("Mail send:\n" + sendingBody_);
    // SendMail has already reported its own event for this rating, so false keeps a second one
    // from going out.
    CloseWindow(false);
}

void RateGame::MailFailed(const std::string& why) {
    // The window stays open so the player can try again.
    Log::Error("feedback mail not sent: " + why);
    // The player sees this fixed text, while the actual reason goes only to the log.
    SetMailStatus("Mail could not be sent");
}

void RateGame::SetMailStatus(const std::string& text) {
    if (Text* status = mailStatus.Get()) {
        status->SetText(text);
    }
}

KIVRANA_COMPONENT(RateGame) {
    KV_FIELD(link);
    KV_FIELD(mailFrom);
    KV_FIELD(mailTo);
    KV_FIELD(remindRating);
    KV_FIELD(starButton);
    KV_FIELD(mainPanel);
    KV_FIELD(acceptButton);
    KV_FIELD(ratingMarketPanel);
    KV_FIELD(feedBackPanel);
    KV_FIELD(userMail);
    KV_FIELD(userMessage);
    KV_FIELD(black);
    KV_FIELD(mailStatus);
    KV_FIELD(ratedApp);
    KV_OP(RateApplication);
    KV_OP(AcceptRating);
    KV_OP(RateLater);
    KV_OP(CloseWindow);
    KV_OP(RateMarket);
    KV_OP(SendMail);
    KV_OP(ShowRateMarket);
    KV_OP(ShowFeedBack);
}

} // namespace kivrana
