// The checksummed hex encoding of settings values, both ways: any text either decodes to bytes
// that encode back to the same text (digits in upper case), or fails and leaves the buffer as
// it was; any bytes encode to a text that decodes back to them.

#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/struct_codec.h"
#include "fuzz/support/scratch_file.h"

namespace {

using dimchain::fuzz::Require;

std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

void CheckDecode(const std::string& text, size_t size) {
    constexpr unsigned char kUntouched = 0xA5;
    std::vector<unsigned char> buffer(size + 1, kUntouched);
    if (!dimchain::DecodeStruct(text, buffer.data(), size)) {
        for (unsigned char byte : buffer) {
            Require(byte == kUntouched);
        }
        return;
    }
    Require(buffer[size] == kUntouched);
    Require(dimchain::EncodeStruct(buffer.data(), size) == UpperCase(text));
}

void CheckEncode(const std::vector<uint8_t>& bytes) {
    const std::string text = dimchain::EncodeStruct(bytes.data(), bytes.size());
    Require(text.size() == bytes.size() * 2 + 2);
    std::vector<uint8_t> back(bytes.size());
    Require(dimchain::DecodeStruct(text, back.data(), back.size()));
    Require(back == bytes);
}

void CheckNumbers(const std::string& text) {
    if (const auto value = dimchain::DecodeInt32(text)) {
        Require(dimchain::EncodeInt32(*value) == UpperCase(text));
    }
    if (const auto value = dimchain::DecodeDouble(text)) {
        // Bits, not values: a NaN does not equal itself.
        const std::string again = dimchain::EncodeDouble(*value);
        Require(again == UpperCase(text));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const size_t structSize = provider.ConsumeIntegralInRange<size_t>(0, 64);
    const std::string text = provider.ConsumeRandomLengthString(160);
    CheckDecode(text, structSize);
    CheckNumbers(text);
    CheckEncode(provider.ConsumeRemainingBytes<uint8_t>());
    return 0;
}
