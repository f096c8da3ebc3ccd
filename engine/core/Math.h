// Vectors, quaternions and colours of the engine (glm underneath), and the Euler-angle
// convention: degrees, applied Z first, then X, then Y; reported in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    friend Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees: Z, then X, then Y.
Quat FromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 ToEuler(Quat rotation);
// Maps an angle in degrees into [0, 360).
float Repeat360(float degrees);
// An angle in degrees as a signed value in (-180, 180].
float Signed(float degrees);
// The rotation that looks along `forward` with `up` as near to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace math
}  // namespace engine
