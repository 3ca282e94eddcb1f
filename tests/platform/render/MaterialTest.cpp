/*
 * Checks how a material is read from JSON, switched by keyword and named colour, shared or
 * instanced between mesh renderers, and named from a scene file. The first tests work on a
 * Material alone, the renderer tests add components to objects of a TestEngine, and the scene
 * tests write their own resources and load them by scene name. DrawMaterial tells what a slot is
 * drawn with, while the pointer from GetSharedMaterial tells whether two renderers hold the same
 * object. The scene tests change process-wide state, the resources directory and in one case the
 * log, so they put it back before the next test.
 */
#include "platform/render/Material.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kivrana {
namespace {

TEST(Material, FileTextIsReadOrRejectedWithWhere) {
    struct Case {
        const char* text;
        // Otherwise a piece of text the error must contain, so the rest of the message may be
        // reworded freely.
        const char* problem; // null: accepted
    };
    // A bad value is reported by the path of its member: [1, 2] has too few channels for a colour
    // and gives "/color". A misspelt member is refused by name rather than ignored, and a bare
    // array counts as malformed just as text cut short does.
    const Case cases[] = {
        {R"({"color": [0.5, 0.25, 1], "emission": true})", nullptr},
        {R"({"color": "#f5be1e80"})", nullptr},
        {R"({"color": [1, 2]})", "/color"},
        {R"({"colour": [1, 1, 1]})", "unknown member \"colour\""},
        {R"({"emission": 1})", "/emission"},
        {R"([1, 2, 3])", "malformed"},
        {R"({"color": )", "malformed"},
        {R"({"texture": "wood", "texture_scale": 1.2, "specular": 0.5, "glossiness": 0.9, "metallic": 1})",
         nullptr},
        {R"({"texture": "marble"})", "/texture"},
        {R"({"texture": "clouds"})", "/texture"},
        {R"({"texture_scale": 0})", "/texture_scale"},
        {R"({"specular": 1.5})", "/specular"},
        {R"({"metallic": "yes"})", "/metallic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new material for each text, so nothing read from one case can carry over into the
        // next.
        Material m;
        std::string error;
        bool ok = Material::FromJson(c.text, &m, &error);
        EXPECT_EQ(ok, c.problem == nullptr) << error;
        if (c.problem) {
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        }
    }
    Material m;
    std::string error;
    ASSERT_TRUE(Material::FromJson(R"({"color": [0.5, 0.25, 1], "emission": true})", &m, &error));
    // 0.5, 0.25 and 1 have exact binary forms, so reading them from text loses nothing and == will
    // do.
    EXPECT_EQ(m.color, Color(0.5f, 0.25f, 1));
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    // Without an emission colour a material glows in its own colour.
    EXPECT_EQ(m.emissionColor, m.color);
    EXPECT_FALSE(m.texture);

    Material chrome;
    ASSERT_TRUE(Material::FromJson(
        R"({"color": "#c8cdd2", "texture": "corrugated", "texture_scale": 2, "specular": 0.9, "glossiness": 0.8, "metallic": 1})",
        &chrome, &error))
        << error;
    EXPECT_EQ(chrome.texture, SurfaceTexture::Corrugated);
    EXPECT_FLOAT_EQ(chrome.textureScale, 2);
    EXPECT_FLOAT_EQ(chrome.specular, 0.9f);
    EXPECT_FLOAT_EQ(chrome.glossiness, 0.8f);
    EXPECT_FLOAT_EQ(chrome.metallic, 1);
}

TEST(Material, KeywordsAndNamedColours) {
    Material m(Color::FromBytes(205, 50, 40));
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(m.IsKeywordEnabled("_OTHER"));
    m.SetColor("_EmissionColor", Color(1, 1, 0));
    // The named setters and the plain fields are two ways to the same values: "_Color" written
    // here is read back below as m.color.
    m.SetColor("_Color", Color(0, 0, 1));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(1, 1, 0));
    EXPECT_EQ(m.color, Color(0, 0, 1));
    m.DisableKeyword("_EMISSION");
    // Emission follows the keyword alone: the emission colour is still yellow here, yet the
    // material no longer glows.
    EXPECT_FALSE(m.EmissionEnabled());
    EXPECT_FALSE(m.Transparent());
    // Transparency follows the colour's alpha, with no keyword: opaque blue becomes transparent
    // once alpha drops to 0.5.
    m.color.a = 0.5f;
    EXPECT_TRUE(m.Transparent());
}

// Two renderers share their materials until one asks for its own.
TEST(MeshRenderer, InstancesAreOwnedPerRendererAndSlot) {
    test::TestEngine t;
    auto housing = std::make_shared<Material>(Color(0.1f, 0.1f, 0.1f));
    auto lamp = std::make_shared<Material>(Color(0.2f, 0.2f, 0.2f));
    MeshRenderer* a = t.Create("A")->AddComponent<MeshRenderer>();
    MeshRenderer* b = t.Create("B")->AddComponent<MeshRenderer>();
    for (MeshRenderer* r : {a, b}) {
        r->mesh = MeshShape::TrafficLight;
        // One lamp material fills slots 2 to 4 of both renderers, six slots in all, so a write
        // that reached the shared object would show in each of them.
        r->materials = {housing, housing, lamp, lamp, lamp};
    }
    Material* red = a->GetMaterialInstance(2);
    red->color = Color(1, 0, 0);
    red->EnableKeyword("_EMISSION");
    a->GetMaterialInstance(4)->color = Color(0, 1, 0);

    EXPECT_EQ(a->GetMaterialInstance(2), red) << "made once";
    EXPECT_EQ(a->DrawMaterial(2).color, Color(1, 0, 0));
    // Slots 2 and 3 began with the same shared material, so this shows that an instance belongs to
    // one slot and not to every slot holding that material.
    EXPECT_EQ(a->DrawMaterial(3).color, lamp->color) << "slot 3 untouched";
    EXPECT_EQ(a->DrawMaterial(4).color, Color(0, 1, 0));
    for (int slot = 2; slot <= 4; ++slot) {
        EXPECT_EQ(b->GetSharedMaterial(slot), lamp.get()) << "the other light keeps slot " << slot;
    }
    EXPECT_EQ(lamp->color, Color(0.2f, 0.2f, 0.2f));
    EXPECT_FALSE(lamp->IsKeywordEnabled("_EMISSION"));

    // Putting a shared material back drops the instance; the next instance copies the new one.
    a->SetSharedMaterial(2, housing);
    EXPECT_EQ(a->GetSharedMaterial(2), housing.get());
    // The new instance is a separate object that starts with the housing's colour, so changing it
    // leaves the housing alone.
    EXPECT_NE(a->GetMaterialInstance(2), housing.get());
    EXPECT_EQ(a->GetMaterialInstance(2)->color, housing->color);
}

TEST(MeshRenderer, SlotsBeyondTheListDrawWithTheLastMaterial) {
    test::TestEngine t;
    MeshRenderer* r = t.Create("Wheel")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->DrawMaterial(0).color, Color(0.8f, 0.8f, 0.8f)) << "no materials: light grey";
    r->materials = {std::make_shared<Material>(Color(0, 0, 1))};
    // Slot 1 is past the one-entry list, so it draws with entry 0, the last there is.
    EXPECT_EQ(r->DrawMaterial(1).color, Color(0, 0, 1));
    // Only drawing falls back to another material. Asking for an instance at a negative slot, or
    // for the shared material past the end of the list, gives null, which callers must check.
    EXPECT_EQ(r->GetMaterialInstance(-1), nullptr);
    EXPECT_EQ(r->GetSharedMaterial(7), nullptr);
}

// Gives each test a resources directory of its own with one material, steel.json, already in it.
// The process id in the path keeps test processes that run side by side out of each other's files;
// tests within one process run in turn, and TearDown removes the directory between them.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kivrana-render-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "materials");
        Write("materials/steel.json", R"({"color": [0.47, 0.49, 0.51]})");
        Assets::SetResourcesDir(dir_);
    }
    void TearDown() override {
        // Points the assets back at the usual resources before the files go, so later tests do not
        // look in a removed directory.
        Assets::SetResourcesDir(KIVRANA_RESOURCES_DIR);
        std::filesystem::remove_all(dir_);
    }
    // The folder must exist already, as an ofstream creates none. The stream is a temporary,
    // closed at the end of the statement, so the file is complete before a scene is loaded.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir_ / relative) << text;
    }

    std::filesystem::path dir_;
    test::TestEngine engine_;
};

