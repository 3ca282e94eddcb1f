/*
 * Loads small scene, template and level files from a temporary resources folder and checks the
 * objects that come out, or the error that names the file and the path at fault. The fixture
 * points the resources folder at its own directory, writes each scene under the same name and
 * loads it through the test engine. Two components serve as targets: one has a field of many
 * kinds, the other counts its starts. The tests go from filled fields and references through
 * includes and overrides to refused files, children built on first showing, and what stays behind
 * after a failure.
 */
#include "platform/core/SceneLoader.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Register.h"
#include "support/TempDir.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kivrana {

enum class TestAxis : int32_t { X = 0, Y = 1, Z = 2 };

// Has fields of the kinds a scene file can fill: numbers, text, a vector, an enum, references, a
// template, calls and a list.
class TestFields : public Component {
public:
    int32_t count = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vector3 offset;
    TestAxis axis = TestAxis::X;
    Ref<GameObject> other;
    Ref<TestFields> peer;
    Ref<GameObject> prefab;
    std::vector<OperationCall> onClick;
    std::vector<float> values;
    // Not registered below, so a scene file cannot set it; it changes only when Hit runs and so
    // shows that a call arrived.
    int32_t hits = 0;
    void Hit(int32_t n) { hits += n; }
};

// The names registered here are the keys a scene file uses, and a key that is not among them is
// refused as an unknown field.
KIVRANA_COMPONENT(TestFields) {
    KV_FIELD(count);
    // The lower bound is checked while loading: a speed of -1 is refused, with the bound in the
    // message.
    KV_FIELD(speed).Min(0);
    KV_FIELD(flag);
    KV_FIELD(text);
    KV_FIELD(offset);
    KV_FIELD(axis);
    KV_FIELD(other);
    KV_FIELD(peer);
    KV_FIELD(prefab);
    KV_FIELD(onClick);
    KV_FIELD(values);
    // This is the name a call in a file gives as "op"; its "arg" becomes the parameter of Hit.
    type.Op("Hit", &TestFields::Hit);
    // Files may name the axis by these words: "Z" is stored as 2, and an unknown word such as "W"
    // is refused.
    type.Enum<TestAxis>({{"X", 0}, {"Y", 1}, {"Z", 2}});
}

// Counts the starts of every copy, to see when deferred objects come to life.
class StartCounter : public Component {
public:
    // Static, so it counts copies no test holds a pointer to. It also lasts from one test to the
    // next, so a test sets it to 0 before it counts.
    static inline int starts = 0;
    Ref<GameObject> outside;
    void Start() override { ++starts; }
};

KIVRANA_COMPONENT(StartCounter) {
    KV_FIELD(outside);
}

namespace {

class SceneFiles : public ::testing::Test {
protected:
    // The old folder is stored before the body replaces it. Members are built before the
    // constructor's body runs, so the engine already exists when the folder changes.
    SceneFiles() : saved_(Assets::ResourcesDir()) { Assets::SetResourcesDir(dir.Path()); }
    // The folder is a setting shared by the whole process; without this, later tests would look
    // for their files in this test's directory.
    ~SceneFiles() override { Assets::SetResourcesDir(saved_); }

    // Each call overwrites the same file, so one test can load many scenes in turn. The result and
    // the error are those of the engine.
    bool Load(const std::string& sceneJson, std::string* error) {
        dir.Write("scenes/S.json", sceneJson);
        return t.engine().LoadSceneNow("S", error);
    }

