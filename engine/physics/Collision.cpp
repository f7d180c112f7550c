/*
 * Gives the tag of the other object, or an empty string without one.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"

namespace engine {

const std::string& Collision::Tag() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return object ? object->Tag() : none;
}

} // namespace engine
