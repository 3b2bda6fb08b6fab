// Any stored placement record on any set of displays: the main window is put only where it
// has a sane size and can be seen, the plan says exactly what was stored, and a record packs
// and unpacks to itself.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/struct_codec.h"
#include "common/window_placement.h"
#include "fuzz/support/scratch_file.h"

namespace {

using dimchain::PlacementRestore;
using dimchain::ScreenRect;
using dimchain::WindowPlacement;
using dimchain::fuzz::Require;

dimchain::fuzz::ScratchFolder& Folder() {
    static dimchain::fuzz::ScratchFolder folder;
    return folder;
}

std::vector<ScreenRect> Displays(FuzzedDataProvider& provider) {
    std::vector<ScreenRect> displays(provider.ConsumeIntegralInRange<size_t>(0, 3));
    for (ScreenRect& display : displays) {
        display.x = provider.ConsumeIntegral<int16_t>();
        display.y = provider.ConsumeIntegral<int16_t>();
        display.width = provider.ConsumeIntegralInRange<int32_t>(1, 16384);
        display.height = provider.ConsumeIntegralInRange<int32_t>(1, 16384);
    }
    return displays;
}

bool OnSomeDisplay(const ScreenRect& r, const std::vector<ScreenRect>& displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const ScreenRect& d) {
        const int64_t across = std::min<int64_t>(int64_t{r.x} + r.width, int64_t{d.x} + d.width) -
                               std::max<int64_t>(r.x, d.x);
        const int64_t down = std::min<int64_t>(int64_t{r.y} + r.height, int64_t{d.y} + d.height) -
                             std::max<int64_t>(r.y, d.y);
        return across > 0 && down > 0;
    });
}

void CheckPlan(const PlacementRestore& plan, const std::vector<ScreenRect>& displays) {
    Require(plan.placement.length == dimchain::kPlacementLength);
    Require(plan.placement.flags == dimchain::kPlacementSetMinPosition);
    if (!plan.applyStored) {
        return;
    }
    const ScreenRect& r = plan.normalRect;
    Require(plan.placement.showCmd != 0);
    Require(r.width > 0 && r.width <= dimchain::kMaxWindowSide);
    Require(r.height > 0 && r.height <= dimchain::kMaxWindowSide);
    Require(r.x == plan.placement.normalLeft && r.y == plan.placement.normalTop);
    Require(int64_t{r.x} + r.width == plan.placement.normalRight);
    Require(int64_t{r.y} + r.height == plan.placement.normalBottom);
    Require(OnSomeDisplay(r, displays));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = Folder().File("DimChain.cfg");
    FuzzedDataProvider provider(data, size);
    const std::vector<ScreenRect> displays = Displays(provider);
    std::array<unsigned char, dimchain::kPlacementLength> bytes{};
    provider.ConsumeData(bytes.data(), bytes.size());
    const WindowPlacement stored = dimchain::UnpackPlacement(bytes);
    Require(dimchain::PackPlacement(stored) == bytes);

    // Either the record itself or whatever else the rest of the input holds as its value.
    const std::string value = provider.ConsumeBool()
                                  ? dimchain::EncodeStruct(bytes.data(), bytes.size())
                                  : provider.ConsumeRemainingBytesAsString();
    dimchain::fuzz::ScratchFolder::Write(path, "[Tune]\nwp=" + value + "\n");
    CheckPlan(dimchain::PlanPlacementRestore(path, displays), displays);
    return 0;
}
