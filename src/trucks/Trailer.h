/*
 * Holds the references, tuning values and joining state of a trailer as public fields, with the
 * engine's start, frame and physics steps working on them. Coupling and uncoupling are separate
 * public operations beside those steps, while the key handling and the sound stay private. The
 * truck's body, the joint, the two coupling points and the stand are all held by reference.
 */
#pragma once

#include "cameras/KeyController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/canvas/Image.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "trucks/TruckSwitch.h"

#include <memory>
#include <vector>

namespace kivrana {

// A wheeled trailer that couples to the truck when the two coupling points meet.
class Trailer : public Component {
public:
    Ref<KeyController> keyControllerScript;
    // Typed as the abstract TruckSwitch, so whatever component answers TruckEngineRuns() can be
    // bound here without this class knowing which truck it belongs to.
    Ref<TruckSwitch> oNOFFTruckCraneScript;
    Ref<Rigidbody> rbTrailer; // not read
    std::vector<Ref<Transform>> wTransform;
    std::vector<Ref<WheelCollider>> wCol;
    Ref<Transform> centerOfMass;
    float motorTrailer = 0;      // N·m
    std::vector<float> rotValue; // degrees, per wheel
    Ref<Image> iconPoint;
    Ref<GameObject> pointTruck;
    Ref<GameObject> pointTrailer;
    float dist = 0; // m
    bool onKey = false;
    bool key_joinTrailer_Bool = true;
    Ref<Rigidbody> truck;
    Ref<ConfigurableJoint> trailerJoint;
    Ref<GameObject> standTrailer;
    Vector3 standTrailer_UP;
    Vector3 standTrailer_DOWN;
    Ref<AudioSource> soundTrailer;
    std::shared_ptr<AudioClip> soundTrailer_Clip;

    void Start() override;
    void FrameStep() override;
    void PhysicsStep() override;
    void JointTrailerTruckON();
    void JointTrailerTruckOFF();
    void WheelTrailer();

private:
    void JoinKey();
    void CouplingSound();
};

} // namespace kivrana
