// Names to numbers, the first of a name kept: an open-addressed table of one array, sized once.
// A drawing's dimensions bring a block each, and a third of a million names went into a node
// map at the cost of a cache miss or three a name; here a name costs one look at one slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbor::dxf {

class NameIndex {
public:
    // Room for `names` names without growing.
    void Reserve(size_t names);
    // Adds a name with its value; false, and the index unchanged, when the name is there.
    bool Add(std::string name, size_t value);
    std::optional<size_t> Find(std::string_view name) const;
    size_t size() const { return names_.size(); }

private:
    static uint64_t Hash(std::string_view name);
    // The slot holding the name, or the empty slot where it would go.
    size_t SlotOf(std::string_view name, uint64_t hash) const;
    void Grow(size_t slots);

    struct Slot {
        uint64_t hash = 0;
        uint32_t entry = 0;  // 1 + index into names_; 0 for an empty slot
    };
    std::vector<Slot> slots_;  // a power of two, at most half full
    std::vector<std::string> names_;
    std::vector<size_t> values_;
};

}  // namespace nimbor::dxf
