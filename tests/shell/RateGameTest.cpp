/*
 * Plays the rating window from its real template: a count of game openings decides whether it
 * shows, the stars lead to the store or to a feedback form, and the tests check the saved keys,
 * events and log lines that follow. Mail goes through a MailOutbox to a worker thread and its
 * outcome comes back in a frame, so those tests run frames until the result is there. The Rating
 * fixture mostly calls the window's methods directly, while RatingOnTheMenu loads the Menu scene
 * and taps the canvas. Both put recording services in place of real ones.
 */
#include "shell/RateGame.h"
#include "app/Modules.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasDrawList.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/services/Services.h"
#include "platform/services/ServicesTestSupport.h"
#include "platform/services/Settings.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace kivrana {
namespace {

// Runs frames until done holds, for at most ten seconds: the mail's worker needs real time.
bool RunFramesUntil(test::TestEngine& t, const std::function<bool()>& done) {
    // Steady time measures the real wait and isn't moved by changes to the system clock; a fixed
    // number of frames could run out before the worker is done.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
        t.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a timeout gives false, and done must bear repeated calls.
    return done();
}

// The real rating window template, with recording services.
class Rating : public ::testing::Test {
protected:
    // The services hold pointers to the members, so app_ may be filled in after scoped_ is built;
    // its address is what was handed over.
    Rating() : scoped_(MakeServices()) {
        token_ = Log::AddSink([this](std::string_view line) { lines.emplace_back(line); });
        app_.company = "Tramor Loader Games";
        app_.product = "Kivrana";
        app_.packageId = "com.tramor.kivrana";
        app_.version = "1.2.3";
        app_.engineVersion = "Kivrana engine 1.2.3";
        app_.language = "Turkish";
        app_.platform = "Linux";
    }
    // The sink writes to lines through this, so it must be gone before the members are destroyed.
    ~Rating() override { Log::RemoveSink(token_); }

    // With no argument the mail goes to the fixture's own outbox; a test that needs a slow server
    // passes another.
    Services MakeServices(MailOutbox* mailOutbox = nullptr) {
        Services s;
        s.analytics = &analytics;
        s.mail = mailOutbox ? mailOutbox : &outbox;
        s.urlOpener = &urls;
        s.app = &app_;
        return s;
    }

    // The feedback form with a rating of 2 and both fields filled in.
    Text* OpenFeedbackForm() {
        RateGame* w = Window();
        w->mailFrom = "game@example.org";
        w->mailTo = "team@example.org";
        t.Frames(1); // the template's GameManager starts first and hides the window at count 1
        // 3 is the default reminder, so the main panel comes up; a rating of 2 then leads to the
        // feedback form, as 1 to 3 stars do.
        w->Init(3);
        w->RateApplication(2);
        w->AcceptRating();
        GameObject::Find("userMail")->GetComponent<InputField>()->SetText("me@example.org");
        // The second line starts with a dot, which SMTP treats specially at the start of a line;
        // the message handed to the mail client must still hold it as typed.
        GameObject::Find("userMessage")->GetComponent<InputField>()->SetText("More cranes.\n.Dot line");
        return GameObject::Find("mailStatus")->GetComponent<Text>();
    }

