// Records by handle. The handles of a file as read are kept sorted in one array (twelve bytes a
// handle, where a hash map takes forty); the few given out later sit in a small map beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace nimbor::dxf {

class HandleIndex {
public:
    struct Entry {
        unsigned long long handle;
        uint32_t record;
    };

    // Indexes the file's handles, given in file order. A handle held by more than one record
    // stays with the first; the records of the later ones are returned.
    std::vector<uint32_t> Build(std::vector<Entry> entries);

    std::optional<uint32_t> Find(unsigned long long handle) const;
    bool Contains(unsigned long long handle) const { return Find(handle).has_value(); }
    // Points a handle at a record, whether the file had it or not.
    void Set(unsigned long long handle, uint32_t record);

private:
    const uint32_t* FindRead(unsigned long long handle) const;

    std::vector<unsigned long long> handles_;  // sorted, each once
    std::vector<uint32_t> records_;            // beside handles_
    std::unordered_map<unsigned long long, uint32_t> added_;
};

}  // namespace nimbor::dxf
