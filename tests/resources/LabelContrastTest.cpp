// Every label of every scene and template reads on what lies under it: the contrast of its colour
// with the colours drawn before it there is at least 4.5:1 (relative luminance, as the readability
// guidelines define it). Worked out from the files as loaded, hidden objects included: a label is
// taken as shown with its parents, and with whatever the files show beside it. Where nothing opaque
// lies under a label, the game's world shows through, and the label must read on black and on white.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace kivrana::test {
namespace {

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const Color& a, const Color& b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(const Color& top, const Color& base) {
    auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), 1};
}

TEST(Contrast, FollowsTheGuidelinesFormula) {
    EXPECT_NEAR(Contrast(Color::White(), Color::Black()), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(Color::FromBytes(118, 118, 118), Color::White()), 4.54, 0.01);
    EXPECT_NEAR(Contrast(Color::White(), Color::FromBytes(245, 190, 30)), 1.71, 0.01) << "white on yellow";
    EXPECT_NEAR(Contrast(Color(0.05f, 0.05f, 0.05f), Color::FromBytes(245, 190, 30)), 11.37, 0.01);
    const Color panel = Over({0.08f, 0.10f, 0.12f, 0.75f}, Color::White());
    EXPECT_GT(Contrast(Color::White(), panel), 4.5) << "a panel over a bright sky";
}

// One element of the files in the order the canvases draw it.
struct Drawn {
    GameObject* object;
    int sortOrder;
    size_t layer, index; // the pre-order index of its layer's canvas object, and its own
};

// Elements below a canvas only; a template is placed in a canvas when it is used, so its root
// counts as inside one.
void Collect(GameObject* o, bool inCanvas, std::optional<int> order, size_t layer, std::vector<Drawn>& out) {
    const size_t index = out.size() + 1;
    if (const Canvas* c = o->GetComponent<Canvas>()) {
        if (!inCanvas || c->overrideSorting) {
            order = c->sortOrder;
            layer = index;
        }
        inCanvas = true;
    }
    if (order) {
        out.push_back({o, *order, layer, index});
    }
    Transform* t = o->GetTransform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        Collect(t->Child(i)->GetGameObject(), inCanvas, order, layer, out);
    }
}

// Shown whenever the label is: every object from it up to one that holds the label is shown.
bool ShownWith(const GameObject* under, const GameObject* label) {
    for (const Transform* t = under->GetTransform(); t; t = t->Parent()) {
        for (const Transform* l = label->GetTransform(); l; l = l->Parent()) {
            if (l == t) {
                return true;
            }
        }
        if (!t->GetGameObject()->ActiveSelf()) {
            return false;
        }
    }
    return true;
}

std::string PathOf(const GameObject* o) {
    std::string path = o->Name();
    for (const Transform* t = o->GetTransform()->Parent(); t; t = t->Parent()) {
        path = t->GetGameObject()->Name() + "/" + path;
    }
    return path;
}

// The labels below the given roots whose contrast with what lies under them is under 4.5:1; the
// roots of a template are taken as placed in a canvas.
std::vector<std::string> UnreadableLabels(const std::vector<GameObject*>& roots, bool placed = false) {
    std::vector<Drawn> drawn;
    for (GameObject* root : roots) {
        Collect(root, false, placed ? std::optional<int>(0) : std::nullopt, 0, drawn);
    }
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
        return std::tie(a.sortOrder, a.layer, a.index) < std::tie(b.sortOrder, b.layer, b.index);
    });
    std::vector<std::string> problems;
    for (size_t i = 0; i < drawn.size(); ++i) {
        GameObject* label = drawn[i].object;
        std::vector<std::pair<const char*, Color>> inks;
        if (const Text* text = label->GetComponent<Text>()) {
            inks.push_back({"text", text->color});
        }
        if (const InputField* field = label->GetComponent<InputField>()) {
            inks.push_back({"typed text", field->textColor});
            inks.push_back({"placeholder", field->placeholderColor});
        }
        if (inks.empty()) {
            continue;
        }
        auto corners = ElementRect::Of(*label).WorldCorners(*label->GetTransform());
        const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        std::vector<Color> under;
        for (size_t k = 0; k <= i; ++k) {
            const Image* image = drawn[k].object->GetComponent<Image>();
            if (!image || !ShownWith(drawn[k].object, label)) {
                continue;
            }
            auto box = ElementRect::Of(*drawn[k].object).WorldCorners(*drawn[k].object->GetTransform());
            float x0 = box[0].x, x1 = x0, y0 = box[0].y, y1 = y0;
            for (const Vector2& c : box) {
                x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y),
                y1 = std::max(y1, c.y);
            }
            if (centre.x >= x0 && centre.x <= x1 && centre.y >= y0 && centre.y <= y1) {
                under.push_back(image->color);
            }
        }
        auto opaque =
            std::find_if(under.rbegin(), under.rend(), [](const Color& c) { return c.a >= 0.999f; });
        std::vector<Color> bases = opaque != under.rend()
                                       ? std::vector<Color>{Color::Black()}
                                       : std::vector<Color>{Color::Black(), Color::White()};
        const size_t from = opaque != under.rend() ? size_t(under.rend() - opaque) - 1 : 0;
        for (const auto& [what, ink] : inks) {
            for (const Color& base : bases) {
                Color back = base;
                for (size_t k = from; k < under.size(); ++k) {
                    back = Over(under[k], back);
                }
                const double ratio = Contrast(Over(ink, back), back);
                if (ratio < 4.5) {
                    std::ostringstream line;
                    line.precision(2);
                    line << PathOf(label) << ": " << what << " at " << std::fixed << ratio << ":1";
                    problems.push_back(line.str());
                    break;
                }
            }
        }
    }
    return problems;
}

