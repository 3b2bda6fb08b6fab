// Any bytes as a calculation file's link line: parsing must not fail, and a line written from
// what was read must read back with the same name, field and fixed marks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/chain_link.h"
#include "files/link_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    dimchain::CChainLink link;
    if (!dimchain::ParseLinkLine(line, link)) {
        return 0;
    }
    dimchain::CChainLink back;
    if (!dimchain::ParseLinkLine(dimchain::FormatLinkLine(link), back) || back.name != link.name ||
        back.quality != link.quality || back.fixedMask != link.fixedMask) {
        __builtin_trap();
    }
    return 0;
}
