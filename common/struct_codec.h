#pragma once
// The checksummed hex encoding of byte structures in profile files: every byte as two
// upper-case hex digits, then one more pair holding the sum of the bytes modulo 256.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dimchain {

std::string EncodeStruct(const void* data, size_t size);

// Fills `size` bytes of `out` and returns true only when `text` has exactly 2 * size + 2 hex
// digits (either case) and the checksum matches; on failure `out` is left untouched.
bool DecodeStruct(std::string_view text, void* out, size_t size);

// Four bytes of the little-endian two's complement integer, whatever the machine's order.
std::string EncodeInt32(int32_t value);
std::optional<int32_t> DecodeInt32(std::string_view text);

// Eight bytes of the IEEE 754 double, least significant first.
std::string EncodeDouble(double value);
std::optional<double> DecodeDouble(std::string_view text);

// Little-endian byte helpers for records built of 32-bit fields.
void StoreInt32Le(int32_t value, unsigned char* bytes);
int32_t LoadInt32Le(const unsigned char* bytes);

}  // namespace dimchain
