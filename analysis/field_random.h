// Random sizes across a tolerance field: a small fast generator whose stream depends only on its
// seed, and the three distributions of the settings.
#pragma once

#include <cstdint>

namespace dimchain::analysis {

enum class FieldDistribution {
    kNormal,   // the field is ±3σ about its middle
    kSimpson,  // triangular over the field
    kUniform,  // even over the field
};

// The settings' distribution number (9 normal, 6 Simpson, 3 uniform); any other is normal, as
// the calculation takes it.
FieldDistribution DistributionOfSetting(int sqL);

// The variance of a size drawn over a field of width `tolerance`.
double FieldVariance(FieldDistribution distribution, double tolerance);

// splitmix64, used to derive independent seeds (one per block of assemblies).
uint64_t MixSeed(uint64_t value);

// xoshiro256**, seeded through splitmix64.
class FieldRandom {
public:
    explicit FieldRandom(uint64_t seed);
    uint64_t Next();
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Standard normal (Marsaglia and Tsang's ziggurat of 128 layers).
    double Normal();
    // Uniform in [-1, 1) for kUniform, triangular on [-1, 1] for kSimpson, normal with σ = 1/3
    // for kNormal: a size is then middle + offset × half the field.
    double Offset(FieldDistribution distribution);

private:
    double NormalTail(int64_t value, int layer);

    uint64_t state_[4];
};

}  // namespace dimchain::analysis
