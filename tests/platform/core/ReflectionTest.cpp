/*
 * Checks how structs nested in a component are registered as flat, named fields and how scene
 * files reach them. A part describes its members once, with "{}" where the word of a use goes; the
 * component then registers it as a single part or as a family, one word per array element. The
 * tests read the resulting names, load scenes and template copies through them, and make wrong
 * registrations stop the program.
 */
#include "platform/core/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Register.h"
#include "support/TempResources.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>

namespace kivrana {

struct TestEnds {
    Ref<Transform> first, second;

    static void Describe(PartBuilder<TestEnds>& part) {
        // The braces are filled in by the use: nothing gives "first", the word "1" gives "first1".
        part.Member(&TestEnds::first, "first{}");
        part.Member(&TestEnds::second, "second{}");
    }
};

struct TestLimb {
    Ref<Transform> target;
    float speed = 0;
    TestEnds ends;

    static void Describe(PartBuilder<TestLimb>& part) {
        part.Member(&TestLimb::target, "target");
        part.Member(&TestLimb::speed, "speed");
        // A part inside a part adds its members to the outer one's list at this place, so a limb
        // counts four members: target, speed, first and second.
        part.Part(&TestLimb::ends);
    }
};

class TestLimbs : public Component {
public:
    TestLimb main;
    std::array<TestLimb, 2> side;
    std::array<TestEnds, 2> pins;
};

KIVRANA_COMPONENT(TestLimbs) {
    type.Part(&TestLimbs::main);
    // The four patterns replace the members' own names in that order, and each word fills all of
    // them: "L" gives sideL, speed_L, aL and bL for element 0, "R" the same for element 1.
    type.PartFamily(&TestLimbs::side, {"L", "R"}, {"side{}", "speed_{}", "a{}", "b{}"});
    // Without patterns the members keep their own names, and the word goes into their braces:
    // first1, second1, first2, second2.
    type.PartFamily(&TestLimbs::pins, {"1", "2"});
}

namespace {

struct Parts : ::testing::Test {
    test::TempResources dir;
    test::TestEngine t;
};

TEST(PartNames, AUseNamesEveryMemberOnceInTheOrderOfTheParts) {
    const TypeInfo* info = TypeRegistry::Get().Find("TestLimbs");
    ASSERT_NE(info, nullptr);
    std::vector<std::string> names;
    for (const FieldInfo& f : info->fields) {
        names.push_back(f.name);
    }
    // The order is that of registration, with a family going through all members of one element
    // before the next element.
    EXPECT_EQ(names, (std::vector<std::string>{"target", "speed", "first", "second", "sideL", "speed_L", "aL",
                                               "bL", "sideR", "speed_R", "aR", "bR", "first1", "second1",
                                               "first2", "second2"}));
}

TEST_F(Parts, SceneFieldsReachEachPartAndTemplateCopiesKeepTheirOwnReferences) {
    dir.Write("prefabs/Rig.json", R"({"object": {"name": "Rig",
        "children": [{"id": "arm", "name": "Arm"}, {"id": "pin", "name": "Pin"}],
        "components": [{"type": "TestLimbs", "target": "@arm", "speed": 2, "second": "@pin",
                        "sideR": "@pin", "speed_R": 5, "aR": "@arm", "first2": "@arm"}]}})");
    // In an override "." means the root of the template instance. Only the second copy changes
    // speed and speed_L.
    dir.Write("scenes/S.json", R"({"objects": [{"template": "Rig", "id": "r1", "name": "One"},
        {"template": "Rig", "id": "r2", "name": "Two",
         "override": {".": {"components": {"TestLimbs": {"speed_L": 3, "speed": 4}}}}}]})");
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("S", &error)) << error;

    // Arm and Pin are looked up under each rig, so a reference still pointing at the template or
    // at the other copy would fail here. Fields the template does not name stay null.
    for (const char* name : {"One", "Two"}) {
        GameObject* rig = GameObject::Find(name);
        ASSERT_NE(rig, nullptr) << name;
        auto* limbs = rig->GetComponent<TestLimbs>();
        Transform* arm = rig->GetTransform()->Find("Arm");
        Transform* pin = rig->GetTransform()->Find("Pin");
        ASSERT_TRUE(limbs && arm && pin) << name;
        EXPECT_EQ(limbs->main.target.Get(), arm) << name;
        EXPECT_EQ(limbs->main.ends.first.Get(), nullptr) << name;
        EXPECT_EQ(limbs->main.ends.second.Get(), pin) << name;
        EXPECT_EQ(limbs->side[0].target.Get(), nullptr) << name;
        EXPECT_EQ(limbs->side[1].target.Get(), pin) << name;
        EXPECT_EQ(limbs->side[1].ends.first.Get(), arm) << name;
        EXPECT_FLOAT_EQ(limbs->side[1].speed, 5) << name;
        EXPECT_EQ(limbs->pins[0].first.Get(), nullptr) << name;
        EXPECT_EQ(limbs->pins[1].first.Get(), arm) << name;
    }
    auto* one = GameObject::Find("One")->GetComponent<TestLimbs>();
    auto* two = GameObject::Find("Two")->GetComponent<TestLimbs>();
    EXPECT_FLOAT_EQ(one->main.speed, 2);
    EXPECT_FLOAT_EQ(two->main.speed, 4);
    EXPECT_FLOAT_EQ(one->side[0].speed, 0);
    EXPECT_FLOAT_EQ(two->side[0].speed, 3);
}

