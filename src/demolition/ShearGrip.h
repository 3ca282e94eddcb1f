#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace kivrana {

// The demolition shear's hold on a piece of cargo. It sits between the two jaw plates with a
// trigger box over the open mouth and the jaws' lips: a tagged piece the plates cover is gripped
// once the closing jaws leave it no more than `slack` of room, and then it follows the shear
// (lifted, slewed, tilted, turned) until the jaws open. The piece stays a moving body, steered
// each physics step towards its place in the jaws, so walls and the ground stop it; only the
// machine's own parts let it through. Distances in metres, speeds in metres (radians) per second.
class ShearGrip : public Component {
public:
    Ref<BoxCollider> jawL;  // the jaw plate on the mouth's -x side
    Ref<BoxCollider> jawR;  // and on its +x side
    Ref<Rigidbody> machine; // the body the jaws belong to
    std::string cargoTag;   // what the shear grips
    float slack = 0.06f;    // room left between the closing jaws and a piece they grip
    float bite = 0.1f;      // least depth of the piece the plates must cover, up and along them
    float slip = 0.3f;      // how far a held piece may be kept from its place before it is lost
    float maxSpeed = 4.0f;  // fastest it is moved towards that place
    float maxTurnSpeed = 6.0f;

    // Whether the jaws of a shear hold this piece: held, it is not set down anywhere.
    static bool Holds(const GameObject& piece);
    bool Holding() const { return bool(held_); }
    // Whether the piece lies between the plates, covered by them: held there, or closing the jaws
    // grips it.
    bool Between(const GameObject& piece) const;

    ~ShearGrip() override;
    void Start() override;
    void LateStep() override;
    void PhysicsStep() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    struct Inside {
        Ref<Rigidbody> body;
        int colliders = 0;
    };
    // The inner faces of the two plates, along the mouth's x.
    float InnerL() const;
    float InnerR() const;
    bool Grippable(const Rigidbody& piece) const;
    void TryGrip();
    void Grip(Rigidbody& piece);
    void LetGo();
    // Contacts with the machine come back once a piece let go is out of the mouth: the lips that
    // held it from below are no longer in its way.
    void RestoreContacts();
    void Rejoin();
    bool InMouth(const Rigidbody* piece) const;
    void Track();
    void Settle();

    std::vector<Inside> inside_;
    Ref<Rigidbody> held_;
    Ref<Rigidbody> released_; // let go, still passing through the machine
    Vector3 heldPosition_;    // the piece's pose in the mouth's frame when gripped
    Quaternion heldRotation_;
    float lastGap_ = 0;
    Vector3 lastPosition_, mouthVelocity_; // the mouth's, world
    Quaternion lastRotation_;
    Vector3 mouthSpin_; // rotation vector per second
    Vector3 aimed_;     // where the last step steered the held piece's centre of mass
    bool stepped_ = false, free_ = false;
    bool closing_ = false; // the jaws last moved towards each other
};

} // namespace kivrana
