#pragma once
// The game's seeded random source: spawn tables, loot, AI choices and effects draw from it so a
// seed replays the same city. Results are bit-identical on every platform: the generator is
// xoshiro128** seeded through splitmix64, and every derived value uses only +, *, / and sqrt.

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <cassert>
#include <cstdint>
#include <vector>

namespace vyr {

class Random {
public:
    struct State {
        uint32_t s[4];
        friend bool operator==(const State&, const State&) = default;
    };

    explicit Random(uint64_t seed = 1) { this->seed(seed); }

    void seed(uint64_t seed);
    State state() const { return state_; }
    void setState(State state);

    uint32_t nextU32();
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int range(int min, int maxExclusive);
    // Uniform in [min, max], both ends reachable.
    float range(float min, float max);
    // Uniform in [0, 1); never 1.
    float value();
    // One element of a list that is not empty, each as likely.
    template <class T>
    const T& pick(const std::vector<T>& list) {
        assert(!list.empty());
        return list[size_t(range(0, int(list.size())))];
    }
    // True with probability p (never for p <= 0, always for p >= 1).
    bool chance(float p) { return value() < p; }

    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();
    Vector3 onUnitSphere();
    // Uniformly distributed over all orientations.
    Quaternion rotation();

private:
    State state_{};
};

} // namespace vyr
