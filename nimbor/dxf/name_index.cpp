#include "nimbor/dxf/name_index.h"

namespace nimbor::dxf {

uint64_t NameIndex::Hash(std::string_view name) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // FNV's low bits depend on the low bits of the bytes alone: mixed, as the slot is taken
    // from them.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    return hash ^ (hash >> 33);
}

size_t NameIndex::SlotOf(std::string_view name, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.entry == 0 || (slot.hash == hash && names_[slot.entry - 1] == name)) {
            return at;
        }
    }
}

void NameIndex::Grow(size_t slots) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(slots, Slot{});
    const size_t mask = slots - 1;
    for (const Slot& slot : old) {
        if (slot.entry != 0) {
            size_t at = slot.hash & mask;
            while (slots_[at].entry != 0) {
                at = (at + 1) & mask;
            }
            slots_[at] = slot;
        }
    }
}

void NameIndex::Reserve(size_t names) {
    size_t slots = 16;
    while (slots < 2 * names) {
        slots *= 2;
    }
    if (slots > slots_.size()) {
        Grow(slots);
    }
    names_.reserve(names);
    values_.reserve(names);
}

bool NameIndex::Add(std::string name, size_t value) {
    if (2 * (names_.size() + 1) > slots_.size()) {
        Grow(slots_.empty() ? 16 : 2 * slots_.size());
    }
    const uint64_t hash = Hash(name);
    const size_t at = SlotOf(name, hash);
    if (slots_[at].entry != 0) {
        return false;
    }
    names_.push_back(std::move(name));
    values_.push_back(value);
    slots_[at] = {hash, static_cast<uint32_t>(names_.size())};
    return true;
}

std::optional<size_t> NameIndex::Find(std::string_view name) const {
    if (slots_.empty()) {
        return std::nullopt;
    }
    const Slot& slot = slots_[SlotOf(name, Hash(name))];
    return slot.entry == 0 ? std::nullopt : std::optional<size_t>(values_[slot.entry - 1]);
}

}  // namespace nimbor::dxf
