#include "nimbor/dxf/handle_index.h"

#include <algorithm>

namespace nimbor::dxf {

std::vector<uint32_t> HandleIndex::Build(std::vector<Entry> entries) {
    // Drawings are written in handle order as a rule, so most need no sort at all; a stable one
    // keeps the first record of a handle first.
    const auto by_handle = [](const Entry& a, const Entry& b) { return a.handle < b.handle; };
    if (!std::is_sorted(entries.begin(), entries.end(), by_handle)) {
        std::stable_sort(entries.begin(), entries.end(), by_handle);
    }
    std::vector<uint32_t> later;
    handles_.clear();
    records_.clear();
    handles_.reserve(entries.size());
    records_.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (!handles_.empty() && handles_.back() == entry.handle) {
            later.push_back(entry.record);
            continue;
        }
        handles_.push_back(entry.handle);
        records_.push_back(entry.record);
    }
    return later;
}

const uint32_t* HandleIndex::FindRead(unsigned long long handle) const {
    auto it = std::lower_bound(handles_.begin(), handles_.end(), handle);
    if (it == handles_.end() || *it != handle) {
        return nullptr;
    }
    return &records_[static_cast<size_t>(it - handles_.begin())];
}

std::optional<uint32_t> HandleIndex::Find(unsigned long long handle) const {
    if (const uint32_t* record = FindRead(handle)) {
        return *record;
    }
    auto found = added_.find(handle);
    return found == added_.end() ? std::nullopt : std::optional<uint32_t>(found->second);
}

void HandleIndex::Set(unsigned long long handle, uint32_t record) {
    if (const uint32_t* read = FindRead(handle)) {
        records_[static_cast<size_t>(read - records_.data())] = record;
        return;
    }
    added_[handle] = record;
}

}  // namespace nimbor::dxf