TEST_F(SceneFileTest, MaterialsAreNamedByFileOrByColourAndShared) {
    Write("scenes/Lights.json", R"({"objects": [
        {"name": "Left", "components": [{"type": "MeshRenderer", "mesh": "TrafficLight", "size": [0.4, 1.2, 0.3],
            "materials": ["materials/steel.json", "#202020", "#c82823", "#f5be1e", "#28c85a"]}]},
        {"name": "Right", "components": [{"type": "MeshRenderer", "mesh": "TrafficLight",
            "materials": ["materials/steel.json", "#202020", "#c82823", "#f5be1e", "#28c85a"]}]}
    ]})");
    Write("scenes/Head.json", R"({"objects": [
        {"name": "Lamp", "components": [{"type": "Light", "lightType": "Spot", "spotAngle": 40, "range": 25, "intensity": 2}]}]})");
    std::string error;
    ASSERT_TRUE(engine_.engine().LoadSceneNow("Lights", &error)) << error;
    auto* left = GameObject::Find("Left")->GetComponent<MeshRenderer>();
    auto* right = GameObject::Find("Right")->GetComponent<MeshRenderer>();
    EXPECT_EQ(left->mesh, MeshShape::TrafficLight);
    EXPECT_EQ(left->size, Vector3(0.4f, 1.2f, 0.3f));
    // "#c82823" holds the bytes c8, 28 and 23 in hex, which are 200, 40 and 35.
    EXPECT_EQ(left->DrawMaterial(2).color, Color::FromBytes(200, 40, 35));
    EXPECT_NEAR(left->DrawMaterial(0).color.g, 0.49f, 1e-6f);
    for (int slot = 0; slot < 5; ++slot) {
        // Compares pointers, not colours: the same file name or the same colour text in two
        // objects leads to one shared Material.
        EXPECT_EQ(left->GetSharedMaterial(slot), right->GetSharedMaterial(slot)) << slot;
    }
    ASSERT_TRUE(engine_.engine().LoadSceneNow("Head", &error)) << error;
    auto* lamp = GameObject::Find("Lamp")->GetComponent<Light>();
    EXPECT_EQ(lamp->type, LightType::Spot);
    EXPECT_EQ(lamp->spotAngle, 40);
    EXPECT_EQ(lamp->range, 25);
}

