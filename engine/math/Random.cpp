#include "engine/math/Random.h"

#include <random>

namespace KestroEngine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

float Random::value() {
    // 24 bits: every float step of [0, 1] with both ends reachable.
    constexpr uint32_t kSteps = (1u << 24) - 1;
    return static_cast<float>(Generator()() & kSteps) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int64_t> pick(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(pick(Generator()));
}

Vector3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube keeps the density uniform; about half the tries are kept.
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace KestroEngine
