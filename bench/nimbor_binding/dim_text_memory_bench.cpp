// Memory a dimension text costs while it is read into lines and written back, per byte of the
// text: the peak of live heap bytes above what was live before, counted by the program's own
// operator new and delete.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "nimbor/model/dim_text.h"

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void Count(long long delta) {
    const long long now = liveBytes.fetch_add(delta) + delta;
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    Count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}

void operator delete(void* p) noexcept {
    if (p != nullptr) {
        Count(-static_cast<long long>(malloc_usable_size(p)));
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace nimbor::model {
namespace {

// A measured value with a long trailing text, as a damaged or hostile drawing may carry.
void BM_LongDimensionTextReadAndWritten(benchmark::State& state) {
    const std::size_t length = static_cast<std::size_t>(state.range(0));
    DimTextSource source;
    source.text = "<>H7" + std::string(length, 'x');
    source.measurement = 20;
    double perByte = 0;
    for (auto _ : state) {
        const long long before = liveBytes.load();
        peakBytes.store(before);
        const DimTextLines lines = TextToLines(source);
        const DimTextWrite write = LinesToText(lines, source);
        benchmark::DoNotOptimize(write.ok);
        perByte = static_cast<double>(peakBytes.load() - before) / static_cast<double>(length);
    }
    // The text's own copies (a line, the written text, the text shown) make a few bytes of it;
    // the rest is its tokens, 16 bytes for every shown character.
    state.counters["peak_heap_bytes_per_text_byte"] = perByte;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(length));
}
BENCHMARK(BM_LongDimensionTextReadAndWritten)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace nimbor::model
