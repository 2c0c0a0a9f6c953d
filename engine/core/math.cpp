// Math helpers: Euler conversion in the z-x-y order, smoothing, folds, gradients.
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include "engine/core/arc_tangent.h"

namespace engine {

namespace {

// The turn by an angle of +0 is exactly the identity (cos 0 = 1, sin +0 = +0), so it is not worked
// out: most turns in a scene are about one axis (a bridge's swing, a gem's spin). A -0 goes the
// long way, as its sines keep their sign.
bool IsNoTurn(float radians) { return radians == 0.0f && !std::signbit(radians); }

Quat AngleAxis(float radians, const Vec3& axis) {
  if (IsNoTurn(radians)) return {1.0f, 0.0f, 0.0f, 0.0f};
  return glm::angleAxis(radians, axis);
}

}  // namespace

// 1 and the float above it: their square roots round to 1, no other's does (the float below 1 has
// a root that rounds down).
bool IsUnitLengthSquared(float squared) { return squared >= 1.0f && squared <= 1.0f + 0x1p-23f; }

// glm::normalize divides by the length and multiplies by its inverse: both are 1 here.
Quat Normalize(const Quat& q) { return IsUnitLengthSquared(glm::dot(q, q)) ? q : glm::normalize(q); }

Quat EulerToQuat(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  if (IsNoTurn(r.x) && IsNoTurn(r.z)) {
    // A turn about y alone (a bridge's swing, a segment's heading). Its products with the two
    // identities come to (cos, +0, sin, +0) exactly, signed zeros included, whenever the sine is not
    // zero, so they are left out.
    const float half = r.y * 0.5f;
    const float sine = std::sin(half);
    if (sine != 0.0f) return Normalize(Quat(std::cos(half), 0.0f, sine, 0.0f));
  }
  const Quat qx = AngleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = AngleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = AngleAxis(r.z, Vec3(0, 0, 1));
  return Normalize(qy * qx * qz);
}

float NormalizeAngle(float degrees) {
  // fmod is exact, so within a turn either way it gives the angle back and is not called.
  float a = std::fabs(degrees) < 360.0f ? degrees : std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // Read-back of a whole turn lands a rounding error away from 0 or 360; both mean 0.
  if (a > 360.0f - 1e-3f || a < 1e-4f) a = 0.0f;
  return a;
}

Vec3 QuatToEuler(const Quat& q) {
  const Quat n = glm::normalize(q);
  if (n.x == 0.0f && n.z == 0.0f && std::isfinite(n.w) && std::isfinite(n.y)) {
    // A turn about y alone reads its yaw first, as the full extraction does, from the entries of
    // the rotation matrix worked out as glm::mat4_cast does; the pitch and the roll would come out
    // as atan2 of a signed zero over a positive number (over 1, and over cos^2 + sin^2 of the yaw),
    // which is +0 once normalised.
    const float m20 = 2.0f * (n.x * n.z + n.w * n.y);
    const float m22 = 1.0f - 2.0f * (n.x * n.x + n.y * n.y);
    return {0.0f, NormalizeAngle(glm::degrees(Atan2(m20, m22))), 0.0f};
  }
  // glm::extractEulerAngleYXZ's steps, on the arc tangent that answers alike on every processor.
  const glm::mat4 m = glm::mat4_cast(n);
  const float y = Atan2(m[2][0], m[2][2]);
  const float x = Atan2(-m[2][1], std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]));
  const float sinY = std::sin(y);
  const float cosY = std::cos(y);
  const float z = Atan2(sinY * m[1][2] - cosY * m[1][0], cosY * m[0][0] - sinY * m[0][2]);
  return {NormalizeAngle(glm::degrees(x)), NormalizeAngle(glm::degrees(y)), NormalizeAngle(glm::degrees(z))};
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

float PingPong(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  const float period = 2.0f * length;
  float m = std::fmod(t, period);
  if (m < 0.0f) m += period;
  return length - std::fabs(m - length);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = goal + (change + temp) * decay;
  // Never overshoot a still target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
  }
  return result;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

Gradient::Gradient(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color(1.0f);
  if (t <= keys_.front().time) return keys_.front().color;
  for (size_t i = 1; i < keys_.size(); ++i) {
    if (t <= keys_[i].time) {
      const Key& a = keys_[i - 1];
      const Key& b = keys_[i];
      const float span = b.time - a.time;
      return span <= 0.0f ? b.color : Lerp(a.color, b.color, (t - a.time) / span);
    }
  }
  return keys_.back().color;
}

}  // namespace engine
