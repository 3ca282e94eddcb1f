/*
 * Draws the simulated network's ads as canvas objects. The constructor builds the whole tree once;
 * Refresh then switches parts on and off and rewrites the texts from the network's state. The
 * button handlers tell the network first and refresh after, so the click shows at once. They
 * capture this, so the AdScreen must stay at its address while its buttons can be clicked.
 */
#include "platform/services/ads/AdScreen.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/ads/SimulatedAdNetwork.h"

#include <cmath>
#include <string>

namespace kivrana {
namespace {

constexpr int32_t kAboveEveryScene = 1000;
const Color kPanel{0.08f, 0.10f, 0.12f, 0.97f};
const Color kYellow = Color::FromBytes(245, 190, 30);

// Positions are canvas-wide, not relative to the parent: the progress bar and the track that holds
// it both get {640, 320}.
GameObject* Element(Engine& engine, const std::string& name, Transform* parent, Vector3 position, float width,
                    float height) {
    GameObject* o = engine.CreateObject(name, parent);
    o->GetTransform()->SetPosition(position);
    auto* rect = o->AddComponent<RectTransform>();
    rect->width = width;
    rect->height = height;
    return o;
}

Image* Fill(GameObject* o, Color color, ImageShape shape = ImageShape::Rounded) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    return image;
}

// The box height follows the font size: 40 gives a height of 56.
Text* Label(Engine& engine, const std::string& name, Transform* parent, Vector3 position, float width,
            float size, const std::string& text) {
    auto* label = Element(engine, name, parent, position, width, size * 1.4f)->AddComponent<Text>();
    label->fontSize = size;
    label->text = text;
    return label;
}

GameObject* TextButton(Engine& engine, const std::string& name, Transform* parent, Vector3 position,
                       const std::string& text, Color color, std::function<void()> onClick) {
    GameObject* o = Element(engine, name, parent, position, 240, 64);
    Fill(o, color);
    o->AddComponent<Button>()->AddListener(std::move(onClick));
    Label(engine, name + "Label", o->GetTransform(), position, 220, 24, text)->color = Color::Black();
    return o;
}

} // namespace

AdScreen::AdScreen(Engine& engine, SimulatedAdNetwork& network) : network_(network) {
    GameObject* root = engine.CreateObject("AdScreen");
    root->AddComponent<Canvas>()->sortOrder = kAboveEveryScene;
    engine.DontDestroyOnLoad(root);
    Transform* rootT = root->GetTransform();

    // y grows upwards and positions are centres: 50 high around 695 spans 670 to 720, the top
    // edge.
    GameObject* banner = Element(engine, "AdBanner", rootT, {640, 720 - 25, 0}, 320, 50);
    Fill(banner, Color(0.95f, 0.95f, 0.93f, 1), ImageShape::Rect);
    Label(engine, "AdBannerText", banner->GetTransform(), {640, 695, 0}, 300, 18, "Ad - Kivrana test banner")
        ->color = Color::Black();
    banner_ = banner;

    GameObject* full = Element(engine, "AdFullScreen", rootT, {640, 360, 0}, 1280, 720);
    Fill(full, kPanel, ImageShape::Rect);
    Transform* fullT = full->GetTransform();
    title_ = Label(engine, "AdTitle", fullT, {640, 470, 0}, 900, 40, "");
    countdown_ = Label(engine, "AdCountdown", fullT, {640, 380, 0}, 900, 28, "");
    GameObject* track = Element(engine, "AdProgressTrack", fullT, {640, 320, 0}, 600, 12);
    Fill(track, Color(1, 1, 1, 0.2f));
    GameObject* bar = Element(engine, "AdProgress", track->GetTransform(), {640, 320, 0}, 600, 12);
    progress_ = Fill(bar, kYellow);
    // Close and Skip share one spot. Refresh shows Close once the countdown is over and Skip
    // before that, so they never overlap.
    close_ = TextButton(engine, "AdCloseButton", fullT, {1100, 650, 0}, "Close", kYellow, [this] {
        network_.Close();
        Refresh();
    });
    skip_ = TextButton(engine, "AdSkipButton", fullT, {1100, 650, 0}, "Skip (no reward)",
                       Color(0.7f, 0.7f, 0.7f, 1), [this] {
                           network_.SkipRewarded();
                           Refresh();
                       });
    fullScreen_ = full;
    Refresh();
}

void AdScreen::Refresh() {
    // The banner gives way while a full-screen ad is up.
    banner_->SetActive(network_.BannerShown() && network_.OnScreen() == SimulatedAdNetwork::Screen::None);
    SimulatedAdNetwork::Screen screen = network_.OnScreen();
    fullScreen_->SetActive(screen != SimulatedAdNetwork::Screen::None);
    // The hidden panel keeps its old texts; they are rewritten when the next ad shows.
    if (screen == SimulatedAdNetwork::Screen::None) {
        return;
    }
    bool rewarded = screen == SimulatedAdNetwork::Screen::Rewarded;
    double left = network_.CloseCountdown();
    // Rounded up, so the text does not reach 0 before the ad may be closed: 4.2 seconds left reads
    // 5, and 0.1 reads 1.
    int seconds = int(std::ceil(left));
    title_->SetText(rewarded ? "Rewarded video" : "Advertisement");
    countdown_->SetText(left <= 0  ? (rewarded ? "Reward earned - close to collect" : "")
                        : rewarded ? "Reward in " + std::to_string(seconds) + " s"
                                   : "Close in " + std::to_string(seconds) + " s");
    // The bar fills as the time runs down: with 6 of 15 seconds left it stands at 1 - 6 / 15 =
    // 0.6.
    progress_->SetFillAmount(float(1 - left / network_.ShownSeconds()));
    close_->SetActive(left <= 0);
    skip_->SetActive(rewarded && left > 0);
}

} // namespace kivrana
