/*
 * Tests the cameras at two levels. The fixtures OrbitTest and FreeflightTest check the arithmetic
 * of one camera with nothing around it: pitch, distance, speeds and limits. The Cameras tests put
 * the kinds from AllCameras on a CameraSite with ground, machine and button, and check what a
 * player would notice: what turns or zooms the view, and that it stays out of the ground, the
 * machine and walls. Input is queued first and takes effect in the next frame, so each check
 * follows at least one frame.
 */
#include "cameras/CameraOrbitEx.h"
#include "cameras/CameraTestSupport.h"
#include "cameras/FreeflightCamera.h"
#include "cameras/OrbitCamera.h"
#include "machines/MachineTestSupport.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kivrana::test {
namespace {

// The target is a bare point without a collider, so the distance limits here are those for a
// target of no size. It stands away from the origin, so an orbit that ignored its position would
// show.
class OrbitTest : public MachineTest {
protected:
    OrbitTest() {
        target = Part("Machine");
        target->SetPosition({3, 1, 2});
        cam = t.Create("Camera")->AddComponent<CameraOrbitEx>();
        cam->target_Car = target;
    }
    // Queues the movement and runs the one frame that uses it, so each call is a single orbit
    // step.
    void Mouse(float dx, float dy, float scroll = 0) {
        t.engine().GetInput().AddMouseDelta(dx, dy);
        t.engine().GetInput().AddScroll(scroll);
        Frames(1);
    }
    Vector3 CamPos() const { return cam->GetTransform()->Position(); }

    Transform* target = nullptr;
    CameraOrbitEx* cam = nullptr;
};

TEST_F(OrbitTest, AnEditorSetPitchOf400BecomesFortyAtTheFirstStep) {
    // 400 less one turn is 40, which lies within the limits and so isn't clamped further.
    cam->orbit.y = 400;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orbit.y, 40);
}

TEST_F(OrbitTest, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float in, min, max, out;
    };
    // -400 wraps to -40 and is raised to -30, while -370 wraps to -10 and stays. 800 becomes 440
    // and not 80, which shows that a single turn is taken off. 10 needs no wrap and is raised to
    // the minimum of 20.
    for (const Case& c : {Case{400, -30, 85, 40}, Case{-400, -30, 85, -30}, Case{-370, -90, 90, -10},
                          Case{800, -1000, 1000, 440}, Case{10, 20, 30, 20}}) {
        EXPECT_FLOAT_EQ(ClampAngle(c.in, c.min, c.max), c.out) << c.in;
    }
}

TEST_F(OrbitTest, MouseTurnsByAFixedAmountPerUnitAndThePitchStaysWithinItsLimits) {
    Mouse(1, 0);
    EXPECT_FLOAT_EQ(cam->orbit.x, 5); // 1 x 250 x 0.02
    // Mouse y and pitch run in opposite directions: moving by -10 raises the pitch by 24. The next
    // step would add 240 and reach 264, and is held at 85.
    Mouse(0, -10);
    EXPECT_FLOAT_EQ(cam->orbit.y, 24); // 10 x 120 x 0.02
    Mouse(0, -100);
    EXPECT_FLOAT_EQ(cam->orbit.y, 85);
    // Reaching the pitch limit must not disturb the rest: the camera is still 6 m away and still
    // looks at the target.
    EXPECT_NEAR(Vector3::Distance(CamPos(), target->Position()), 6, 1e-4f);
    Vector3 toTarget = (target->Position() - CamPos()).Normalized();
    EXPECT_NEAR(Vector3::Dot(cam->GetTransform()->Forward(), toTarget), 1, 1e-4f);
}

// The target here is a bare point: the camera comes no nearer than a metre, and goes no farther than
// forty more.
TEST_F(OrbitTest, ScrollingStopsShortOfTheTargetAndNeverGoesThroughIt) {
    // Places the camera once, so that the side it stands on can be recorded before any scrolling.
    Frames(1);
    Vector3 behind = CamPos() - target->Position();
    // Seven notches from 6 would end at -1, on the far side of the target. The direction check
    // below would catch a camera that had passed through.
    for (int i = 0; i < 7; ++i) {
        Mouse(0, 0, 1);
    }
    EXPECT_FLOAT_EQ(cam->orbit.distance, 1);
    Frames(1); // the scroll follows the orbit step: the next step places it
    Vector3 now = CamPos() - target->Position();
    EXPECT_NEAR(Vector3::Dot(now.Normalized(), behind.Normalized()), 1, 1e-4f) << "still on the same side";
    EXPECT_NEAR(now.Magnitude(), 1, 1e-4f);
    // Fifty notches out from 1 would reach 51, so the far limit of 41 is met on the way.
    for (int i = 0; i < 50; ++i) {
        Mouse(0, 0, -1);
    }
    EXPECT_FLOAT_EQ(cam->orbit.distance, 41);
}