    test::TempDir dir;
    test::TestEngine t;

private:
    std::filesystem::path saved_;
};

TEST_F(SceneFiles, FillsFieldsReferencesAndCalls) {
    // The reference to the lid is written in the template; each instance has to turn it into a
    // reference to its own lid.
    dir.Write("prefabs/Crate.json", R"({"object": {"name": "Crate", "tag": "kargo",
        "children": [{"id": "lid", "name": "Lid", "position": [0, 1, 0]}],
        "components": [{"type": "TestFields", "other": "@lid", "count": 1}]}})");
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [
        {"id": "a", "name": "A", "position": [1, 2, 3],
         "components": [{"type": "TestFields", "count": 7, "speed": 2.5, "flag": true, "text": "hi",
                         "offset": [1, 0, -1], "axis": "Z", "other": "@b", "peer": "@b", "values": [1, 2],
                         "prefab": {"template": "Crate"},
                         "onClick": [{"target": "@b", "component": "TestFields", "op": "Hit", "arg": 4}]}]},
        {"id": "b", "name": "B", "components": [{"type": "TestFields"}]},
        {"id": "c1", "template": "Crate", "position": [5, 0, 0],
         "override": {"lid": {"name": "Lid1"}, ".": {"components": {"TestFields": {"count": 9}}}}}
    ]})",
                     &error))
        << error;

    // The scene names "@b" in A before it describes B, so this also covers references to objects
    // further down the file.
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    ASSERT_TRUE(a && b);
    auto* f = a->GetComponent<TestFields>();
    EXPECT_EQ(f->count, 7);
    EXPECT_FLOAT_EQ(f->speed, 2.5f);
    EXPECT_TRUE(f->flag);
    EXPECT_EQ(f->text, "hi");
    EXPECT_EQ(f->offset, (Vector3{1, 0, -1}));
    EXPECT_EQ(f->axis, TestAxis::Z);
    EXPECT_EQ(f->other.Get(), b);
    // The same "@b" gives the object itself to a GameObject field and the object's TestFields
    // component to a field of that type.
    EXPECT_EQ(f->peer.Get(), b->GetComponent<TestFields>());
    EXPECT_EQ(f->values, (std::vector<float>{1, 2}));
    // The field holds the template itself, which keeps its name; it is not an instance placed in
    // the scene.
    ASSERT_TRUE(f->prefab);
    EXPECT_EQ(f->prefab->Name(), "Crate");
    EXPECT_EQ(a->GetTransform()->Position(), (Vector3{1, 2, 3}));

    // Runs the call stored in the file: Hit(4) on B, whose count of hits goes from 0 to 4.
    InvokeAll(f->onClick);
    EXPECT_EQ(b->GetComponent<TestFields>()->hits, 4);

    // The template instance: its own copy, inner references remapped, overrides applied.
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Tag(), "kargo");
    auto* cf = crate->GetComponent<TestFields>();
    // The template says 1 and the instance's override says 9, so the override is applied after the
    // template's values.
    EXPECT_EQ(cf->count, 9);
    ASSERT_TRUE(cf->other);
    // The reference goes by id, so renaming the lid in the override does not break it.
    EXPECT_EQ(cf->other->Name(), "Lid1");
    // The instance stands at (5, 0, 0) and the lid's own position is (0, 1, 0), which adds up to
    // (5, 1, 0).
    EXPECT_EQ(cf->other->GetTransform()->Position(), (Vector3{5, 1, 0}));
}

TEST_F(SceneFiles, IncludesHaveTheirOwnIdsAndSeeTheOuterOnes) {
    // This file has no object with the id "panel"; the reference has to be found in the file that
    // includes it.
    dir.Write("levels/one.json", R"({"objects": [
        {"id": "zone", "name": "Zone", "components": [{"type": "TestFields", "other": "@panel"}]}]})");
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [
        {"id": "panel", "name": "DownPanel"},
        {"include": "levels/one.json", "id": "L1"},
        {"include": "levels/one.json", "id": "L2"},
        {"id": "x", "components": [{"type": "TestFields", "other": "@L2/zone"}]}
    ]})",
                     &error))
        << error;
    // The object is given no name, so it is found under its id. Both includes hold a "zone", and
    // the include's own id tells them apart: "@L2/zone".
    auto* x = GameObject::Find("x")->GetComponent<TestFields>();
    ASSERT_TRUE(x->other);
    EXPECT_EQ(x->other->Name(), "Zone");
    EXPECT_EQ(x->other->GetComponent<TestFields>()->other->Name(), "DownPanel");
}

