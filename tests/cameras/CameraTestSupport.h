#pragma once

// A small site for the cameras: a headless engine with physics and a screen UI, a ground whose top
// is y = 0, a machine standing on it with its root at its feet (sunk 0.1 m, as a machine on its
// springs is), a button on the canvas, and the window's input devices feeding the engine's input.
// Each kind of camera can be put up circling the machine.

#include "cameras/CamCabine.h"
#include "cameras/CameraOrbitCar.h"
#include "cameras/CameraOrbitEx.h"
#include "cameras/FreeflightCamera.h"
#include "cameras/KeyController.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasModule.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/InputDevices.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "support/SdlEvents.h"
#include "support/TestEngine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kivrana::test {

// Every camera of the game, made the way its scenes make it, circling (or, flying, facing) a target.
struct CameraKind {
    const char* name;
    std::function<Component*(GameObject* on, Transform* target, KeyController* keys)> make;
};

inline const std::vector<CameraKind>& AllCameras() {
    static const std::vector<CameraKind> kinds = {
        {"CameraOrbitEx",
         [](GameObject* on, Transform* target, KeyController*) {
             auto* c = on->AddComponent<CameraOrbitEx>();
             c->target_Car = target;
             return c;
         }},
        {"CameraOrbitCar",
         [](GameObject* on, Transform* target, KeyController* keys) {
             auto* c = on->AddComponent<CameraOrbitCar>();
             c->keyControllerScript = keys;
             c->craneCam = target;
             return c;
         }},
        {"CamCabine",
         [](GameObject* on, Transform* target, KeyController* keys) {
             auto* c = on->AddComponent<CamCabine>();
             c->keyControllerScript = keys;
             c->cabina = target;
             return c;
         }},
        {"FreeflightCamera",
         [](GameObject* on, Transform*, KeyController*) {
             on->GetTransform()->SetPosition({0, 4, -14});
             return on->AddComponent<FreeflightCamera>();
         }},
    };
    return kinds;
}

// Calls fn with the orbit of the orbit camera the component is; returns false for the free-flight
// camera.
template <class Fn> bool WithOrbit(Component* c, Fn&& fn) {
    if (auto* ex = dynamic_cast<CameraOrbitEx*>(c)) {
        fn(ex->orbit);
    } else if (auto* car = dynamic_cast<CameraOrbitCar*>(c)) {
        fn(car->orbit);
    } else if (auto* cab = dynamic_cast<CamCabine*>(c)) {
        fn(cab->orbit);
    } else {
        return false;
    }
    return true;
}

class CameraSite {
public:
    // The machine's body in world space: 2.4 x 2.6 x 5 m with an arm reaching 2 m further ahead.
    static constexpr Vector3 kBodyMin{-1.2f, -0.1f, -2.5f};
    static constexpr Vector3 kBodyMax{1.2f, 2.5f, 4.5f};
    // The button, in canvas units (y up) and in window pixels (y down) of the default 1280 x 720.
    static constexpr Vector2 kButtonAt{200, 150};
    static constexpr int kButtonX = 200, kButtonY = 570;
    // A point of the window over nothing but the view.
    static constexpr int kViewX = 900, kViewY = 300;

    CameraSite() {
        t.engine().AddModule(std::make_unique<PhysicsModule>());
        auto canvasModule = std::make_unique<CanvasModule>();
        canvas = canvasModule.get();
        t.engine().AddModule(std::move(canvasModule));
        GameObject* ground = t.Create("Ground");
        ground->GetTransform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};
        GameObject* m = t.Create("Machine");
        m->GetTransform()->SetPosition({0, kBodyMin.y, 0});
        auto* body = m->AddComponent<BoxCollider>();
        body->size = {2.4f, 2.6f, 5};
        body->center = {0, 1.3f, 0};
        m->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* arm = t.Create("Arm", m->GetTransform());
        arm->GetTransform()->SetLocalPosition({0, 2.1f, 3.5f});
        arm->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 2};
        machine = m->GetTransform();
        keys = t.Create("Keys")->AddComponent<KeyController>();
        keys->cameraOnMouse = KeyCode::LeftAlt;
        GameObject* ui = t.Create("Canvas");
        ui->AddComponent<Canvas>();
        button = t.Create("Button", ui->GetTransform());
        button->GetTransform()->SetPosition({kButtonAt.x, kButtonAt.y, 0});
        button->AddComponent<RectTransform>()->width = 160;
        button->AddComponent<Image>();
        button->AddComponent<Button>();
    }

    Component* Put(const CameraKind& kind) { return kind.make(t.Create(kind.name), machine, keys); }
    void Frames(int n) { t.Frames(n); }

    GameObject* Wall(const Vector3& centre, const Vector3& size) {
        GameObject* w = t.Create("Wall");
        w->GetTransform()->SetPosition(centre);
        w->AddComponent<BoxCollider>()->size = size;
        return w;
    }

    static bool InsideBody(const Vector3& p) {
        return p.x > kBodyMin.x && p.x < kBodyMax.x && p.y > kBodyMin.y && p.y < kBodyMax.y &&
               p.z > kBodyMin.z && p.z < kBodyMax.z;
    }
    // Degrees between where the camera looks and the machine's root.
    float OffTarget(const Transform* cam) const {
        Vector3 to = (machine->Position() - cam->Position()).Normalized();
        return std::acos(std::min(1.0f, Vector3::Dot(cam->Forward(), to))) * Mathf::Rad2Deg;
    }

    // Window events, then one frame.
    void Feed(const SDL_Event& e) { devices.Handle(e, t.engine().GetInput(), canvas); }
    void FeedFrame(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) {
            Feed(e);
        }
        Frames(1);
    }
    // A drag of the mouse from a window point, `frames` moves of (dx, dy) pixels, with the left button.
    void Drag(int x, int y, int dx, int dy, int frames) {
        FeedFrame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y)});
        for (int i = 0; i < frames; ++i) {
            x += dx, y += dy;
            FeedFrame({Motion(x, y, dx, dy, SDL_BUTTON_LMASK)});
        }
        FeedFrame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y)});
    }

    TestEngine t;
    CanvasModule* canvas = nullptr;
    InputDevices devices;
    Transform* machine = nullptr;
    KeyController* keys = nullptr;
    GameObject* button = nullptr;
};

} // namespace kivrana::test
