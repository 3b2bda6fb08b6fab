// A large run of items cut into up to eight parts done at once, one thread a part: what reading
// a drawing does for every pair or every record only reads what the parts share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

namespace nimbor::dxf {

// How many parts `items` make when each has at least `min_items_per_part` (at least one part).
inline size_t PartsFor(size_t items, size_t min_items_per_part) {
    return std::clamp<size_t>(items / std::max<size_t>(min_items_per_part, 1), 1, 8);
}

// Calls work(part, from, to) for `parts` consecutive parts of [0, items), at once; the first
// part runs in the calling thread.
template <class Work>
void InParts(size_t items, size_t parts, const Work& work) {
    const size_t per_part = (items + parts - 1) / std::max<size_t>(parts, 1);
    auto run = [&](size_t part) {
        const size_t from = std::min(items, part * per_part);
        work(part, from, std::min(items, from + per_part));
    };
    std::vector<std::thread> threads;
    for (size_t part = 1; part < parts; ++part) {
        threads.emplace_back(run, part);
    }
    run(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
}

// Sizes `items`, empty, for `count` items (made over zeroed bytes, as a resize makes them), every
// page of new storage touched first by one of `parts` threads: the kernel makes a fresh page at its
// first touch, one fault at a time, and the hundreds of megabytes of a large drawing's arrays took
// one thread longer to touch than to fill. The bytes are only written before the resize makes the
// items over them.
template <class Item>
void ResizeTouchedInParts(std::vector<Item>& items, size_t count, size_t parts) {
    items.reserve(count);
    char* storage = reinterpret_cast<char*>(items.data());
    const size_t bytes = count * sizeof(Item);
    if (storage == nullptr) {
        return;  // no items at all: no storage to touch
    }
    InParts(bytes, parts, [storage](size_t, size_t from, size_t to) {
        std::memset(storage + from, 0, to - from);
    });
    items.resize(count);
}

}  // namespace nimbor::dxf