TEST_F(SceneFiles, AnIncludesOverridesWinOverItsFileAndReachItsInstances) {
    // The count of 1 is the value that a path through the include and then the template instance
    // must be able to replace.
    dir.Write("prefabs/Crate.json", R"({"object": {"name": "Crate",
        "children": [{"id": "lid", "name": "Lid", "components": [{"type": "TestFields", "count": 1}]}]}})");
    dir.Write("levels/set.json", R"({"objects": [
        {"id": "cam", "name": "Cam", "position": [0, 6, -12],
         "components": [{"type": "TestFields", "count": 2, "speed": 18, "other": "@panel"}]},
        {"id": "box", "template": "Crate"}]})");
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [
        {"id": "panel", "name": "Panel"},
        {"id": "zone", "name": "Zone"},
        {"include": "levels/set.json", "id": "L1", "override": {
            "cam": {"name": "Cam1", "position": [1, 2, 3], "components": {"TestFields": {"count": 30, "other": "@zone"}}},
            "box/lid": {"name": "Lid1", "components": {"TestFields": {"count": 5}}}}},
        {"include": "levels/set.json", "id": "L2"}
    ]})",
                     &error))
        << error;
    GameObject* zone = GameObject::Find("Zone");
    // The file is included twice: Cam1 comes from the overridden include, Cam from the plain one.
    ASSERT_TRUE(GameObject::Find("Cam1") && GameObject::Find("Cam"));
    auto* overridden = GameObject::Find("Cam1")->GetComponent<TestFields>();
    auto* plain = GameObject::Find("Cam")->GetComponent<TestFields>();
    EXPECT_EQ(overridden->count, 30);
    EXPECT_FLOAT_EQ(overridden->speed, 18);   // a field the override leaves keeps the file's value
    EXPECT_EQ(overridden->other.Get(), zone); // the override's references look in the including file
    EXPECT_EQ(overridden->GetTransform()->Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(plain->count, 2); // the other copy of the file stays as written
    EXPECT_EQ(plain->other->Name(), "Panel");
    ASSERT_NE(GameObject::Find("Lid1"), nullptr);
    // The key "box/lid" goes from the instance's id in the level file to the lid's id in the
    // template; the count changes from 1 to 5.
    EXPECT_EQ(GameObject::Find("Lid1")->GetComponent<TestFields>()->count, 5);
}

