#pragma once

namespace engine {

// How RigidBody::AddForce and AddTorque read their argument.
enum class eForceMode {
    Force,          // newtons (newton-metres), spread over the next step
    Impulse,        // newton-seconds, at once
    Acceleration,   // m/s^2 whatever the mass, over the next step
    VelocityChange, // m/s whatever the mass, at once
};

} // namespace engine
