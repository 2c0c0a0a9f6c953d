// Math helpers the game names by behaviour, on GLM: Euler angles in the world's convention,
// smoothed approach, ping-pong fold, blends and colour gradients.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Color = glm::vec4;

// Whether a squared length's square root rounds to exactly 1.
bool IsUnitLengthSquared(float squared);
// glm::normalize to the bit, without its square root and division for a quaternion whose length
// rounds to exactly 1, which it gives back as it is (most rotations come normalised).
Quat Normalize(const Quat& q);

// Euler angles in degrees, applied z first, then x, then y: q = qy * qx * qz.
Quat EulerToQuat(const Vec3& degrees);
// The inverse, each component normalised into [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Folds an angle into [0, 360); values within a hair of 360 read as 0.
float NormalizeAngle(float degrees);

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to 0..1
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);

// Folds t into 0..length and back, as a triangle wave of period 2 * length.
float PingPong(float t, float length);

// Critically damped approach of current towards target over roughly smoothTime seconds; velocity is
// carried by the caller from frame to frame.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = std::numeric_limits<float>::infinity());

// Colour keys sampled linearly over 0..1; outside the keys the end colours hold.
class Gradient {
 public:
  struct Key {
    float time;
    Color color;
  };
  Gradient() = default;
  explicit Gradient(std::vector<Key> keys);
  Color Evaluate(float t) const;
  const std::vector<Key>& Keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