    bool RunUntil(const std::function<bool()>& done) { return RunFramesUntil(t, done); }
    bool MailSendLogged() const {
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.starts_with("Mail send:"); });
    }

    RateGame* Window() {
        // Created on first use and kept, because Find doesn't return hidden objects and the window
        // hides itself on the way out.
        if (!window_) {
            std::string error;
            GameObject* prefab = t.engine().Prefabs().Get("RatingWindow", &error);
            EXPECT_NE(prefab, nullptr) << error;
            root_ = t.engine().Instantiate(prefab);
            window_ = GameObject::Find("RatingWindow")->GetComponent<RateGame>();
        }
        return window_;
    }
    GameObject* Shown(const char* name) { return GameObject::Find(name); }
    // Turns each event into its name and first value, such as rate_app=2 or rate_type=Rate later.
    // An event must carry at least one parameter, holding an int or a string.
    std::vector<std::string> Types() {
        std::vector<std::string> types;
        for (const auto& e : analytics.Events()) {
            types.push_back(e.name + "=" +
                            (std::holds_alternative<int>(e.params[0].second)
                                 ? std::to_string(std::get<int>(e.params[0].second))
                                 : std::get<std::string>(e.params[0].second)));
        }
        return types;
    }

    // Declaration order matters: outbox is built on mail, and scoped_ comes after the services and
    // app_, so that it is destroyed before the objects its pointers lead to.
    RecordingAnalytics analytics;
    RecordingMailClient mail;
    MailOutbox outbox{mail};
    RecordingUrlOpener urls;
    std::vector<std::string> lines;
    test::TestEngine t;

private:
    AppIdentity app_;
    ScopedServices scoped_;
    GameObject* root_ = nullptr;
    RateGame* window_ = nullptr;
    int token_ = 0;
};

TEST_F(Rating, TheReminderComesAtThreeAndAgainAtSixAfterRateLater) {
    RateGame* w = Window();
    ASSERT_EQ(w->remindRating, 3);
    for (int n = 1; n <= 2; ++n) {
        w->Init(n);
        EXPECT_EQ(Shown("mainPanel"), nullptr) << n;
        EXPECT_EQ(Shown("black"), nullptr) << n;
    }
    w->Init(3);
    EXPECT_NE(Shown("mainPanel"), nullptr);
    EXPECT_NE(Shown("black"), nullptr);
    EXPECT_FALSE(GameObject::Find("AcceptRating")->GetComponent<Button>()->interactable);
    EXPECT_EQ(lines.back(), "Game open: 3, remind rating: 3, is app rated: False");
    w->RateLater();
    // The next reminder is saved as 6, so openings 4 and 5 stay quiet and 6 shows the panel again.
    EXPECT_EQ(t.store().Get("remindRating"), 6);
    EXPECT_EQ(Shown("RatingWindow"), nullptr);
    // RateLater hid the whole window, so it must be switched on again; otherwise the panel would
    // be missing for that reason alone.
    w->GetGameObject()->SetActive(true);
    for (int n = 4; n <= 5; ++n) {
        w->Init(n);
        EXPECT_EQ(Shown("mainPanel"), nullptr) << n;
    }
    w->Init(6);
    EXPECT_NE(Shown("mainPanel"), nullptr);
    EXPECT_EQ(Types(), (std::vector<std::string>{"rate_type=Rate later"}));
}

TEST_F(Rating, StarsLightUpAndLeadToTheStoreOrTheFeedbackForm) {
    // The cases sit on both sides of the border: 3 stars still lead to the form, 4 to the store
    // panel.
    struct Case {
        int stars;
        const char* panel;
    } cases[] = {
        {1, "feedBackPanel"}, {3, "feedBackPanel"}, {4, "ratingMarketPanel"}, {5, "ratingMarketPanel"}};
    RateGame* w = Window();
    for (const Case& c : cases) {
        w->GetGameObject()->SetActive(true);
        w->Init(3);
        // Clicked as a player would: the star button, then the accept button.
        std::string star = "Star" + std::to_string(c.stars);
        GameObject::Find(star.c_str())->GetComponent<Button>()->Press();
        EXPECT_TRUE(GameObject::Find("AcceptRating")->GetComponent<Button>()->interactable);
        for (int k = 1; k <= 5; ++k) {
            std::string lit = "Star" + std::to_string(k) + "Lit";
            EXPECT_EQ(GameObject::Find(lit) != nullptr, k <= c.stars) << lit;
        }
        w->AcceptRating();
        EXPECT_EQ(Shown("mainPanel"), nullptr);
        EXPECT_NE(Shown(c.panel), nullptr) << c.stars;
        EXPECT_EQ(analytics.Events().back().name, "rate_app");
        EXPECT_EQ(std::get<int>(analytics.Events().back().params[0].second), c.stars);
        // Hidden by the test so that the next case doesn't find a panel left open by this one.
        GameObject::Find(c.panel)->SetActive(false);
    }
}

