/*
 * Draws reproducible random offsets across a tolerance field and gives the variance that belongs
 * to each distribution. MixSeed spreads a seed over the four state words, Next steps that state,
 * and Unit and Normal turn its words into the numbers Offset returns. A normal draw is usually
 * settled by one comparison against a table built once and then shared; NormalTail handles the
 * rest. Each draw changes the state without a lock, so an instance must stay with one thread.
 */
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
    // The field spans six sigma, so a tolerance of 0.6 gives 0.36 / 36 = 0.01, a sigma of 0.1.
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
        // Each word seeds the next. MixSeed(0) is not zero, so two neighbouring words cannot both
        // be zero and the all-zero state, which Next could never leave, does not arise.
        seed = MixSeed(seed);
        word = seed;
    }
}

namespace {
uint64_t RotateLeft(uint64_t x, int k) {
    // `k` must be 1 to 63: with 0 the right shift would be by 64 bits, which is undefined.
    return (x << k) | (x >> (64 - k));
}
}  // namespace

uint64_t FieldRandom::Next() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    // Taken before the exclusive-ors below change state_[1]; their order matters too, as later
    // ones use words already updated.
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

namespace {

// The ziggurat's layers: kn the thresholds of the fast path, wn the widths per unit of the
// 32-bit value, fn the density at each layer's edge.
struct Ziggurat {
    static constexpr int kLayers = 128;
    static constexpr double kTailStart = 3.442619855899;
    int64_t kn[kLayers];
    double wn[kLayers];
    double fn[kLayers];

    Ziggurat() {
        const double m = 2147483648.0;
        const double area = 9.91256303526217e-3;
        double d = kTailStart;
        double t = d;
        const double q = area / std::exp(-0.5 * d * d);
        kn[0] = static_cast<int64_t>((d / q) * m);
        // No magnitude is below zero, so layer 1 always goes on to NormalTail.
        kn[1] = 0;
        wn[0] = q / m;
        wn[kLayers - 1] = d / m;
        fn[0] = 1.0;
        fn[kLayers - 1] = std::exp(-0.5 * d * d);
        for (int i = kLayers - 2; i >= 1; --i) {
            d = std::sqrt(-2.0 * std::log(area / d + std::exp(-0.5 * d * d)));
            kn[i + 1] = static_cast<int64_t>((d / t) * m);
            t = d;
            fn[i] = std::exp(-0.5 * d * d);
            wn[i] = d / m;
        }
    }
};

const Ziggurat& Layers() {
    static const Ziggurat layers;
    return layers;
}

}  // namespace

double FieldRandom::Normal() {
    // The value from the high half of the word, the layer from its low bits: independent bits.
    const uint64_t word = Next();
    // Widened to 64 bits so that negating the lowest 32-bit value cannot overflow.
    const int64_t value = static_cast<int32_t>(word >> 32);
    const int layer = static_cast<int>(word & 127);
    const Ziggurat& z = Layers();
    if ((value < 0 ? -value : value) < z.kn[layer]) {
        return static_cast<double>(value) * z.wn[layer];
    }
    return NormalTail(value, layer);
}

double FieldRandom::NormalTail(int64_t value, int layer) {
    const Ziggurat& z = Layers();
    for (;;) {
        const double x = static_cast<double>(value) * z.wn[layer];
        if (layer == 0) {
            double tail = 0.0, y = 0.0;
            do {
                // 1 - Unit() lies in (0, 1], which keeps the logarithm finite.
                tail = -std::log(1.0 - Unit()) / Ziggurat::kTailStart;
                y = -std::log(1.0 - Unit());
            } while (y + y < tail * tail);
            return value > 0 ? Ziggurat::kTailStart + tail : -Ziggurat::kTailStart - tail;
        }
        // A height drawn between the layer's two edges is kept if it lies under the curve at x;
        // otherwise a fresh word starts again with a new layer.
        if (z.fn[layer] + Unit() * (z.fn[layer - 1] - z.fn[layer]) < std::exp(-0.5 * x * x)) {
            return x;
        }
        const uint64_t word = Next();
        value = static_cast<int32_t>(word >> 32);
        layer = static_cast<int>(word & 127);
        if ((value < 0 ? -value : value) < z.kn[layer]) {
            return static_cast<double>(value) * z.wn[layer];
        }
    }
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
    // Not cut off at the field's edges: about 0.27 % of draws fall outside ±1.
    return Normal() / 3.0;
}

}  // namespace dimchain::analysis
