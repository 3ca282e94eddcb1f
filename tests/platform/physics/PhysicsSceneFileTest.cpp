/*
 * Loads scenes written as JSON text and checks that the declared physics components simulate, that
 * bad values are refused and that a kept object survives a change of scene. Load writes the text
 * to a file in a scratch folder and has the engine read it from there by name. The resources
 * folder is a setting shared through Assets, which the fixture redirects for each test and puts
 * back afterwards.
 */
#include "PhysicsTestSupport.h"

#include "platform/core/Assets.h"
#include "platform/physics/ConfigurableJoint.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kivrana::test {
namespace {

// Scene files written into a scratch resources folder for one test.
class PhysicsSceneFile : public PhysicsTest {
protected:
    PhysicsSceneFile() {
        // The running test's name is part of the path, so different tests run side by side in
        // separate processes do not overwrite each other's scenes.
        dir_ = std::filesystem::temp_directory_path() /
               ("kivrana_physics_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_ / "scenes");
        Assets::SetResourcesDir(dir_);
    }
    ~PhysicsSceneFile() override {
        // Put back before the folder is deleted, so Assets is not left pointing at a missing one.
        // The engine belongs to the base class and is destroyed after this, when the files are
        // already gone.
        Assets::SetResourcesDir(KIVRANA_RESOURCES_DIR);
        std::filesystem::remove_all(dir_);
    }
    bool Load(const std::string& name, const std::string& json, std::string* error) {
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the engine opens the file. A scene of the same name is overwritten.
        std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
        return t.engine().LoadSceneNow(name, error);
    }

    std::filesystem::path dir_;
};

constexpr const char* kCraneScene = R"({"objects": [
  {"id": "ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]},
  {"id": "boom", "position": [0, 10, 0], "components": [
    {"type": "BoxCollider", "size": [0.4, 0.4, 0.4]},
    {"type": "Rigidbody", "mass": 50, "isKinematic": true}]},
  {"id": "hook", "tag": "Hook", "position": [0, 9, 0], "components": [
    {"type": "SphereCollider", "radius": 0.2},
    {"type": "Rigidbody", "mass": 1, "drag": 2},
    {"type": "ConfigurableJoint", "connectedBody": "@boom", "anchor": [0, 0.62, 0],
     "xMotion": "Locked", "yMotion": "Limited", "zMotion": "Locked", "angularYMotion": "Locked",
     "linearLimit": 2.5}]},
  {"id": "crate", "position": [3, 4, 0], "components": [
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.2, "direction": 2, "friction": 0.8},
    {"type": "Rigidbody", "mass": 20}]},
  {"id": "wheel", "position": [-3, 0.35, 0], "components": [
    {"type": "WheelCollider", "radius": 0.3, "suspensionDistance": 0.2, "suspensionSpring": 20000,
     "suspensionDamper": 2000, "targetPosition": 0.5, "brakeTorque": 10}]}
]})";

TEST_F(PhysicsSceneFile, DeclaredBodiesJointsAndWheelsSimulate) {
    std::string error;
    ASSERT_TRUE(Load("Crane", kCraneScene, &error)) << error;
    t.RunFor(3.0);
    GameObject* hook = GameObject::Find("hook");
    GameObject* crate = GameObject::Find("crate");
    ASSERT_NE(hook, nullptr);
    EXPECT_NEAR(hook->GetTransform()->TransformPoint({0, 0.62f, 0}).y, 9.62f - 2.5f, 0.05f);
    EXPECT_NEAR(Pos(crate).y, 0.3f, 0.03f); // a capsule along Z lies on its side
    // The hub is at 0.35, and 0.2 of suspension travel plus 0.3 of radius reach 0.5 below it, so
    // the wheel can touch the ground at 0.
    EXPECT_TRUE(GameObject::Find("wheel")->GetComponent<WheelCollider>()->IsGrounded());
}

TEST_F(PhysicsSceneFile, ImpossibleValuesAreRejectedWithFileAndPath) {
    // Mass is refused at 0 as well as below it, and the mesh triangle names vertex 5 though there
    // are only two vertices.
    struct Case {
        const char* component;
        const char* where;
    } cases[] = {
        {R"({"type": "BoxCollider", "size": [1, -2, 1]})", "/objects/0/components/0"},
        {R"({"type": "Rigidbody", "mass": -5})", "/objects/0/components/0"},
        {R"({"type": "Rigidbody", "mass": 0})", "/objects/0/components/0"},
        {R"({"type": "SphereCollider", "radius": -1})", "/objects/0/components/0"},
        {R"({"type": "CapsuleCollider", "direction": 3})", "/objects/0/components/0"},
        {R"({"type": "ConfigurableJoint", "linearLimit": -1})", "/objects/0/components/0"},
        {R"({"type": "ConfigurableJoint", "yMotion": "Wobbly"})", "/objects/0/components/0"},
        {R"({"type": "WheelCollider", "targetPosition": 2})", "/objects/0/components/0"},
        {R"({"type": "MeshCollider", "vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1, 5]})",
         "/objects/0/components/0"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so the message of an earlier row cannot satisfy the
        // checks.
        std::string error;
        std::string json =
            std::string(R"({"objects": [{"id": "bad", "components": [)") + c.component + "]}]}";
        EXPECT_FALSE(Load("Bad", json, &error)) << c.component;
        EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST_F(PhysicsSceneFile, ObjectKeptAcrossALoadKeepsSimulating) {
    std::string error;
    ASSERT_TRUE(Load("First", kCraneScene, &error)) << error;
    GameObject* crate = GameObject::Find("crate");
    DontDestroyOnLoad(crate);
    // The crate is still in the air here. From about y = 4 it needs 1.7 s to fall the 13.7 m to
    // -9.7, well within the 4 s that follow.
    t.Frames(2);
    ASSERT_TRUE(Load("Second", R"({"objects": [
      {"id": "ground", "position": [0, -10.5, 0], "components": [{"type": "BoxCollider", "size": [50, 1, 50]}]}]})",
                     &error))
        << error;
    t.RunFor(4.0);
    // It left the first scene's floor behind and now lies on the second scene's, ten metres lower.
    EXPECT_NEAR(Pos(crate).y, -10 + 0.3f, 0.05f);
}

} // namespace
} // namespace kivrana::test
