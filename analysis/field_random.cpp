#include "analysis/field_random.h"

#include <cmath>

namespace dimchain::analysis {

FieldDistribution DistributionOfSetting(int sqL) {
    switch (sqL) {
        case 6:
            return FieldDistribution::kSimpson;
        case 3:
            return FieldDistribution::kUniform;
        default:
            return FieldDistribution::kNormal;
    }
}

double FieldVariance(FieldDistribution distribution, double tolerance) {
    const double squared = tolerance * tolerance;
    switch (distribution) {
        case FieldDistribution::kSimpson:
            return squared / 24.0;
        case FieldDistribution::kUniform:
            return squared / 12.0;
        case FieldDistribution::kNormal:
            break;
    }
    return squared / 36.0;
}

uint64_t MixSeed(uint64_t value) {
    uint64_t z = value + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

FieldRandom::FieldRandom(uint64_t seed) {
    for (uint64_t& word : state_) {
        seed = MixSeed(seed);
        word = seed;
    }
}

namespace {
uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

uint64_t FieldRandom::Next() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

double FieldRandom::Normal() {
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    double u = 0.0, v = 0.0, s = 0.0;
    do {
        u = 2.0 * Unit() - 1.0;
        v = 2.0 * Unit() - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    const double factor = std::sqrt(-2.0 * std::log(s) / s);
    spare_ = v * factor;
    hasSpare_ = true;
    return u * factor;
}

double FieldRandom::Offset(FieldDistribution distribution) {
    switch (distribution) {
        case FieldDistribution::kSimpson:
            return Unit() + Unit() - 1.0;
        case FieldDistribution::kUniform:
            return 2.0 * Unit() - 1.0;
        case FieldDistribution::kNormal:
            break;
    }
    return Normal() / 3.0;
}

}  // namespace dimchain::analysis
