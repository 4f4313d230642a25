#pragma once
// Scalar helpers shared by gameplay, animation and the camera: clamping, easing, angle
// arithmetic in degrees and the frame-rate independent spring used to smooth followers.

#include <cmath>
#include <limits>

namespace vyr::mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The gap between 1 and the next float: the tolerance unit for "is this effectively zero".
inline constexpr float Epsilon = std::numeric_limits<float>::epsilon();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// A number a float field can take: finite, and not so large that the float rounds it to
// infinity (1e39). Every outside number (files, console, scripts, command lines) passes this.
inline bool fitsFloat(double v) {
    return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max());
}

inline float clamp(float v, float min, float max) {
    return v < min ? min : (v > max ? max : v);
}
inline int clamp(int v, int min, int max) {
    return v < min ? min : (v > max ? max : v);
}
inline float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

inline float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
// 0 when a == b so callers can feed degenerate ranges without producing NaN.
inline float inverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : clamp01((v - a) / (b - a));
}

inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// t - floor(t / length) * length, kept strictly below length where rounding would reach it;
// 0 for a zero length.
inline float repeat(float t, float length) {
    if (length == 0.0f)
        return 0.0f;
    const float r = t - std::floor(t / length) * length;
    return (length > 0.0f ? r >= length : r <= length) ? 0.0f : r;
}

// Triangle wave between 0 and length; 0 for a non-positive length.
inline float pingPong(float t, float length) {
    if (length <= 0.0f)
        return 0.0f;
    return length - std::fabs(repeat(t, length * 2.0f) - length);
}

// Shortest signed turn from current to target, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

inline float moveTowardsAngle(float current, float target, float maxDelta) {
    const float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta)
        return target;
    return moveTowards(current, current + d, maxDelta);
}

inline float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

// Equal within a relative tolerance of 1e-6, or an absolute one near zero.
inline bool approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8.0f);
}

inline float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

// Interpolates from -> to with an ease-in/ease-out curve on the clamped t.
inline float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// Halves go to the even neighbour, independent of the FPU rounding mode.
inline int roundToInt(float v) {
    const float f = std::floor(v);
    const float diff = v - f;
    const int i = static_cast<int>(f);
    if (diff > 0.5f)
        return i + 1;
    if (diff < 0.5f)
        return i;
    return (i % 2 == 0) ? i : i + 1;
}
inline int floorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
inline int ceilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

// Critically damped spring towards target that never passes it; velocity is the caller's state
// between frames. maxSpeed limits how far the target may lead.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
// smoothDamp through the shortest turn, in degrees.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);

// Smooth gradient noise over the plane, in [0, 1]; repeats every 65536 units.
float perlinNoise(float x, float y);

// sRGB transfer curve, for colour values in [0, 1].
float gammaToLinear(float v);
float linearToGamma(float v);

} // namespace vyr::mathf
