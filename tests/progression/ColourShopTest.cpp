/*
 * Tests a shop that sells colours 1 to 6 for four vehicle lines, and the components that paint a
 * model in the chosen colour. In these tests the two sides meet only in the store: for the crane,
 * CraneColor holds the choice and CraneColor4Open the ownership of colour 4, while
 * ChangeColorCraneMaterialUpdate is raised by a purchase and back at 0 a frame later. The shop
 * tests set the starting balance and any stored colours before Build, because Build already runs
 * the shop's first frame.
 */
#include "progression/ChangeColorGameObjectDelete.h"
#include "progression/ChangeColorMaterial.h"
#include "progression/ChangeColorVehiclesSelect.h"

#include "progression/MetaTestSupport.h"

namespace kivrana::test {
namespace {

class ColourShopTest : public MetaTest {
protected:
    // Fills in the shop's references and runs one frame, so its start-up defaults and lock icons
    // are in place on return. The crane message starts hidden and the other three start shown, so
    // a refusal has to hide the wrong messages as well as show the right one.
    ChangeColorVehiclesSelect* Build() {
        ChangeColorVehiclesSelect* s = Object("Shop")->AddComponent<ChangeColorVehiclesSelect>();
        // The balances in the tests are chosen around this price: 250 buys exactly one colour, 249
        // is one coin short, and 499 buys one and leaves 249.
        s->VehiclesColorPrice = 250;
        s->LockVehiclesColorPanel = Object("LockVehiclesColorPanel", false);
        s->VehiclesColorButton = Object("VehiclesColorButton");
        s->CoinMiktari1 = Label("CoinMiktari1");
        s->CoinMiktari2 = Label("CoinMiktari2");
        s->LockVehiclesColorCraneText = Object("LockVehiclesColorCraneText", false);
        s->LockVehiclesColorDemolitionShear = Object("LockVehiclesColorDemolitionShear", true);
        s->LockVehiclesColorExcavator = Object("LockVehiclesColorExcavator", true);
        s->LockVehiclesColorForklift = Object("LockVehiclesColorForklift", true);
        // Colours count from 1, as in the store keys, so slot 0 of each array is left alone.
        for (int n = 1; n <= 6; ++n) {
            std::string k = std::to_string(n);
            s->CraneColorLockIcon[size_t(n)] = Object("CraneColor" + k + "LockIcon");
            s->ExcavatorColorLockIcon[size_t(n)] = Object("ExcavatorColor" + k + "LockIcon");
            s->ForkliftColorLockIcon[size_t(n)] = Object("ForkliftColor" + k + "LockIcon");
            s->DemolitionShearColorLockIcon[size_t(n)] = Object("DemolitionShearColor" + k + "LockIcon");
            s->CraneColor[size_t(n)] = Object("CraneColor" + k);
            s->ExcavatorColor[size_t(n)] = Object("ExcavatorColor" + k);
            s->ForkliftColor[size_t(n)] = Object("ForkliftColor" + k);
            s->DemolitionShearColor[size_t(n)] = Object("DemolitionShearColor" + k);
        }
        te.Frames(1);
        return s;
    }
    // Gives the numbers of the active markers in rising order. One number means the shop has
    // settled on a colour, all six mean no marker was hidden.
    static std::vector<int> ShownMarkers(const ChangeColorVehiclesSelect::Colours& markers) {
        std::vector<int> shown;
        for (int n = 1; n <= 6; ++n) {
            if (markers[size_t(n)]->ActiveSelf()) {
                shown.push_back(n);
            }
        }
        return shown;
    }
};

// With an empty store, the one frame in Build must write colour 1 as both chosen and open for each
// line, and unlock only its icon.
TEST_F(ColourShopTest, FreshInstallChoosesAndOpensColourOneOfEachLine) {
    ChangeColorVehiclesSelect* s = Build();
    for (const std::string line : {"Crane", "Excavator", "Forklift", "DemolitionShear"}) {
        EXPECT_EQ(store().Get(line + "Color"), 1) << line;
        EXPECT_EQ(store().Get(line + "Color1Open"), 1) << line;
    }
    EXPECT_FALSE(s->CraneColorLockIcon[1]->ActiveSelf());
    EXPECT_TRUE(s->CraneColorLockIcon[2]->ActiveSelf());
    EXPECT_FALSE(s->DemolitionShearColorLockIcon[1]->ActiveSelf());
    EXPECT_TRUE(s->DemolitionShearColorLockIcon[2]->ActiveSelf());
    EXPECT_EQ(ShownMarkers(s->CraneColor), std::vector<int>{1});
    EXPECT_EQ(ShownMarkers(s->ForkliftColor), std::vector<int>{1});
    EXPECT_EQ(ShownMarkers(s->DemolitionShearColor), std::vector<int>{1});
}

// Each line's row of buttons, called by the names the scenes bind, works on that line's keys,
// icons, markers and message only.
struct ShopLine {
    const char* name;
    // Pointers to members let one test body reach the arrays and message of whichever line it runs
    // for, on the shop it has just built.
    ChangeColorVehiclesSelect::Colours ChangeColorVehiclesSelect::*lockIcons;
    ChangeColorVehiclesSelect::Colours ChangeColorVehiclesSelect::*markers;
    Ref<GameObject> ChangeColorVehiclesSelect::*message;
};
constexpr ShopLine kShopLines[] = {
    {"Crane", &ChangeColorVehiclesSelect::CraneColorLockIcon, &ChangeColorVehiclesSelect::CraneColor,
     &ChangeColorVehiclesSelect::LockVehiclesColorCraneText},
    {"Excavator", &ChangeColorVehiclesSelect::ExcavatorColorLockIcon,
     &ChangeColorVehiclesSelect::ExcavatorColor, &ChangeColorVehiclesSelect::LockVehiclesColorExcavator},
    {"Forklift", &ChangeColorVehiclesSelect::ForkliftColorLockIcon, &ChangeColorVehiclesSelect::ForkliftColor,
     &ChangeColorVehiclesSelect::LockVehiclesColorForklift},
    {"DemolitionShear", &ChangeColorVehiclesSelect::DemolitionShearColorLockIcon,
     &ChangeColorVehiclesSelect::DemolitionShearColor,
     &ChangeColorVehiclesSelect::LockVehiclesColorDemolitionShear},
};

// Without this overload GoogleTest would print the pointers to members as raw bytes.
void PrintTo(const ShopLine& line, std::ostream* os) {
    *os << line.name;
}

// Adds the parameter through WithParamInterface because the fixture it extends already brings the
// GoogleTest base class.
class ColourShopLineTest : public ColourShopTest, public ::testing::WithParamInterface<ShopLine> {
protected:
    // Calls the operation by its name, as a scene binding does, so a name the component does not
    // answer to fails here. The assertion leaves only this helper and the test body runs on.
    void Call(ChangeColorVehiclesSelect* s, const std::string& op) {
        ASSERT_TRUE(Invoke(OperationCall{s->GetGameObject(), "ChangeColorVehiclesSelect", op, {}})) << op;
    }
};

TEST_P(ColourShopLineTest, BuysChoosesAndRefusesWithItsOwnKeysAndMessage) {
    const ShopLine line = GetParam();
    const std::string l = line.name;
    store().Set("Coins", 499);
    ChangeColorVehiclesSelect* s = Build();
    Call(s, l + "Renk4");
    EXPECT_EQ(store().Get("Coins"), 249);
    EXPECT_EQ(store().Get(l + "Color4Open"), 1);
    EXPECT_EQ(store().Get(l + "Color"), 4);
    // Raised by the purchase. One frame later it must be 0 again, with the lock icon of colour 4
    // gone.
    EXPECT_EQ(store().Get("ChangeColor" + l + "MaterialUpdate"), 1);
    te.Frames(1);
    EXPECT_FALSE(((*s).*line.lockIcons)[4]->ActiveSelf());
    EXPECT_TRUE(((*s).*line.lockIcons)[5]->ActiveSelf());
    EXPECT_EQ(store().Get("ChangeColor" + l + "MaterialUpdate"), 0);
    // The markers do not follow the purchase by themselves; this operation refreshes them.
    Call(s, l + "ColorButton");
    EXPECT_EQ(ShownMarkers((*s).*line.markers), std::vector<int>{4});

    Call(s, l + "Renk5"); // 249 coins: one short
    EXPECT_EQ(store().Get("Coins"), 249);
    // Asks Has and not Get, because Get returns 0 for a missing key and for a stored 0 alike.
    EXPECT_FALSE(store().Has(l + "Color5Open"));
    EXPECT_EQ(store().Get(l + "Color"), 4);
    EXPECT_TRUE(s->LockVehiclesColorPanel->ActiveSelf());
    EXPECT_FALSE(s->VehiclesColorButton->ActiveSelf());
    for (const ShopLine& other : kShopLines) {
        // Exactly one message may be visible, the one of the line under test. Comparing the
        // pointers to members tells which that is.
        EXPECT_EQ(((*s).*other.message)->ActiveSelf(), other.message == line.message) << other.name;
        if (other.name != l) { // the other lines are untouched
            EXPECT_EQ(store().Get(std::string(other.name) + "Color"), 1) << other.name;
            EXPECT_FALSE(store().Has(std::string(other.name) + "Color4Open")) << other.name;
            EXPECT_EQ(ShownMarkers((*s).*other.markers), std::vector<int>{1}) << other.name;
        }
    }

    Call(s, l + "Renk1"); // owned: free
    EXPECT_EQ(store().Get("Coins"), 249);
    EXPECT_EQ(store().Get(l + "Color"), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryLine, ColourShopLineTest, ::testing::ValuesIn(kShopLines),
                         [](const ::testing::TestParamInfo<ShopLine>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(ColourShopTest, BuyingWithTheExactPriceOpensAndChoosesTheColour) {
    store().Set("Coins", 250);
    ChangeColorVehiclesSelect* s = Build();
    s->CraneRenk(4);
    EXPECT_EQ(store().Get("Coins"), 0);
    EXPECT_EQ(store().Get("CraneColor4Open"), 1);
    EXPECT_EQ(store().Get("CraneColor"), 4);
    // Both coin labels change within the call itself, while the lock icon below is still shown
    // until the next frame.
    EXPECT_EQ(s->CoinMiktari1->text, "0");
    EXPECT_EQ(s->CoinMiktari2->text, "0");
    EXPECT_TRUE(s->CraneColorLockIcon[4]->ActiveSelf());
    te.Frames(1);
    EXPECT_FALSE(s->CraneColorLockIcon[4]->ActiveSelf());
    EXPECT_EQ(store().Get("ChangeColorCraneMaterialUpdate"), 0);
    EXPECT_EQ(ShownMarkers(s->CraneColor), std::vector<int>{1}); // until the marker refresh runs
    s->CraneColorButton();
    EXPECT_EQ(ShownMarkers(s->CraneColor), std::vector<int>{4});
}

TEST_F(ColourShopTest, OneCoinShortShowsThePanelWithTheLineMessageAndChangesNothing) {
    store().Set("Coins", 249);
    ChangeColorVehiclesSelect* s = Build();
    s->ExcavatorRenk(2);
    EXPECT_EQ(store().Get("Coins"), 249);
    EXPECT_FALSE(store().Has("ExcavatorColor2Open"));
    EXPECT_EQ(store().Get("ExcavatorColor"), 1);
    // A refusal must not even create the update key, so there is no repaint to ask for.
    EXPECT_FALSE(store().Has("ChangeColorExcavatorMaterialUpdate"));
    EXPECT_TRUE(s->LockVehiclesColorPanel->ActiveSelf());
    EXPECT_TRUE(s->LockVehiclesColorExcavator->ActiveSelf());
    EXPECT_FALSE(s->LockVehiclesColorCraneText->ActiveSelf());
    EXPECT_FALSE(s->LockVehiclesColorForklift->ActiveSelf());
    EXPECT_FALSE(s->LockVehiclesColorDemolitionShear->ActiveSelf());
    EXPECT_FALSE(s->VehiclesColorButton->ActiveSelf());
}

TEST_F(ColourShopTest, AnOwnedColourIsChosenForFreeWithoutTouchingTheLabels) {
    store().Set("Coins", 10);
    // Ownership is stored up front and 10 coins cannot pay the price, so the choice can only
    // succeed as a free one.
    store().Set("ForkliftColor5Open", 1);
    ChangeColorVehiclesSelect* s = Build();
    // No balance could produce this text, so a refresh of the label during the call would be
    // noticed.
    s->CoinMiktari1->SetText("label");
    s->ForkliftRenk(5);
    EXPECT_EQ(store().Get("Coins"), 10);
    EXPECT_EQ(store().Get("ForkliftColor"), 5);
    EXPECT_EQ(s->CoinMiktari1->text, "label");
    EXPECT_FALSE(s->LockVehiclesColorPanel->ActiveSelf());
}

// The values 0 and 7 lie just outside the range. A stored value is kept even when it is 0, so the
// default of 1 goes only to a missing key, and with no matching marker all six stay shown.
TEST_F(ColourShopTest, AStoredColourOutsideOneToSixLeavesTheMarkersAlone) {
    for (int stored : {0, 7, -3}) {
        store().Set("CraneColor", stored);
        ChangeColorVehiclesSelect* s = Build();
        EXPECT_EQ(ShownMarkers(s->CraneColor).size(), 6u) << stored;
        EXPECT_EQ(store().Get("CraneColor"), stored);
    }
}

// A machine model: a renderer whose paint component picks the persisted colour.
class PaintTest : public MetaTest {
protected:
    // Runs no frame, so the test decides when the model starts and can set the stored colour
    // beforehand.
    template <class Paint = ChangeColorCraneMaterial> GameObject* Model(bool shown = true) {
        GameObject* model = Object("Crane", shown);
        model->AddComponent<MeshRenderer>();
        auto* paint = model->AddComponent<Paint>();
        for (int n = 1; n <= 6; ++n) {
            paint->MaterialRenk[size_t(n)] = materials[size_t(n)];
        }
        return model;
    }
    // Returns the material itself, or null if the renderer has none. Tests compare pointers, which
    // works because each colour below is a separate object.
    Material* Painted(GameObject* model) { return model->GetComponent<MeshRenderer>()->GetSharedMaterial(0); }

    std::array<std::shared_ptr<Material>, 7> materials = [] {
        std::array<std::shared_ptr<Material>, 7> m;
        for (size_t n = 1; n <= 6; ++n) {
            m[n] = std::make_shared<Material>(Color(float(n) / 6, 0, 0, 1));
        }
        return m;
    }();
};

TEST_F(PaintTest, TheModelShowsTheColourChosenWhenItStartedUntilItIsMadeAnew) {
    store().Set("CraneColor", 3);
    GameObject* model = Model();
    te.Frames(1);
    EXPECT_EQ(Painted(model), materials[3].get());

    GameObject* original = Model();
    // Placed away from the origin, so the check on x at the end proves that the copy took over
    // this position.
    original->GetTransform()->SetPosition(Vector3(4, 0, 2));
    auto* recreate = model->AddComponent<ChangeColorGameObjectDelete>();
    recreate->Kepce = original;
    // This frame starts the second model while 3 is still stored. It therefore stays on 3 after
    // the choice changes to 6, and only the copy, which starts later, shows 6.
    te.Frames(1);
    store().Set("CraneColor", 6);
    te.Frames(1);
    EXPECT_EQ(Painted(model), materials[3].get());

    recreate->Instantiate();
    recreate->DeleteGameObject();
    te.Frames(1);
    EXPECT_EQ(Painted(original), materials[3].get());
    GameObject* copy = nullptr;
    // The copy is looked up in the scene as the object with a crane paint component that is not
    // the model it was made from.
    for (const auto& o : engine().PersistentScene().Objects()) {
        if (o.get() != original && o->GetComponent<ChangeColorCraneMaterial>()) {
            copy = o.get();
        }
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Painted(copy), materials[6].get());
    EXPECT_NEAR(copy->GetTransform()->Position().x, 4, 1e-5);
}

// Each line gets a different number, so a component reading another line's key would show the
// wrong material.
TEST_F(PaintTest, EachLinesPaintFollowsItsOwnLinesChoice) {
    store().Set("CraneColor", 2);
    store().Set("ExcavatorColor", 3);
    store().Set("ForkliftColor", 4);
    store().Set("DemolitionShearColor", 5);
    GameObject* crane = Model<ChangeColorCraneMaterial>();
    GameObject* excavator = Model<ChangeColorExcavatorMaterial>();
    GameObject* forklift = Model<ChangeColorForkliftMaterial>();
    GameObject* shear = Model<ChangeColorDemolitionShearMaterial>();
    te.Frames(1);
    EXPECT_EQ(Painted(crane), materials[2].get());
    EXPECT_EQ(Painted(excavator), materials[3].get());
    EXPECT_EQ(Painted(forklift), materials[4].get());
    EXPECT_EQ(Painted(shear), materials[5].get());
}

// The renderer starts without a material and there is none for colour 9, so null here means the
// paint component left it as it was.
TEST_F(PaintTest, AStoredColourOutsideOneToSixKeepsTheRenderersMaterial) {
    store().Set("CraneColor", 9);
    GameObject* model = Model();
    te.Frames(1);
    EXPECT_EQ(Painted(model), nullptr);
}

} // namespace
} // namespace kivrana::test
