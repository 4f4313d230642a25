#include "platform/engine/math/Mathf.h"

#include <cstdint>

namespace vyr::mathf {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (deltaTime <= 0.0f)
        return current;
    // Critical damping for this smooth time; the polynomial stands in for exp(-x) and is
    // accurate over the step sizes a frame produces.
    smoothTime = std::fmax(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        velocity = 0.0f;
    }
    return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime,
                      maxSpeed, deltaTime);
}

namespace {

// Integer lattice hash: cheap, well mixed, and identical on every platform.
uint32_t hashCell(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Dot of (dx, dy) with one of eight unit gradients picked by the hash.
float gradient(uint32_t hash, float dx, float dy) {
    constexpr float d = 0.70710678f;
    switch (hash & 7u) {
    case 0: return dx;
    case 1: return -dx;
    case 2: return dy;
    case 3: return -dy;
    case 4: return d * (dx + dy);
    case 5: return d * (dx - dy);
    case 6: return d * (-dx + dy);
    default: return d * (-dx - dy);
    }
}

float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The lattice cell of v, wrapped to a period of 65536 so huge inputs stay defined.
uint32_t cellIndex(float cell) {
    const double wrapped = cell - std::floor(cell / 65536.0) * 65536.0;
    return static_cast<uint32_t>(wrapped) & 0xffffu;
}

} // namespace

float perlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const float dx = x - fx;
    const float dy = y - fy;
    const uint32_t ix = cellIndex(fx);
    const uint32_t iy = cellIndex(fy);
    const uint32_t ix1 = (ix + 1u) & 0xffffu;
    const uint32_t iy1 = (iy + 1u) & 0xffffu;

    const float n00 = gradient(hashCell(ix, iy), dx, dy);
    const float n10 = gradient(hashCell(ix1, iy), dx - 1.0f, dy);
    const float n01 = gradient(hashCell(ix, iy1), dx, dy - 1.0f);
    const float n11 = gradient(hashCell(ix1, iy1), dx - 1.0f, dy - 1.0f);
    const float u = fade(dx);
    const float v = fade(dy);
    const float n = lerpUnclamped(lerpUnclamped(n00, n10, u), lerpUnclamped(n01, n11, u), v);
    // With unit gradients the 2D noise stays within +-sqrt(1/2).
    return clamp01(0.5f + n * 0.70710678f);
}

float gammaToLinear(float v) {
    if (v <= 0.04045f)
        return v / 12.92f;
    return std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float linearToGamma(float v) {
    if (v <= 0.0031308f)
        return v * 12.92f;
    return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

} // namespace vyr::mathf
