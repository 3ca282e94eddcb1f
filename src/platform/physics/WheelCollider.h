#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"

#include <memory>
#include <string>

namespace kivrana {

class Collider;
class PhysicsWorld;
class WheelContact;

struct WheelHit {
    Vector3 point;          // contact point on the ground
    Vector3 normal;         // ground normal
    Vector3 forwardDir;     // rolling direction along the ground
    Vector3 sidewaysDir;    // the wheel's right along the ground
    float force = 0;        // N, suspension load
    float forwardSlip = 0;  // m/s of the contact point along forwardDir
    float sidewaysSlip = 0; // m/s along sidewaysDir
    Collider* collider = nullptr;
};

// A ray-cast wheel acting on the nearest Rigidbody at or above its object. The wheel's travel runs
// from `center` (fully compressed) down along the object's -Y by suspensionDistance.
// A driven wheel pushes with motorTorque / radius less the drive train's wheelDampingRate * spin, so
// a machine tops out near motorTorque * radius / wheelDampingRate whatever its mass (the mass sets how
// soon). Brake, tyre grip and, on a machine no wheel drives, rolling resistance act inside the
// solver, so a braked machine holds on a slope and a parked one does not creep.
class WheelCollider : public Component, private Rigidbody::User {
public:
    WheelCollider();
    ~WheelCollider() override;

    Vector3 center;                    // m, in the object's frame
    float radius = 0.5f;               // m
    float mass = 20.0f;                // kg, spins the wheel while it is in the air
    float wheelDampingRate = 1.0f;     // N·m per rad/s of spin
    float suspensionDistance = 0.3f;   // m of travel
    float suspensionSpring = 35000.0f; // N/m
    float suspensionDamper = 4500.0f;  // N·s/m
    float targetPosition = 0.5f;       // spring rest point: 0 fully extended, 1 fully compressed
    float forwardFriction = 1.0f;      // grip coefficient along the rolling direction
    float sidewaysFriction = 1.0f;     // grip coefficient across it
    float motorTorque = 0;             // N·m, positive drives forward
    float brakeTorque = 0;             // N·m, never negative
    float steerAngle = 0;              // degrees about the object's Y; positive turns right

    float Rpm() const { return rpm_; }
    bool IsGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit* hit) const;
    // Centre and attitude of the wheel model: on the ground (or hanging), steered and spun.
    void GetWorldPose(Vector3* position, Quaternion* rotation) const;
    Rigidbody* AttachedRigidbody() const { return body_; }

    void OnEnabled() override;
    void OnDisabled() override;
    bool Validate(std::string* problem) const override;

private:
    friend class PhysicsWorld;

    struct Settings {
        Vector3 center;
        float radius = 0, mass = 0, wheelDampingRate = 0, suspensionDistance = 0, suspensionSpring = 0,
              suspensionDamper = 0, targetPosition = 0, forwardFriction = 0, sidewaysFriction = 0,
              motorTorque = 0, brakeTorque = 0, steerAngle = 0;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;

    void PrepareStep(float dt);
    void FinishStep(float dt);
    void ResolveBody();
    void DropContact();
    void BodyLeaving(Rigidbody& body) override;

    PhysicsWorld* world_ = nullptr;
    Rigidbody* body_ = nullptr;
    Settings applied_; // as the step before saw them: a change wakes a sleeping body
    std::unique_ptr<WheelContact> contact_;
    bool grounded_ = false;
    WheelHit hit_;
    float hitDistance_ = 0; // m from the centre to the ground along the travel
    float compression_ = 0; // m
    Vector3 groundVelocity_;
    float omega_ = 0; // rad/s of spin
    float rpm_ = 0;
    float spin_ = 0; // degrees, for the pose
    float scaledRadius_ = 0.5f;
    float scaledTravel_ = 0.3f;
};

} // namespace kivrana