// A small fixture: a white label on a yellow button reads badly, a dark one well; a white label on a
// see-through panel reads on dark worlds only.
TEST(LabelContrast, NamesTheLabelsThatReadBadlyOnWhatLiesUnderThem) {
    TestEngine t;
    auto element = [&](const std::string& name, GameObject* parent, Vector3 at, Color colour, bool image) {
        GameObject* o = t.Create(name, parent->GetTransform());
        o->GetTransform()->SetPosition(at);
        o->AddComponent<RectTransform>();
        if (image) {
            o->AddComponent<Image>()->color = colour;
        } else {
            o->AddComponent<Text>()->color = colour;
        }
        return o;
    };
    GameObject* canvas = t.Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = element("Button", canvas, {640, 360, 0}, Color::FromBytes(245, 190, 30), true);
    element("White", button, {640, 360, 0}, Color::White(), false);
    element("Dark", button, {640, 360, 0}, Color(0.05f, 0.05f, 0.05f), false);
    // Under the glass a hidden black box would make its label read; shown at other times, it does not count.
    element("HiddenBox", canvas, {200, 200, 0}, Color::Black(), true)->SetActive(false);
    GameObject* glass = element("Glass", canvas, {200, 200, 0}, {0.1f, 0.1f, 0.1f, 0.3f}, true);
    element("OnGlass", glass, {200, 200, 0}, Color::White(), false);
    EXPECT_EQ(UnreadableLabels({canvas}), (std::vector<std::string>{"Canvas/Button/White: text at 1.71:1",
                                                                    "Canvas/Glass/OnGlass: text at 1.94:1"}));
}

std::vector<std::string> TemplatePaths() {
    std::vector<std::string> paths;
    const std::filesystem::path prefabs = std::filesystem::path(KIVRANA_RESOURCES_DIR) / "prefabs";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefabs)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        if (nlohmann::json::parse(in, nullptr, false).contains("object")) {
            std::string rel = std::filesystem::relative(entry.path(), prefabs).replace_extension().string();
            paths.push_back(rel);
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(LabelContrast, EveryLabelOfEverySceneAndTemplateReads) {
    int files = 0;
    for (const char* scene : {"Menu", "CraneLevelSelect", "ExcavatorLevelSelect", "ForkliftLevelSelect",
                              "DemolitionShearLevelSelect", "Levels", "FreeRide"}) {
        TestEngine t;
        std::string error;
        ASSERT_TRUE(t.engine().LoadSceneNow(scene, &error)) << error;
        for (const std::string& p : UnreadableLabels(t.engine().LoadedScene()->Roots())) {
            ADD_FAILURE() << scene << ": " << p;
        }
        ++files;
    }
    TestEngine t;
    for (const std::string& path : TemplatePaths()) {
        std::string error;
        GameObject* root = t.engine().Prefabs().Get(path, &error);
        ASSERT_NE(root, nullptr) << error;
        for (const std::string& p : UnreadableLabels({root}, true)) {
            ADD_FAILURE() << path << ": " << p;
        }
        ++files;
    }
    EXPECT_GT(files, 25);
}

} // namespace
} // namespace kivrana::test