// A server that keeps the mail waiting: the game thread goes on drawing frames, the form says the
// mail is on its way, and the outcome arrives in the game thread's frame step.
TEST_F(Rating, TheMailIsSentOffTheGameThreadWhileTheFramesRunOn) {
    // The server holds a call until the test lets it fail or succeed. The three objects are
    // destroyed in reverse order, so the services go before the outbox and the outbox before its
    // server.
    test::GatedMailClient server;
    MailOutbox slowOutbox(server);
    ScopedServices slow(MakeServices(&slowOutbox));
    Text* status = OpenFeedbackForm();
    RateGame* w = Window();

    w->SendMail();
    // Waits until the worker has reached the server, so that CallerOf(0) has a call to report.
    ASSERT_TRUE(server.AwaitCalls(1));
    EXPECT_NE(server.CallerOf(0), std::this_thread::get_id());
    EXPECT_EQ(status->text, "Sending…");
    t.RunFor(2.0);
    w->SendMail(); // tapped again while the first is on its way
    t.RunFor(2.0);
    EXPECT_EQ(status->text, "Sending…");
    EXPECT_EQ(server.Calls(), 1u);
    EXPECT_NE(Shown("feedBackPanel"), nullptr);
    EXPECT_FALSE(MailSendLogged());

    server.Fail("server said no");
    ASSERT_TRUE(RunUntil([&] { return status->text != "Sending…"; }));
    EXPECT_EQ(status->text, "Mail could not be sent");
    EXPECT_NE(Shown("feedBackPanel"), nullptr);
    EXPECT_NE(Shown("black"), nullptr);
    EXPECT_FALSE(t.store().Has("isAppRated"));
    EXPECT_FALSE(MailSendLogged());
    // The feedback event counts once for the two taps, and is there although the mail failed.
    EXPECT_EQ(Types(), (std::vector<std::string>{"rate_app=2", "rate_type=Rated and send Feedback"}));

    server.Succeed();
    w->SendMail();
    ASSERT_TRUE(RunUntil([&] { return Shown("RatingWindow") == nullptr; }));
    // Calls counts both tries, while Sent holds just the one that went through.
    EXPECT_EQ(server.Calls(), 2u);
    ASSERT_EQ(server.Sent().size(), 1u);
    EXPECT_EQ(server.Sent()[0].subject, "Feedback Mail (me@example.org)");
    EXPECT_TRUE(lines.back().starts_with("Mail send:\nHi\n")) << lines.back();
    EXPECT_EQ(t.store().Get("isAppRated"), 1);
    EXPECT_EQ(Shown("black"), nullptr);
}