TEST_F(SceneFiles, BadFilesAreRefusedWithTheFileAndThePath) {
    // The numbers lie just past a limit or would turn into something plausible. 1e400 does not fit
    // a double and 1e39 does not fit a float; 4294967296 is 2^32, which cut to 32 bits would
    // become 0 and pass as the axis X; 2147483648 is one more than the largest int32_t.
    struct Case {
        std::string scene;
        // This needs to occur somewhere in the error, so many rows give just the end of the
        // message. Paths are written as JSON pointers, where "~1" stands for a slash: the id
        // "g/in" shows up as "g~1in".
        std::string expect;
    } cases[] = {
        {R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})",
         "scenes/S.json: /objects/0/components/0/type: unknown component type \"NoSuchThing\""},
        {R"({"objects": [{"components": [{"type": "TestFields", "cnt": 1}]}]})",
         "scenes/S.json: /objects/0/components/0/cnt: unknown field \"cnt\" of TestFields"},
        {R"({"objects": [{"components": [{"type": "TestFields", "count": 1.5}]}]})",
         "/objects/0/components/0/count: expected a 32-bit integer"},
        {R"({"objects": [{"components": [{"type": "TestFields", "speed": -1}]}]})",
         "/objects/0/components/0/speed: must be at least 0"},
        {R"({"objects": [{"components": [{"type": "TestFields", "other": "@ghost"}]}]})",
         "/objects/0/components/0/other: no object with the id \"ghost\""},
        {R"({"objects": [{"id": "q", "components": [{"type": "TestFields",
             "onClick": [{"target": "@q", "component": "TestFields", "op": "Nope"}]}]}]})",
         "/objects/0/components/0/onClick/0/op: unknown operation \"Nope\" of TestFields"},
        {R"({"objects": [{"components": [{"type": "TestFields", "axis": "W"}]}]})",
         "/objects/0/components/0/axis: unknown value \"W\""},
        {R"({"objects": [{"id": "d"}, {"id": "d"}]})", "/objects/1/id: the id \"d\" is used twice"},
        {R"({"objects": [{"colour": 1}]})", "/objects/0/colour: unknown member \"colour\""},
        {R"({"objects": [{"template": "Missing"}]})", "prefabs/Missing.json: cannot read"},
        {R"({"objects": [)", "scenes/S.json: malformed JSON: parse error at line 1, column 14"},
        {R"({"objects": [{"include": "levels/two.json", "override": {"cam": {"name": "C"}}}]})",
         "/objects/0/override: an include needs an id to be overridden"},
        {R"({"objects": [{"include": "levels/two.json", "id": "L", "override": {"ghost": {"name": "G"}}}]})",
         "/objects/0/override/ghost: the included file has no object \"ghost\""},
        {R"({"objects": [{"include": "levels/two.json", "id": "L",
             "override": {"cam": {"components": {"Camera": {}}}}}]})",
         "/objects/0/override/cam/components/Camera: the object has no component \"Camera\""},
        {R"({"objects": [{"deferred": 1}]})", "/objects/0/deferred: expected true or false"},
        {R"({"objects": [{"template": "Deferring"}]})",
         "prefabs/Deferring.json: /object/deferred: only objects of a scene file can be deferred"},
        // What a deferred object holds has no id before it is built.
        {R"({"objects": [{"id": "g", "active": false, "deferred": true, "children": [{"id": "in"}]},
                         {"components": [{"type": "TestFields", "other": "@g/in"}]}]})",
         "/objects/1/components/0/other: no object with the id \"g~1in\""},
        // Numbers beyond what the field holds: refused with their path, never wrapped or infinite.
        {R"({"objects": [{"position": [1e400, 0, 0]}]})",
         "scenes/S.json: /objects/0/position/0: number out of range"},
        {R"({"objects": [{"position": [0, 1e39, 0]}]})", "/objects/0/position/1: the number is out of range"},
        {R"({"objects": [{"components": [{"type": "TestFields", "count": 18446744073709551615}]}]})",
         "/objects/0/components/0/count: expected a 32-bit integer"},
        {R"({"objects": [{"components": [{"type": "TestFields", "speed": 1e300}]}]})",
         "/objects/0/components/0/speed: the number is out of range"},
        {R"({"objects": [{"components": [{"type": "TestFields", "axis": 4294967296}]}]})",
         "/objects/0/components/0/axis: expected a 32-bit integer"},
        {R"({"objects": [{"id": "q", "components": [{"type": "TestFields", "peer": "@q#2147483648"}]}]})",
         "/objects/0/components/0/peer: expected \"@id#N\" with N from 0 to 2147483647"},
        {R"({"objects": [{"id": "q", "components": [{"type": "TestFields",
             "onClick": [{"target": "@q", "component": "TestFields", "op": "Hit", "arg": 2147483648}]}]}]})",
         "/objects/0/components/0/onClick/0/arg: expected a 32-bit integer argument"},
        // Nesting, repetition and paths that would cost unbounded stack, time or reach other files.
        {R"({"objects": [{"components": [{"type": "TestFields", "values": )" + std::string(70, '[') +
             std::string(70, ']') + "}]}]}",
         "/objects/0/components/0/values/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
        {R"({"objects": [{"include": "levels/chain0.json"}]})", "nested deeper than 128 levels"},
        {R"({"objects": [{"include": "levels/twice0.json"}]})", "more than 4096 includes in one load"},
        {R"({"objects": [{"template": "Twice0"}]})", "more than 250000 objects in one load"},
        {R"({"objects": [{"include": "../../etc/hostname"}]})",
         "scenes/S.json: /objects/0/include: ../../etc/hostname: not a path inside the resources folder"},
        {R"({"objects": [{"include": "/etc/hostname"}]})", "not a path inside the resources folder"},
        {R"({"objects": [{"template": "../../../etc/hostname"}]})", "not a path inside the resources folder"},
        {R"({"objects": [{"include": "levels"}]})", "/objects/0/include: levels: cannot read"},
        // A missing file is named with the file and the path that refer to it.
        {R"({"objects": [{"children": [{"template": "Outer"}]}]})",
         "scenes/S.json: /objects/0/children/0/template: prefabs/Outer.json: /object/children/1/template: "
         "prefabs/Missing.json: cannot read"},
        {R"({"objects": [{"components": [{"type": "TestFields", "prefab": {"template": "Missing"}}]}]})",
         "scenes/S.json: /objects/0/components/0/prefab/template: prefabs/Missing.json: cannot read"},
        {R"({"objects": [{"include": "levels/none.json"}]})",
         "scenes/S.json: /objects/0/include: levels/none.json"},
    };
    // The files below are what the rows refer to. They must exist before the loop, or a row would
    // fail for a missing file and not for the reason it expects.
    dir.Write("prefabs/Deferring.json", R"({"object": {"name": "D", "deferred": true}})");
    dir.Write("levels/two.json", R"({"objects": [{"id": "cam", "name": "Cam"}]})");
    // 130 files that each include the next; 24 that each include the next twice.
    for (int i = 0; i < 130; ++i) {
        dir.Write("levels/chain" + std::to_string(i) + ".json",
                  R"({"objects": [{"include": "levels/chain)" + std::to_string(i + 1) + R"(.json"}]})");
    }
    // The chain has a proper end, so nothing but its depth of more than 128 can make it fail.
    dir.Write("levels/chain130.json", R"({"objects": []})");
    // Twice over 24 levels makes 2^24, about 16.8 million, includes at the bottom, while the depth
    // stays far below its limit. Only a cap on the total can stop it early. The templates double
    // in the same way to reach the cap on objects.
    for (int i = 0; i < 24; ++i) {
        std::string next = "levels/twice" + std::to_string(i + 1) + ".json";
        dir.Write("levels/twice" + std::to_string(i) + ".json",
                  R"({"objects": [{"include": ")" + next + R"("}, {"include": ")" + next + R"("}]})");
        std::string nextTemplate = "Twice" + std::to_string(i + 1);
        dir.Write("prefabs/Twice" + std::to_string(i) + ".json",
                  R"({"object": {"children": [{"template": ")" + nextTemplate + R"("}, {"template": ")" +
                      nextTemplate + R"("}]}})");
    }
    dir.Write("levels/twice24.json", R"({"objects": []})");
    dir.Write("prefabs/Twice24.json", R"({"object": {}})");
    dir.Write("prefabs/Inner.json", R"({"object": {"name": "Inner"}})");
    // The first child is good and the second is missing, so the error must point at
    // /object/children/1.
    dir.Write("prefabs/Outer.json",
              R"({"object": {"children": [{"template": "Inner"}, {"template": "Missing"}]}})");
    for (const Case& c : cases) {
        // A new string for each row, so a message left from the row before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(Load(c.scene, &error)) << c.scene;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error << "\nwanted: " << c.expect;
    }
    std::string error;
    // A scene whose file was never written is reported by its name.
    EXPECT_FALSE(t.engine().LoadSceneNow("Nowhere", &error));
    EXPECT_NE(error.find("unknown scene \"Nowhere\""), std::string::npos) << error;
}