TEST_F(OrbitTest, RightShiftFreezesTheOrbitAndItsReleaseRestoresTheFixedSpeeds) {
    cam->orbit.xSpeed = 100;
    cam->orbit.ySpeed = 50;
    Hold({KeyCode::RightShift});
    // This frame lets the key zero the speeds before the mouse moves, so the next call tests an
    // orbit that is already frozen.
    Frames(1);
    Mouse(3, 3);
    EXPECT_FLOAT_EQ(cam->orbit.x, 0);
    EXPECT_FLOAT_EQ(cam->orbit.y, 0);
    Release({KeyCode::RightShift});
    Frames(1);
    // The values come from the camera and not from what was set before the key went down: 250 and
    // 120, not 100 and 50.
    EXPECT_FLOAT_EQ(cam->orbit.xSpeed, 250);
    EXPECT_FLOAT_EQ(cam->orbit.ySpeed, 120);
}

TEST_F(OrbitTest, WithoutATargetOnlyTheTailsRun) {
    cam->target_Car = nullptr;
    cam->GetTransform()->SetPosition({7, 7, 7});
    // Turning needs a target but the scroll doesn't: the distance still goes from 6 to 5, while
    // the angle and the camera's position stay as they were.
    Mouse(2, 2, 1);
    EXPECT_FLOAT_EQ(cam->orbit.x, 0);
    EXPECT_FLOAT_EQ(cam->orbit.distance, 5);
    EXPECT_EQ(CamPos(), (Vector3{7, 7, 7}));
}

class FreeflightTest : public MachineTest {
protected:
    FreeflightTest() {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        GameObject* o = t.Create("Flycam");
        body = o->AddComponent<Rigidbody>();
        // Without gravity the body doesn't fall, so a change of position comes from flying.
        body->useGravity = false;
        cam = o->AddComponent<FreeflightCamera>();
    }
    Rigidbody* body = nullptr;
    FreeflightCamera* cam = nullptr;
};

TEST_F(FreeflightTest, ItsBodysRotationIsFrozenAtStart) {
    Frames(1);
    EXPECT_TRUE(body->freezeRotation);
}

// The keys are read in the physics step: the first frame has none, frames 3 and 5 have one each.
TEST_F(FreeflightTest, KeypadEightAndFiveChangeTheSpeedWhichNeverGoesBelowZero) {
    // One step up takes the speed from 0 to 2, so a start of 1 is less than such a step above
    // zero, and the step down has to stop at 0.
    cam->speedNormal = 1;
    Frames(2);
    Hold({KeyCode::Keypad5});
    Frames(1);
    EXPECT_FLOAT_EQ(cam->speedNormal, 0);
    Release({KeyCode::Keypad5});
    Frames(1);
    Hold({KeyCode::Keypad8});
    Frames(1);
    EXPECT_FLOAT_EQ(cam->speedNormal, 2);
}

TEST_F(FreeflightTest, LeftShiftFliesFastOnlyWhileHeld) {
    Transform* tr = cam->GetTransform();
    t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
    t.RunFor(1.0);
    float normal = tr->Position().z;
    EXPECT_NEAR(normal, 10, 0.5f);
    Hold({KeyCode::LeftShift});
    t.RunFor(1.0);
    // Measured from where the first second ended: 10 m at normal speed, then 50 m with the key
    // held. Both tolerances are 5 per cent.
    EXPECT_NEAR(tr->Position().z - normal, 50, 2.5f);
}

TEST_F(FreeflightTest, AStillMouseLeavesTheAttitudeTheSceneGave) {
    // Set before the first frame, so the camera has to take up this attitude when it starts.
    // Angles of its own that began at zero would snap the view level in the frames that follow.
    cam->GetTransform()->SetLocalEulerAngles({20, 30, 0});
    Frames(10);
    Vector3 e = cam->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(e.x, 20, 1e-3f);
    EXPECT_NEAR(e.y, 30, 1e-3f);
}

