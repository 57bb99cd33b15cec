/*
 * Recovers the three Euler angles from a unit quaternion by reading them off the matching rotation
 * matrix terms.
 */
#include "engine/core/Math.h"

namespace engine {

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 becomes 270.
        float d = std::fmod(deg, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push this just past 1, where asin gives NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Near 90 degrees of pitch, y and z turn about the same axis, so z is set to 0 and y
        // carries the whole turn.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

}  // namespace engine