// A deferred group's children exist only from the first time it is shown, then run like any other
// object's; its references reach out to the scene's ids, and it is built once.
TEST_F(SceneFiles, DeferredChildrenAreBuiltWhenTheirObjectIsFirstShown) {
    // Both groups include this file. The zone refers out to the scene, the marker to the zone of
    // its own copy.
    dir.Write("levels/one.json", R"({"objects": [
        {"id": "zone", "name": "Zone", "components": [{"type": "StartCounter", "outside": "@panel"}],
         "children": [{"name": "Marker", "components": [{"type": "StartCounter", "outside": "@zone"}]}]}]})");
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [
        {"id": "panel", "name": "Panel"},
        {"id": "g1", "name": "Group1", "active": false, "deferred": true,
         "children": [{"include": "levels/one.json", "id": "L1"}]},
        {"id": "g2", "name": "Group2", "active": false, "deferred": true,
         "children": [{"include": "levels/one.json", "id": "L2"}]}
    ]})",
                     &error))
        << error;
    // Reset after the load, so only starts from here on are counted.
    StartCounter::starts = 0;
    // Asks the scene again at each call, because the number grows when a group is built.
    auto count = [&] { return t.engine().LoadedScene()->Objects().size(); };
    const size_t loaded = count();
    EXPECT_EQ(loaded, 3u) << "nothing of the groups is built at load";
    t.Frames(1);
    EXPECT_EQ(StartCounter::starts, 0);

    // Taken by its place in the list, since Find does not see hidden objects. The panel comes
    // first in the file, so the group has index 1.
    GameObject* g1 = t.engine().LoadedScene()->Objects()[1].get();
    ASSERT_EQ(g1->Name(), "Group1");
    g1->SetActive(true);
    // No frame has run since SetActive, so the building happens inside that call. Zone and Marker
    // bring the count from 3 to 5; the second group stays unbuilt.
    EXPECT_EQ(count(), loaded + 2) << "only the shown group is built";
    GameObject* zone = GameObject::Find("Zone");
    ASSERT_NE(zone, nullptr);
    // The include puts no object of its own in between: the zone hangs directly under the group.
    EXPECT_EQ(zone->GetTransform()->Parent(), g1->GetTransform());
    EXPECT_EQ(zone->GetComponent<StartCounter>()->outside->Name(), "Panel");
    EXPECT_EQ(GameObject::Find("Marker")->GetComponent<StartCounter>()->outside.Get(), zone);
    t.Frames(1);
    // One start for Zone and one for Marker, in the first frame after they were built.
    EXPECT_EQ(StartCounter::starts, 2);

    // Showing the group a second time must neither build another set of children nor start the
    // existing ones again.
    g1->SetActive(false);
    g1->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(count(), loaded + 2) << "built once";
    EXPECT_EQ(StartCounter::starts, 2);
}