// The mouse axes carry movement only while the view is dragged (the input devices see to that), so
// the camera turns with them whatever button drags.
TEST_F(FreeflightTest, DraggingTurnsItAndThePitchStopsShortOfStraightUp) {
    // Forty steps of 10 push far past the limit, with a little yaw mixed in. At 90 degrees yaw and
    // roll can't be told apart in Euler angles, which is why the limit stays half a degree short
    // and the angles are checked to be finite.
    for (int i = 0; i < 40; ++i) {
        t.engine().GetInput().AddMouseDelta(0.5f, 10);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(cam->rotY, 89.5f);
    Vector3 e = cam->GetTransform()->LocalEulerAngles();
    EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
    // rotY counts upwards, so at its limit the forward vector points up. Euler x runs the other
    // way: a positive x looks down.
    EXPECT_NEAR(cam->GetTransform()->Forward().y, std::sin(89.5f * Mathf::Deg2Rad), 1e-3f);
}

// ---- every camera on a small site ----

TEST(Cameras, OnlyADragOnTheOpenViewTurnsThemAndThePointerIsNeverLocked) {
    // All the cameras share one site and so get the same input, which makes each step a test of
    // every kind at once.
    CameraSite site;
    std::vector<Component*> cams;
    for (const CameraKind& kind : AllCameras()) {
        cams.push_back(site.Put(kind));
    }
    site.Frames(3);
    EXPECT_FALSE(Input::CursorLocked()) << "locked at a camera's start";
    struct Step {
        const char* what;
        std::function<void()> run;
        bool turns;
    };
    // The steps feed window events through the input devices instead of adding mouse movement
    // directly, because it is the devices that decide whether a movement belongs to the view or to
    // a button.
    const Step steps[] = {
        {"the pointer moved over the view with no button held",
         [&] {
             for (int i = 0; i < 6; ++i) {
                 site.FeedFrame({Motion(CameraSite::kViewX + 20 * i, CameraSite::kViewY, 20, 0)});
             }
         },
         false},
        {"a drag that starts on a button",
         [&] { site.Drag(CameraSite::kButtonX, CameraSite::kButtonY, 20, 0, 6); }, false},
        {"a drag on the open view", [&] { site.Drag(CameraSite::kViewX, CameraSite::kViewY, 20, 0, 6); },
         true},
    };
    for (const Step& step : steps) {
        // Taken anew before each step, so the angle measured is what this step alone turned.
        std::vector<Quaternion> before;
        for (Component* c : cams) {
            before.push_back(c->GetTransform()->Rotation());
        }
        step.run();
        for (size_t i = 0; i < cams.size(); ++i) {
            float turned = Quaternion::Angle(before[i], cams[i]->GetTransform()->Rotation());
            if (step.turns) {
                EXPECT_GT(turned, 1.0f) << AllCameras()[i].name << ": " << step.what;
            } else {
                EXPECT_LT(turned, 1e-3f) << AllCameras()[i].name << ": " << step.what;
            }
        }
        EXPECT_FALSE(Input::CursorLocked()) << step.what;
    }
}

TEST(Cameras, TwoFingersPinchingOnTheViewZoomAndAThumbOnAControlDoesNot) {
    CameraSite site;
    // The casts here and in the tests below rely on the order of AllCameras: 0 is CameraOrbitEx, 1
    // CameraOrbitCar, 2 CamCabine and 3 FreeflightCamera. A static_cast won't notice if the list
    // is reordered.
    auto* ex = static_cast<CameraOrbitEx*>(site.Put(AllCameras()[0]));
    auto* car = static_cast<CameraOrbitCar*>(site.Put(AllCameras()[1]));
    // Twenty metres leaves room to come nearer without meeting the limit that the machine's size
    // sets.
    ex->orbit.distance = car->orbit.distance = 20;
    site.Frames(2);
    // Finger positions are fractions of the window: 0.1 of 1280 is 128 pixels. Each of the four
    // moves adds 0.05, or 64 pixels, and so ends at 384.
    site.FeedFrame({Finger(SDL_FINGERDOWN, 1, 0.6f, 0.4f), Finger(SDL_FINGERDOWN, 2, 0.7f, 0.4f)});
    for (int i = 1; i <= 4; ++i) { // 128 px apart, spreading to 384
        site.FeedFrame({Finger(SDL_FINGERMOTION, 1, 0.6f - 0.025f * i, 0.4f, -0.025f, 0),
                        Finger(SDL_FINGERMOTION, 2, 0.7f + 0.025f * i, 0.4f, 0.025f, 0)});
    }
    site.FeedFrame({Finger(SDL_FINGERUP, 1, 0.5f, 0.4f), Finger(SDL_FINGERUP, 2, 0.8f, 0.4f)});
    EXPECT_FLOAT_EQ(ex->orbit.distance, 16) << "a metre nearer in each frame of the spread";
    EXPECT_FLOAT_EQ(car->orbit.distance, 16);

    float x = ex->orbit.x;
    // Finger 3 lands on the button, its pixel position divided by the window size, and finger 4 on
    // the open view. Two fingers are down, but since one belongs to a control, the other must turn
    // the view and not pinch.
    site.FeedFrame(
        {Finger(SDL_FINGERDOWN, 3, 200 / 1280.0f, 570 / 720.0f), Finger(SDL_FINGERDOWN, 4, 0.7f, 0.4f)});
    for (int i = 1; i <= 4; ++i) {
        site.FeedFrame({Finger(SDL_FINGERMOTION, 4, 0.7f + 0.025f * i, 0.4f, 0.025f, 0)});
    }
    EXPECT_FLOAT_EQ(ex->orbit.distance, 16) << "the finger on the view turns, the thumb on the button holds";
    EXPECT_GT(ex->orbit.x, x + 1);
}

TEST(Cameras, HoldingTheCameraOnMouseKeyStopsTheTurnAndLeavesThePointerFree) {
    CameraSite site;
    auto* car = static_cast<CameraOrbitCar*>(site.Put(AllCameras()[1]));
    auto* cab = static_cast<CamCabine*>(site.Put(AllCameras()[2]));
    site.Frames(2);
    Input& input = site.t.engine().GetInput();
    // Left Alt is the key that CameraSite gives its KeyController. The frame after it lets the
    // cameras freeze before their angles are recorded.
    input.SetKeyState(KeyCode::LeftAlt, true);
    site.Frames(1);
    float carX = car->orbit.x, cabX = cab->orbit.x;
    site.Drag(CameraSite::kViewX, CameraSite::kViewY, 20, 0, 6);
    EXPECT_FLOAT_EQ(car->orbit.x, carX);
    EXPECT_FLOAT_EQ(cab->orbit.x, cabX);
    EXPECT_FALSE(Input::CursorLocked()) << "held";
    input.SetKeyState(KeyCode::LeftAlt, false);
    site.Frames(1);
    EXPECT_FALSE(Input::CursorLocked()) << "released";
    // The same drag as before, now with the key up. It shows that the key had stopped the turn,
    // and not a drag that missed the view.
    site.Drag(CameraSite::kViewX, CameraSite::kViewY, 20, 0, 6);
    EXPECT_GT(car->orbit.x, carX + 1);
    EXPECT_GT(cab->orbit.x, cabX + 1);
}

// Each orbit camera asked, in several ways, to look at the machine from under the ground, and the
// free-flight camera flown into it: in no frame is a camera under the ground, near it, or inside the
// machine, and an orbit camera keeps looking at its target.
TEST(Cameras, ACameraAskedToLookFromBelowStaysAboveTheGroundAndOutsideTheMachine) {
    // setUp runs once, before the first frame, and eachFrame ahead of every frame. The orbit flag
    // says which sort of camera the ask is meant for.
    struct Ask {
        const char* what;
        bool orbit;
        std::function<void(CameraSite&, Component*)> setUp;
        std::function<void(CameraSite&)> eachFrame;
    };
    // Positive mouse y lowers an orbit's pitch, so this pushes the camera down below its target in
    // each frame.
    auto dragUp = [](CameraSite& s) { s.t.engine().GetInput().AddMouseDelta(0, 20); };
    const Ask asks[] = {
        {"dragged up hard", true, [](CameraSite&, Component*) {}, dragUp},
        {"set from below, with a scene's limit that allows it", true,
         [](CameraSite&, Component* c) {
             // The lambda is generic because WithOrbit passes on the orbit member of whichever
             // camera it finds. Both the limit and the pitch are set: with the old limit, -89
             // would be clamped before the ground came into play.
             WithOrbit(c, [](auto& cam) {
                 cam.yMinLi = -89;
                 cam.y = -89;
             });
         },
         [](CameraSite&) {}},
        {"zoomed in as far as it goes and dragged up", true,
         [](CameraSite&, Component* c) { WithOrbit(c, [](auto& cam) { cam.distance = 0; }); },
         [&](CameraSite& s) {
             s.t.engine().GetInput().AddScroll(1);
             dragUp(s);
         }},
        {"a long way off, dragged up", true,
         [](CameraSite&, Component* c) { WithOrbit(c, [](auto& cam) { cam.distance = 45; }); }, dragUp},
        {"pitched down and flown forward fast", false,
         [](CameraSite& s, Component* c) {
             c->GetTransform()->SetLocalEulerAngles({30, 0, 0});
             s.t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
             s.t.engine().GetInput().SetKeyState(KeyCode::LeftShift, true);
         },
         [](CameraSite&) {}},
        {"turned down by a drag and flown forward", false,
         [](CameraSite& s, Component*) { s.t.engine().GetInput().SetAxisSource("script", "Vertical", 1); },
         [](CameraSite& s) { s.t.engine().GetInput().AddMouseDelta(0, -2); }},
        {"pitched up and flown backwards and sideways", false,
         [](CameraSite& s, Component* c) {
             c->GetTransform()->SetLocalEulerAngles({-40, 0, 0});
             s.t.engine().GetInput().SetAxisSource("script", "Vertical", -1);
             s.t.engine().GetInput().SetAxisSource("script", "Horizontal", 1);
         },
         [](CameraSite&) {}},
    };
    for (const CameraKind& kind : AllCameras()) {
        for (const Ask& ask : asks) {
            // A new site for each pairing, since held keys and axis sources would otherwise carry
            // over into the next ask.
            CameraSite site;
            Component* cam = site.Put(kind);
            // The callback does nothing; the return value alone tells an orbit camera from the
            // free-flight one.
            bool orbit = WithOrbit(cam, [](auto&) {});
            if (orbit != ask.orbit) {
                continue;
            }
            ask.setUp(site, cam);
            float lowest = 1e9f, worstLook = 0;
            bool inside = false;
            for (int frame = 0; frame < 150; ++frame) {
                ask.eachFrame(site);
                site.Frames(1);
                Vector3 p = cam->GetTransform()->Position();
                // The extremes of all 150 frames are kept, because a camera that dips into the
                // ground for one frame and comes back must fail too.
                lowest = std::min(lowest, p.y);
                inside = inside || CameraSite::InsideBody(p);
                if (orbit) {
                    worstLook = std::max(worstLook, site.OffTarget(cam->GetTransform()));
                }
            }
            std::string what = std::string(kind.name) + ", " + ask.what;
            EXPECT_GT(lowest, 0.9f) << what;
            EXPECT_FALSE(inside) << what;
            // For the free-flight camera this stays 0 and passes, as it has no target to look at.
            EXPECT_LT(worstLook, 0.1f) << what;
        }
    }
}

TEST(Cameras, AnOrbitCameraBehindAWallIsPulledInFrontOfItAndGoesBackWhenTheWallIsGone) {
    for (const CameraKind& kind : AllCameras()) {
        CameraSite site;
        Component* cam = site.Put(kind);
        // Writes the orbit asked for and skips the free-flight camera in one go, since WithOrbit
        // returns false without calling the lambda there. At 20 m and 10 degrees the camera would
        // stand near z = -19.7, well behind the wall.
        if (!WithOrbit(cam, [](auto& c) {
                c.x = 0; // behind the machine, towards -z
                c.y = 10;
                c.distance = 20;
            })) {
            continue;
        }
        GameObject* wall = site.Wall({0, 4, -12}, {20, 8, 1}); // its face towards the machine at z = -11.5
        site.Frames(3);
        Vector3 p = cam->GetTransform()->Position();
        float distance = Vector3::Distance(p, site.machine->Position());
        // Half a metre is kept between the camera and the wall's face, while the second bound
        // rejects a camera pulled in much further than the wall demands.
        EXPECT_GT(p.z, -11.5f + 0.5f) << kind.name << " stands in front of the wall";
        EXPECT_LT(p.z, -8.0f) << kind.name << " but not nearer than it must";
        EXPECT_LT(site.OffTarget(cam->GetTransform()), 0.1f) << kind.name;
        // Pulling in changes where the camera is placed and not the orbit's own values. Because
        // the 20 m are kept, the camera can return by itself once the way is clear.
        WithOrbit(cam, [&](auto& c) {
            EXPECT_FLOAT_EQ(c.distance, 20) << kind.name << " keeps the distance asked for";
            EXPECT_FLOAT_EQ(c.y, 10) << kind.name << " keeps its pitch: a wall is no floor";
        });
        wall->SetActive(false);
        site.Frames(2);
        EXPECT_NEAR(Vector3::Distance(cam->GetTransform()->Position(), site.machine->Position()), 20, 1e-3f)
            << kind.name << " from " << distance;
    }
}

TEST(Cameras, TheFreeFlightCameraStopsInFrontOfAWall) {
    CameraSite site;
    Component* cam = site.Put(AllCameras()[3]);
    // The free-flight camera starts at z = -14 and height 4, so it flies straight at the middle of
    // this wall.
    site.Wall({0, 4, -8}, {20, 8, 1}); // its near face at z = -8.5
    site.t.engine().GetInput().SetAxisSource("script", "Vertical", 1);
    float farthest = -1e9f;
    for (int i = 0; i < 120; ++i) {
        site.Frames(1);
        // The largest z of all frames, so that passing through the wall and returning would be
        // seen. The lower bound below rejects a camera that hardly moved.
        farthest = std::max(farthest, cam->GetTransform()->Position().z);
    }
    EXPECT_LT(farthest, -8.5f);
    EXPECT_GT(farthest, -10.0f) << "it flew up to the wall";
}

// The wheel moves a zooming camera a metre a notch until it meets its bounds: the nearest keeps it
// outside the machine all round, the farthest still frames the machine.
TEST(Cameras, WheelNotchesNeverTakeTheDistancePastItsBounds) {
    // These two kinds are the ones that take the wheel.
    for (const CameraKind& kind : {AllCameras()[0], AllCameras()[1]}) {
        CameraSite site;
        Component* cam = site.Put(kind);
        float* distance = nullptr;
        WithOrbit(cam, [&](auto& c) {
            c.distance = 12;
            // Points into the camera component, so later reads see the current distance. It is
            // valid for as long as this site lives.
            distance = &c.distance;
        });
        site.Frames(2);
        Input& input = site.t.engine().GetInput();
        // Thirty notches of a metre from 12 would end at -18, so the near limit is certain to be
        // reached.
        for (int i = 0; i < 30; ++i) {
            input.AddScroll(0.1f);
            site.Frames(1);
        }
        float nearest = *distance;
        EXPECT_GT(nearest, 5.4f) << kind.name << ": the machine reaches 5.4 m from its root";
        EXPECT_LT(nearest, 7.0f) << kind.name;
        bool inside = false;
        // Sweeps 24 yaws by 24 pitches with a frame for each, as the machine isn't equally long on
        // all sides and a distance that clears it from behind might not do so in front.
        for (int yaw = 0; yaw < 360; yaw += 15) {
            for (int pitch = -30; pitch <= 85; pitch += 5) {
                WithOrbit(cam, [&](auto& c) {
                    c.x = float(yaw);
                    c.y = float(pitch);
                });
                site.Frames(1);
                inside = inside || CameraSite::InsideBody(cam->GetTransform()->Position());
            }
        }
        EXPECT_FALSE(inside) << kind.name << " at its nearest";
        // The sweep must leave the distance alone, since the far limit below is measured from it.
        EXPECT_FLOAT_EQ(*distance, nearest);
        for (int i = 0; i < 100; ++i) {
            input.AddScroll(-0.1f);
            site.Frames(1);
        }
        // The far limit is counted from the nearest distance and not from the target, so a larger
        // machine can also be viewed from further away.
        EXPECT_FLOAT_EQ(*distance, nearest + OrbitFrame::kReach) << kind.name;
    }
}

} // namespace
} // namespace kivrana::test