// A long message typed into the form, as the window lays it out with the game's font: after every
// word each drawn line stays inside the field's padding, and the line being typed is in view.
TEST_F(Rating, ALongFeedbackMessageWrapsInsideTheFieldAsItIsTyped) {
    std::string error;
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", &error);
    ASSERT_TRUE(font) << error;
    OpenFeedbackForm();
    GameObject* fieldObject = GameObject::Find("userMessage");
    auto* field = fieldObject->GetComponent<InputField>();
    auto* rect = fieldObject->GetComponent<RectTransform>();
    EXPECT_GE(field->padding, 8.0f);
    // Clears the text that OpenFeedbackForm put in, so the final comparison holds just the words
    // typed here.
    field->SetText("");
    field->Focus();
    const std::string words =
        "The hook cable keeps swinging whenever I slew the boom quickly, and the outriggers "
        "are hard to see from the cabin camera. Please add a slower slew mode, a clearer "
        "view of the jacks and a longer-than-usual-word-that-cannot-fit-on-one-line-at-all. "
        "My children play it every evening and ask for a fire engine next.";
    size_t lineCount = 0;
    for (size_t at = 0; at < words.size();) {
        // The search starts behind the space that at points to, so a chunk keeps its leading
        // space: "The" is followed by " hook". The last search finds nothing, and min turns npos
        // into the length.
        size_t next = std::min(words.find(' ', at + 1), words.size());
        field->OnTextInput(words.substr(at, next - at));
        at = next;
        CanvasDrawList list;
        BuildCanvasDrawList(list);
        auto item = std::find_if(list.items.begin(), list.items.end(), [&](const CanvasDrawItem& i) {
            return i.object == fieldObject && i.kind == CanvasDrawItem::Kind::Text;
        });
        ASSERT_NE(item, list.items.end());
        ASSERT_TRUE(item->inside && item->editing);
        EXPECT_LE(item->width, rect->width - 2 * field->padding + 1e-3f);
        EXPECT_LE(item->height, rect->height - 2 * field->padding + 1e-3f);
        // The font reports its measures at the baked pixel size, so advances and line height are
        // multiplied by this factor to fit the drawn size.
        float scale = item->fontSize / Font::kBakedPixels;
        // Repeats the layout with the drawn item's own text, box and caret to learn which lines
        // are in view: they begin at first, and shown is their number.
        TextLayout layout = LayOutText(
            item->text, [&](char32_t c) { return font->Advance(c) * scale; }, font->LineHeight() * scale,
            item->width, item->height, item->caretIndex);
        for (size_t k = layout.first; k < layout.first + layout.shown; ++k) {
            EXPECT_LE(layout.lines[k].width, item->width) << item->text;
        }
        EXPECT_LE(float(layout.shown) * font->LineHeight() * scale, item->height);
        EXPECT_EQ(layout.caretLine, layout.lines.size() - 1) << "typing goes on at the end";
        EXPECT_EQ(layout.first + layout.shown, layout.lines.size()) << "the line being typed is shown";
        lineCount = layout.lines.size();
    }
    EXPECT_GT(lineCount, 5u) << "the message is taller than the field, so it had to scroll";
    EXPECT_EQ(field->text, words);
}

// What is drawn of a star and its children, back to front.
std::vector<CanvasDrawItem> StarLook(const CanvasDrawList& list, int k) {
    const GameObject* star = GameObject::Find("Star" + std::to_string(k));
    std::vector<CanvasDrawItem> look;
    for (const CanvasDrawItem& item : list.items) {
        const Transform* t = item.object->GetTransform();
        // Climbs from the drawn object towards the root; t ends as null when the star isn't met on
        // the way, and the item is left out.
        while (t && t->GetGameObject() != star) {
            t = t->Parent();
        }
        if (t) {
            look.push_back(item);
        }
    }
    return look;
}

TEST_F(Rating, LitAndUnlitStarsBothLookLikeStarsAndOnlyTheLitOnesAreFilled) {
    const std::string filled = "★", outline = "☆";
    RateGame* w = Window();
    w->Init(3);
    w->RateApplication(2);
    CanvasDrawList list;
    BuildCanvasDrawList(list);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("star " + std::to_string(k));
        std::vector<CanvasDrawItem> look = StarLook(list, k);
        ASSERT_FALSE(look.empty());
        // The last item drawn is what the player sees on top.
        const CanvasDrawItem& top = look.back();
        ASSERT_EQ(top.kind, CanvasDrawItem::Kind::Text);
        if (k <= 2) {
            EXPECT_EQ(top.text, filled);
            EXPECT_GT(top.color.r, 0.9f);
            EXPECT_LT(top.color.b, 0.3f) << "lit stars are yellow";
        } else {
            EXPECT_EQ(top.text, outline);
            EXPECT_GT(top.color.a, 0.5f);
        }
        EXPECT_GE(top.fontSize, 0.7f * top.height) << "the star fills its button";
    }
}