TEST_F(SceneFileTest, AMissingMaterialLogsTheFileAndTheObjectDrawsGrey) {
    Write("scenes/Broken.json", R"({"objects": [
        {"name": "Crate", "components": [{"type": "MeshRenderer", "materials": ["materials/nowhere.json"]}]}]})");
    std::vector<std::string> lines;
    // The sink writes into the local vector, so it must be removed before the function returns.
    int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
    Log::SetQuiet(true);
    std::string error;
    // The result is kept and asserted only once the log is restored: a failing ASSERT returns at
    // once and would leave the sink pointing at a dead vector.
    bool loaded = engine_.engine().LoadSceneNow("Broken", &error);
    Log::SetQuiet(false);
    Log::RemoveSink(sink);
    ASSERT_TRUE(loaded) << error;
    // One warning naming the file (besides the scene's "loaded" line).
    std::erase_if(lines, [](const std::string& l) { return l.starts_with("scene "); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("materials/nowhere.json"), std::string::npos) << lines[0];
    // The load still succeeds, and the slot draws in the same light grey as a renderer with no
    // materials.
    EXPECT_EQ(GameObject::Find("Crate")->GetComponent<MeshRenderer>()->DrawMaterial(0).color,
              Color(0.8f, 0.8f, 0.8f));
}

} // namespace
} // namespace kivrana