// Tests and tools that look into every group build them without showing them.
TEST_F(SceneFiles, DeferredChildrenCanBeBuiltHidden) {
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [{"id": "g", "name": "G", "active": false, "deferred": true,
                          "children": [{"name": "Inside", "components": [{"type": "StartCounter"}]}]}]})",
                     &error))
        << error;
    StartCounter::starts = 0;
    GameObject* g = t.engine().LoadedScene()->Objects()[0].get();
    // Builds the children without a call to SetActive, so the group stays hidden.
    ASSERT_TRUE(BuildDeferredChildren(t.engine(), g, &error)) << error;
    ASSERT_EQ(g->GetTransform()->ChildCount(), 1u);
    // The child is hidden through its parent, which is why the frame below does not start it.
    EXPECT_FALSE(g->GetTransform()->Child(0)->GetGameObject()->ActiveInHierarchy());
    t.Frames(1);
    EXPECT_EQ(StartCounter::starts, 0);
    // A repeated call counts as a success, so a caller need not know whether the group has been
    // built.
    ASSERT_TRUE(BuildDeferredChildren(t.engine(), g, &error)) << error;
    EXPECT_EQ(g->GetTransform()->ChildCount(), 1u) << "a second call builds nothing";
}

// A fault in a deferred file shows when it is built: the run stops with the file and the path,
// and nothing half built is left.
TEST_F(SceneFiles, ABadDeferredFileStopsTheRunWhenItIsShown) {
    // The good object comes before the bad one, so a build that kept what it had made so far would
    // leave "Half" behind.
    dir.Write("levels/bad.json", R"({"objects": [{"name": "Half"}, {"components": [{"type": "Nope"}]}]})");
    std::string error;
    // The load itself succeeds, since the bad file is reached through a deferred group.
    ASSERT_TRUE(Load(R"({"objects": [{"id": "g", "name": "G", "active": false, "deferred": true,
                          "children": [{"include": "levels/bad.json"}]}]})",
                     &error))
        << error;
    GameObject* g = t.engine().LoadedScene()->Objects()[0].get();
    // SetActive has no error to hand back, so the failure goes to the engine, which asks to quit
    // and keeps the message.
    g->SetActive(true);
    EXPECT_TRUE(t.engine().QuitRequested());
    EXPECT_NE(
        t.engine().FailureMessage().find("levels/bad.json: /objects/1/components/0/type: unknown component"),
        std::string::npos)
        << t.engine().FailureMessage();
    EXPECT_EQ(g->GetTransform()->ChildCount(), 0u);
}

