#include "progression/PaintPreview.h"

#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/ChangeColorMaterial.h"
#include "progression/MetaTestSupport.h"

#include <memory>

namespace kivrana::test {
namespace {

// A crane model with two painted parts (one deep in the model) and a steel one, the six locks
// of the shop, the row's six preview buttons and its prompt; colour 3 is bought besides the free
// colour 1.
class PaintPreviewTest : public MetaTest {
protected:
    void SetUp() override {
        for (int n = 1; n <= 6; ++n) {
            paints[size_t(n)] = std::make_shared<Material>(Color(0.1f * float(n), 0.2f, 0.3f));
        }
        model = Object("CraneModel");
        cab = Part("Cab", model, true);
        boom = Part("Boom", Part("Superstructure", model, false)->GetGameObject(), true);
        steel = Part("Chassis", model, false);
        store().Set("CraneColor1Open", 1);
        store().Set("CraneColor3Open", 1);
        GameObject* row = Object("CranePaint");
        preview = row->AddComponent<PaintPreview>();
        preview->line = MachineLine::Crane;
        preview->model = model;
        for (int n = 1; n <= 6; ++n) {
            preview->LockIcon[size_t(n)] =
                Object("CraneColor" + std::to_string(n) + "LockIcon", n != 1 && n != 3);
            preview->PreviewButton[size_t(n)] = Object("CranePreviewButton" + std::to_string(n), false);
            preview->ColourButton[size_t(n)] = Object("CraneRenk" + std::to_string(n));
        }
        preview->prompt = Object("CranePaintPrompt", false);
        te.Frames(1);
    }
    MeshRenderer* Part(const std::string& name, GameObject* parent, bool painted) {
        GameObject* o = te.Create(name, parent->GetTransform());
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(0, painted ? paints[1] : steelMaterial);
        if (painted) {
            o->AddComponent<ChangeColorCraneMaterial>()->MaterialRenk = paints;
        }
        return r;
    }
    // Its lock shown, and its preview button to tap in place of its own button; else its own
    // button and no lock.
    static bool Locked(int n) {
        const std::string k = std::to_string(n);
        const bool lock = GameObject::Find("CraneColor" + k + "LockIcon") != nullptr;
        const bool preview = GameObject::Find("CranePreviewButton" + k) != nullptr;
        const bool own = GameObject::Find("CraneRenk" + k) != nullptr;
        EXPECT_TRUE(lock == preview && preview != own) << "colour " << n;
        return lock && preview && !own;
    }
    void ExpectPainted(int n) {
        EXPECT_EQ(cab->GetSharedMaterial(0), paints[size_t(n)].get());
        EXPECT_EQ(boom->GetSharedMaterial(0), paints[size_t(n)].get());
        EXPECT_EQ(steel->GetSharedMaterial(0), steelMaterial.get()) << "only the painted parts";
    }

    ChangeColorMaterial::Materials paints;
    std::shared_ptr<Material> steelMaterial = std::make_shared<Material>(Color(0.47f, 0.49f, 0.51f));
    GameObject* model = nullptr;
    MeshRenderer *cab = nullptr, *boom = nullptr, *steel = nullptr;
    PaintPreview* preview = nullptr;
};

TEST_F(PaintPreviewTest, ALockedColourPaintsTheModelAndLetsItsButtonThroughWithoutBuying) {
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Locked(n), n != 1 && n != 3) << "only the colours not bought can be tried, colour " << n;
    }
    preview->Preview(4);
    ExpectPainted(4);
    EXPECT_FALSE(Locked(4)) << "the second tap reaches the colour's button";
    EXPECT_TRUE(preview->prompt->ActiveSelf());
    EXPECT_FALSE(store().Has("CraneColor")) << "nothing chosen";
    EXPECT_EQ(store().Get("CraneColor4Open"), 0) << "nothing bought";

    preview->Preview(5);
    ExpectPainted(5);
    EXPECT_TRUE(Locked(4)) << "the colour tried before is locked again";
    EXPECT_FALSE(Locked(5));

    preview->Preview(3);
    ExpectPainted(3);
    EXPECT_FALSE(Locked(3)) << "a bought colour has no lock";
    EXPECT_TRUE(Locked(5));
    EXPECT_FALSE(preview->prompt->ActiveSelf()) << "nothing to buy";

    for (int bad : {0, 7, -1}) {
        preview->Preview(bad);
        ExpectPainted(3);
        EXPECT_EQ(preview->Tried(), 3);
    }
}

// The shop's row is made anew after every choice: gone, it puts the lock back over a colour that
// was tried and not bought, and leaves a bought one open.
TEST_F(PaintPreviewTest, TheRowMadeAnewRelocksOnlyAColourStillNotBought) {
    const PaintPreview::Colours locks = preview->LockIcon;
    preview->Preview(4);
    engine().Destroy(preview->GetGameObject());
    te.Frames(1);
    EXPECT_TRUE(locks[4]->ActiveSelf()) << "the lock is back over the colour tried";

    // The row made anew, with its own buttons and prompt, copied as they stood: it starts as the
    // store has it.
    GameObject* again = Object("CranePaint");
    auto* second = again->AddComponent<PaintPreview>();
    second->line = MachineLine::Crane;
    second->model = model;
    second->LockIcon = locks;
    second->prompt = Object("CranePaintPrompt");
    for (int n = 1; n <= 6; ++n) {
        second->PreviewButton[size_t(n)] = Object("CranePreviewButton" + std::to_string(n), false);
        second->ColourButton[size_t(n)] = Object("CraneRenk" + std::to_string(n));
    }
    te.Frames(1);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(Locked(n), n != 1 && n != 3) << "colour " << n;
    }
    EXPECT_FALSE(second->prompt->ActiveSelf()) << "no colour tried yet";
    second->Preview(6);
    store().Set("CraneColor6Open", 1); // the second tap bought it
    engine().Destroy(again);
    te.Frames(1);
    EXPECT_FALSE(locks[6]->ActiveSelf()) << "a bought colour stays open";
}

// Colour 1 is free: on a fresh install its own button shows before the shop has written a key.
TEST_F(PaintPreviewTest, ColourOneIsNeverBehindAPreviewButton) {
    store().Delete("CraneColor1Open");
    GameObject* fresh = Object("Fresh");
    auto* p = fresh->AddComponent<PaintPreview>();
    p->line = MachineLine::Crane;
    GameObject* own = Object("Own");
    GameObject* tryIt = Object("Try", false);
    p->ColourButton[1] = own;
    p->PreviewButton[1] = tryIt;
    te.Frames(1);
    EXPECT_TRUE(own->ActiveSelf());
    EXPECT_FALSE(tryIt->ActiveSelf());
}

} // namespace
} // namespace kivrana::test
