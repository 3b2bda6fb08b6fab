// Runs a fuzz target as a plain program: every file of the folders (and every file) named on
// the command line goes once through the target's entry function, in name order, so that the
// ordinary test run repeats what fuzzing found. A broken check aborts here as it does under the
// fuzzer; an empty corpus fails too, so that a corpus lost from the tree is noticed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const std::vector<fs::path>& places) {
    std::vector<fs::path> inputs;
    for (const fs::path& place : places) {
        if (fs::is_directory(place)) {
            for (const auto& entry : fs::directory_iterator(place)) {
                if (entry.is_regular_file()) {
                    inputs.push_back(entry.path());
                }
            }
        } else if (fs::is_regular_file(place)) {
            inputs.push_back(place);
        } else {
            std::fprintf(stderr, "no such corpus: %s\n", place.c_str());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// The input in a buffer of exactly its size, so that the sanitizers see a read past its end.
bool Replay(const fs::path& input) {
    std::ifstream in(input, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "cannot read %s\n", input.c_str());
        return false;
    }
    const auto buffer = std::make_unique<uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    std::fprintf(stderr, "%s\n", input.filename().c_str());
    LLVMFuzzerTestOneInput(buffer.get(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<fs::path> inputs = InputsOf({argv + 1, argv + argc});
    bool allRead = true;
    for (const fs::path& input : inputs) {
        allRead = Replay(input) && allRead;
    }
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return !inputs.empty() && allRead ? 0 : 1;
}