TEST_F(Rating, EveryWayOutSetsIsAppRatedAndTheWindowStaysAwayAfterwards) {
    RateGame* w = Window();
    w->Init(3);
    w->CloseWindow(false);
    EXPECT_EQ(t.store().Get("isAppRated"), 1);
    EXPECT_TRUE(analytics.Events().empty()); // closing without a rating sends no event
    // Switched on again so that isAppRated, and not a hidden window, keeps the panel away at count
    // 10, which is past the reminder of 3.
    w->GetGameObject()->SetActive(true);
    w->Init(10);
    EXPECT_EQ(Shown("mainPanel"), nullptr);
    EXPECT_EQ(lines.back(), "Game open: 10, remind rating: 3, is app rated: True");

    // Removed so that the next check shows RateMarket writing the key itself.
    t.store().Delete("isAppRated");
    w->RateMarket();
    EXPECT_EQ(t.store().Get("isAppRated"), 1);
    ASSERT_EQ(urls.Opened().size(), 1u);
    EXPECT_EQ(urls.Opened()[0], w->link);
    w->CloseWindow(true);
    EXPECT_EQ(Types(), (std::vector<std::string>{"rate_type=Rated and open Google Play",
                                                 "rate_type=Rated and close"}));
}

TEST_F(Rating, SendMailSendsTheExactBodyAndClosesOnlyOnSuccess) {
    Text* status = OpenFeedbackForm();
    RateGame* w = Window();

    mail.FailWith("server said no");
    w->SendMail();
    ASSERT_TRUE(RunUntil([&] { return status->text != "Sending…"; }));
    EXPECT_NE(Shown("feedBackPanel"), nullptr);
    EXPECT_FALSE(t.store().Has("isAppRated"));
    EXPECT_FALSE(MailSendLogged());

    mail.FailWith("");
    w->SendMail();
    ASSERT_TRUE(RunUntil([&] { return Shown("RatingWindow") == nullptr; }));
    ASSERT_EQ(mail.Sent().size(), 1u);
    const MailMessage& m = mail.Sent()[0];
    // Round brackets give 58 dashes; braces would make a string of two characters.
    std::string dashes(58, '-');
    std::string body =
        "Hi\nThis is a feedback message sent from your application.\n\nFeedback Data:\n" + dashes +
        "\nUser mail: me@example.org\nCompany Name: Tramor Loader Games\nProduct Name: Kivrana"
        "\nBundle Identifier: com.tramor.kivrana\nApplication Build Version: 1.2.3"
        "\nEngine Build Version: Kivrana engine 1.2.3\nDevice System Language: Turkish"
        "\nPlatform: Linux\nUser Rate: 2\n" +
        dashes + "\n\nFeedback Message:\n" + dashes + "\nMore cranes.\n.Dot line\n" + dashes + "\n";
    EXPECT_EQ(m.body, body);
    EXPECT_EQ(m.subject, "Feedback Mail (me@example.org)");
    EXPECT_EQ(m.from, "game@example.org");
    EXPECT_EQ(m.to, "team@example.org");
    EXPECT_EQ(lines.back(), "Mail send:\n" + body);
    EXPECT_EQ(t.store().Get("isAppRated"), 1);
    EXPECT_EQ(Shown("RatingWindow"), nullptr);
    std::vector<std::string> types = Types();
    EXPECT_EQ(std::count(types.begin(), types.end(), "rate_type=Rated and send Feedback"), 2);
}

