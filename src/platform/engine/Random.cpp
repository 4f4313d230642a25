#include "platform/engine/Random.h"

#include <cassert>
#include <cmath>

namespace vyr {

namespace {

uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint32_t rotl(uint32_t v, int k) {
    return (v << k) | (v >> (32 - k));
}

// A float in [-1, 1] from 24 random bits, both ends reachable.
float signedUnit(Random& random) {
    return static_cast<float>(random.nextU32() >> 8) / 16777215.0f * 2.0f - 1.0f;
}

} // namespace

void Random::seed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = splitMix64(x);
    const uint64_t b = splitMix64(x);
    state_.s[0] = static_cast<uint32_t>(a);
    state_.s[1] = static_cast<uint32_t>(a >> 32);
    state_.s[2] = static_cast<uint32_t>(b);
    state_.s[3] = static_cast<uint32_t>(b >> 32);
    // The all-zero state is the generator's one fixed point.
    if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0)
        state_.s[0] = 1;
}

void Random::setState(State state) {
    assert((state.s[0] | state.s[1] | state.s[2] | state.s[3]) != 0);
    state_ = state;
}

uint32_t Random::nextU32() {
    uint32_t* s = state_.s;
    const uint32_t result = rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    const uint32_t span =
        static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
    // Multiply-shift with rejection of the few low products that would bias the result.
    uint64_t product = static_cast<uint64_t>(nextU32()) * span;
    if (static_cast<uint32_t>(product) < span) {
        const uint32_t threshold = (0u - span) % span;
        while (static_cast<uint32_t>(product) < threshold)
            product = static_cast<uint64_t>(nextU32()) * span;
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float Random::range(float min, float max) {
    const float t = static_cast<float>(nextU32() >> 8) / 16777215.0f;
    // The weighted form hits both ends exactly; the clamp stops rounding from stepping outside.
    const float v = min * (1.0f - t) + max * t;
    const float lo = std::fmin(min, max);
    const float hi = std::fmax(min, max);
    return mathf::clamp(v, lo, hi);
}

float Random::value() {
    return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f);
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p{signedUnit(*this), signedUnit(*this), signedUnit(*this)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p{signedUnit(*this), signedUnit(*this)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector3 Random::onUnitSphere() {
    // Points very near the centre are rejected too: their direction is poorly resolved.
    for (;;) {
        const Vector3 p{signedUnit(*this), signedUnit(*this), signedUnit(*this)};
        const float sq = p.sqrMagnitude();
        if (sq <= 1.0f && sq > 1e-4f)
            return p / std::sqrt(sq);
    }
}

Quaternion Random::rotation() {
    // A uniform point on the 4D unit sphere is a uniform rotation; rejection from the 4-ball keeps
    // this free of sin/cos, whose last bits differ between C libraries.
    for (;;) {
        const Quaternion q{signedUnit(*this), signedUnit(*this), signedUnit(*this),
                           signedUnit(*this)};
        const float sq = Quaternion::dot(q, q);
        if (sq <= 1.0f && sq > 1e-4f) {
            const float n = std::sqrt(sq);
            return {q.x / n, q.y / n, q.z / n, q.w / n};
        }
    }
}

} // namespace vyr