// A template that fails keeps the nested templates it loaded on the way, objects and all: they stay
// cached and later copies of them must not use freed objects.
TEST_F(SceneFiles, ATemplateThatFailsKeepsTheTemplatesItLoaded) {
    dir.Write("prefabs/Inner.json",
              R"({"object": {"name": "Inner", "children": [{"id": "lid", "name": "Lid"}]}})");
    dir.Write("prefabs/Outer.json",
              R"({"object": {"children": [{"template": "Inner"}, {"template": "Missing"}]}})");
    std::string error;
    // Inner is loaded on the way as the first child, then the second child is missing and Outer as
    // a whole fails.
    EXPECT_EQ(t.engine().Prefabs().Get("Outer", &error), nullptr);
    EXPECT_NE(error.find("prefabs/Missing.json"), std::string::npos) << error;

    GameObject* inner = t.engine().Prefabs().Get("Inner", &error);
    ASSERT_NE(inner, nullptr) << error;
    const auto& assets = t.engine().AssetScene().Objects();
    // Compares addresses: the asset scene must still own the very object the cache hands out, not
    // one that looks the same.
    auto held = [&](const GameObject* o) {
        return std::any_of(assets.begin(), assets.end(), [&](const auto& a) { return a.get() == o; });
    };
    EXPECT_TRUE(held(inner));
    // The checks go in this order because Ids is used as a pointer and at() throws on a missing
    // key.
    ASSERT_TRUE(t.engine().Prefabs().Ids("Inner") && t.engine().Prefabs().Ids("Inner")->count("lid"));
    EXPECT_TRUE(held(t.engine().Prefabs().Ids("Inner")->at("lid")));
    // An instance made now copies the cached template, which would read freed objects if Outer's
    // failure had taken them along.
    ASSERT_TRUE(Load(R"({"objects": [{"template": "Inner", "id": "i"}]})", &error)) << error;
    ASSERT_NE(GameObject::Find("Lid"), nullptr);
    EXPECT_EQ(GameObject::Find("Lid")->GetTransform()->Parent()->GetGameObject()->Name(), "Inner");
}

// One malformed material named by many fields is reported once, at the first of them.
TEST_F(SceneFiles, ABadAssetIsReportedOnceHoweverManyFieldsNameIt) {
    // The JSON breaks off in the middle of a list, so the file can be read but not parsed.
    dir.Write("materials/wood.json", R"({"color": [1, 0)");
    std::vector<std::string> lines;
    // The sink writes into a local vector by reference, so it has to be removed before the test
    // returns.
    int sink = Log::AddSink([&](std::string_view line) { lines.emplace_back(line); });
    Log::SetQuiet(true);
    std::string error;
    // The result is kept and checked further down, because a failing ASSERT returns at once and
    // would leave the log quiet and the sink registered.
    bool loaded = Load(R"({"objects": [
        {"components": [{"type": "MeshRenderer", "materials": ["materials/wood.json", "materials/wood.json"]}]},
        {"components": [{"type": "MeshRenderer", "materials": ["materials/wood.json"]}]},
        {"components": [{"type": "MeshRenderer", "materials": ["../materials/wood.json"]}]}]})",
                       &error);
    Log::SetQuiet(false);
    Log::RemoveSink(sink);
    ASSERT_TRUE(loaded) << error;
    // Drops the lines that start with the word and a space. Those that start with "scenes/S.json"
    // have no space there and are kept.
    std::erase_if(lines, [](const std::string& l) { return l.starts_with("scene "); });
    // Three fields name the broken material and one names a path outside the folder: one line for
    // each of the two faults, not four.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(
                  "scenes/S.json: /objects/0/components/0/materials/0: materials/wood.json: malformed JSON"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("/objects/2/components/0/materials/0: ../materials/wood.json: not a path inside"),
              std::string::npos)
        << lines[1];
}

// The new scene fails at its component, after an object with a good name. The old scene must stay
// in place, and nothing of the new one may be found.
TEST_F(SceneFiles, ABadSceneLeavesTheLoadedOneRunning) {
    std::string error;
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Keep"}]})", &error)) << error;
    EXPECT_FALSE(Load(R"({"objects": [{"name": "New", "components": [{"type": "Nope"}]}]})", &error));
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(GameObject::Find("New"), nullptr);
}

} // namespace
} // namespace kivrana