// The Menu scene with the window up at once, played through real pointer taps on the canvas.
class RatingOnTheMenu : public ::testing::Test {
protected:
    // The services point at members declared above scoped_, so these are already built here and
    // outlive it.
    RatingOnTheMenu() : scoped_(Services{.analytics = &analytics, .mail = &outbox, .urlOpener = &urls}) {
        AddGameModules(t.engine(), true, AdsSettings{});
        canvas_ = t.engine().FindModule<CanvasModule>();
    }

    void OpenMenu() {
        t.store().Delete("isAppRated");
        t.store().Delete("remindRating");
        // With 2 stored, this opening is the third, which meets the default reminder of 3. The two
        // deletions remove what the previous case saved, so the window isn't held back.
        t.store().Set("gameOpenCounter", 2);
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow("Menu", &error)) << error;
        t.Frames(2);
        ASSERT_NE(t.engine().FindShown("RatingWindow"), nullptr);
        ASSERT_NE(t.engine().FindShown("black"), nullptr);
    }

    static Vector2 CentreOf(const GameObject& o) {
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (10, 20) and (110,
        // 60) give (60, 40).
        auto corners = ElementRect::Of(o).WorldCorners(*o.GetTransform());
        return (corners[0] + corners[2]) * 0.5f;
    }

    // A press and release where the player sees the element; fails when something else is on top.
    void Tap(const std::string& name) {
        GameObject* o = t.engine().FindShown(name);
        ASSERT_NE(o, nullptr) << name;
        Vector2 at = CentreOf(*o);
        GameObject* top = CanvasModule::HitTest(at);
        // The element that handles the tap must be the named one; HitTest's result serves the
        // failure message alone. An ASSERT that fails here returns from Tap, not from the test.
        ASSERT_EQ(CanvasModule::HandlerAt(at), o)
            << name << " is covered by " << (top ? top->Path() : "nothing");
        canvas_->PointerDown(1, 0, at);
        canvas_->PointerUp(1, 0, at);
        t.RunFor(0.3);
    }

    RecordingAnalytics analytics;
    RecordingMailClient mail;
    MailOutbox outbox{mail};
    RecordingUrlOpener urls;
    test::TestEngine t;

private:
    ScopedServices scoped_;
    CanvasModule* canvas_ = nullptr;
};

TEST_F(RatingOnTheMenu, EveryWayOfClosingHidesTheBackdropAndTheMenuTakesTapsAgain) {
    struct Case {
        const char* way;
        std::vector<std::string> taps;
    } cases[] = {
        {"later", {"RateLater"}},
        {"1-3 stars, close the feedback form", {"Star2", "AcceptRating", "CloseWindow"}},
        {"4-5 stars, close", {"Star5", "AcceptRating", "CloseWindow"}},
        {"4-5 stars, open the store", {"Star4", "AcceptRating", "RateMarket"}},
        {"1-3 stars, send the feedback", {"Star1", "AcceptRating", "SendMail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        OpenMenu();
        for (const std::string& name : c.taps) {
            Tap(name);
        }
        // Sending the mail takes real time in the worker; if the window is already gone, this
        // returns without running a frame. The result is ignored because the next line checks the
        // same thing.
        RunFramesUntil(t, [&] { return t.engine().FindShown("RatingWindow") == nullptr; });
        EXPECT_EQ(t.engine().FindShown("RatingWindow"), nullptr);
        EXPECT_EQ(t.engine().FindShown("black"), nullptr);
        GameObject* quit = t.engine().FindShown("ExitButton");
        ASSERT_NE(quit, nullptr);
        // A backdrop left in place would take this point instead of the button.
        EXPECT_EQ(CanvasModule::HandlerAt(CentreOf(*quit)), quit);
        Tap("SettingsButton");
        EXPECT_NE(t.engine().FindShown("Settings"), nullptr);
    }
    // Totals over the five cases: just the last one sends a mail, and just the fourth opens the
    // store.
    EXPECT_EQ(mail.Sent().size(), 1u);
    EXPECT_EQ(urls.Opened().size(), 1u);
}

} // namespace
} // namespace kivrana