TEST_F(Parts, AMemberIsNamedOnlyUnderTheNameOfItsUse) {
    // Null is accepted for a reference, so this load passes if the names alone are right.
    dir.Write("scenes/S.json", R"({"objects": [{"components": [{"type": "TestLimbs", "first1": null,
        "first": null, "target": null}]}]})");
    std::string error;
    ASSERT_TRUE(t.engine().LoadSceneNow("S", &error)) << error;
    // The pattern with its braces is not itself a field name.
    dir.Write("scenes/S.json", R"({"objects": [{"components": [{"type": "TestLimbs", "first{}": null}]}]})");
    EXPECT_FALSE(t.engine().LoadSceneNow("S", &error));
    // The family renamed target to sideL, so a name built from the member's own name is unknown.
    dir.Write("scenes/S.json", R"({"objects": [{"components": [{"type": "TestLimbs", "sideL": null,
        "target_L": null}]}]})");
    EXPECT_FALSE(t.engine().LoadSceneNow("S", &error));
    EXPECT_NE(error.find("target_L"), std::string::npos) << error;
}

struct TestPair {
    float a = 0, b = 0;
    static void Describe(PartBuilder<TestPair>& part) {
        part.Member(&TestPair::a, "a");
        part.Member(&TestPair::b, "b");
    }
};

// Not registered as a component; each case below describes it into a fresh TypeInfo, so one
// mistake does not affect the next.
class TestTwice : public Component {
public:
    TestPair one, two;
    std::array<TestPair, 2> many;
};

TEST(PartRegistration, MistakesStopTheProgramWithTheirReason) {
    // In this style the child process runs the test binary anew up to the death statement, instead
    // of continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        void (*describe)(TypeBuilder<TestTwice>&);
        const char* message;
    };
    const Case cases[] = {
        {"one name for two members", [](TypeBuilder<TestTwice>& type) { type.Part(&TestTwice::one, {"x"}); },
         "1 names for a part of 2 members"},
        {"two uses under the same names",
         [](TypeBuilder<TestTwice>& type) {
             // Both uses keep the names a and b, so the second one's "a" collides with the
             // first's.
             type.Part(&TestTwice::one);
             type.Part(&TestTwice::two);
         },
         "the field \"a\" is registered twice"},
        {"a family without a word for each",
         [](TypeBuilder<TestTwice>& type) {
             type.PartFamily(&TestTwice::many, {"1"}, {"a{}", "b{}"});
         },
         "a family of 2 parts named by 1 words"},
        {"a family whose names do not tell its members apart",
         [](TypeBuilder<TestTwice>& type) {
             // The members' names hold no braces, so the words "1" and "2" have nowhere to go and
             // both elements are called a and b.
             type.PartFamily(&TestTwice::many, {"1", "2"});
         },
         "the field \"a\" is registered twice"},
    };
    for (const Case& c : cases) {
        // The block runs in a child process, which must die with the message on its error stream;
        // the test itself goes on to the next case.
        EXPECT_DEATH(
            {
                TypeInfo info;
                info.name = "TestTwice";
                TypeBuilder<TestTwice> type(info);
                c.describe(type);
            },
            c.message)
            << c.what;
    }
}

} // namespace
} // namespace kivrana
