#pragma once
// The main window's placement as the settings file keeps it under `wp` in section `Tune`:
// eleven little-endian 32-bit integers, 44 bytes, struct-encoded as 90 hex digits.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/struct_codec.h"
#include "common/tune_settings.h"

namespace dimchain {

inline constexpr std::string_view kPlacementKey = "wp";
inline constexpr int32_t kPlacementLength = 44;
// The flag that makes the stored minimised position apply.
inline constexpr int32_t kPlacementSetMinPosition = 1;
// The show command of a window shown in the ordinary way.
inline constexpr int32_t kShowNormal = 5;

struct WindowPlacement {
    int32_t length = 0;
    int32_t flags = 0;
    int32_t showCmd = 0;
    int32_t minX = 0;
    int32_t minY = 0;
    int32_t maxX = 0;
    int32_t maxY = 0;
    int32_t normalLeft = 0;
    int32_t normalTop = 0;
    int32_t normalRight = 0;
    int32_t normalBottom = 0;
};

namespace placement_detail {
// The fields in their stored order.
inline constexpr std::array<int32_t WindowPlacement::*, 11> kFields = {
    &WindowPlacement::length,      &WindowPlacement::flags,        &WindowPlacement::showCmd,
    &WindowPlacement::minX,        &WindowPlacement::minY,         &WindowPlacement::maxX,
    &WindowPlacement::maxY,        &WindowPlacement::normalLeft,   &WindowPlacement::normalTop,
    &WindowPlacement::normalRight, &WindowPlacement::normalBottom,
};
static_assert(kFields.size() * 4 == kPlacementLength, "stored record is 44 bytes");
}  // namespace placement_detail

inline std::array<unsigned char, kPlacementLength> PackPlacement(const WindowPlacement& wp) {
    std::array<unsigned char, kPlacementLength> bytes{};
    for (size_t i = 0; i < placement_detail::kFields.size(); ++i) {
        StoreInt32Le(wp.*placement_detail::kFields[i], &bytes[i * 4]);
    }
    return bytes;
}

inline WindowPlacement UnpackPlacement(const std::array<unsigned char, kPlacementLength>& bytes) {
    WindowPlacement wp;
    for (size_t i = 0; i < placement_detail::kFields.size(); ++i) {
        wp.*placement_detail::kFields[i] = LoadInt32Le(&bytes[i * 4]);
    }
    return wp;
}

// The stored record exactly as stored, or nothing if it is missing or fails its checks.
inline std::optional<WindowPlacement> ReadPlacement(const std::string& settingsPath) {
    std::array<unsigned char, kPlacementLength> bytes{};
    if (!ReadTuneStruct(settingsPath, kTuneSection, kPlacementKey, bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    return UnpackPlacement(bytes);
}

// Stores the window's current placement; the length field is always written as 44.
inline bool WritePlacement(const std::string& settingsPath, WindowPlacement wp) {
    wp.length = kPlacementLength;
    const auto bytes = PackPlacement(wp);
    return WriteTuneStruct(settingsPath, kTuneSection, kPlacementKey, bytes.data(), bytes.size());
}

// A rectangle in screen coordinates: a display's area, or where the window goes.
struct ScreenRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The largest window side the window system can represent; a larger stored one is damage.
inline constexpr int64_t kMaxWindowSide = 32767;

// What the main window does with the stored placement when it is created.
struct PlacementRestore {
    WindowPlacement placement;  // to apply when applyStored
    ScreenRect normalRect;      // the stored normal rectangle, when applyStored
    bool applyStored = false;   // otherwise: leave the window where it was created, kShowNormal
};

namespace placement_detail {
// Computed in 64 bits: a hand-edited record may hold any 32-bit values.
inline int64_t Overlap(int64_t begin, int64_t end, int64_t otherBegin, int64_t otherEnd) {
    return std::min(end, otherEnd) - std::max(begin, otherBegin);
}

// The normal rectangle if it has a sane size and lies at least partly on one of the displays;
// anything else would keep the window out of sight in every later run.
inline std::optional<ScreenRect> UsableNormalRect(const WindowPlacement& wp,
                                                  const std::vector<ScreenRect>& displays) {
    const int64_t left = wp.normalLeft;
    const int64_t top = wp.normalTop;
    const int64_t width = int64_t{wp.normalRight} - left;
    const int64_t height = int64_t{wp.normalBottom} - top;
    if (width <= 0 || height <= 0 || width > kMaxWindowSide || height > kMaxWindowSide) {
        return std::nullopt;
    }
    for (const ScreenRect& display : displays) {
        const int64_t across =
            Overlap(left, left + width, display.x, int64_t{display.x} + display.width);
        const int64_t down =
            Overlap(top, top + height, display.y, int64_t{display.y} + display.height);
        if (across > 0 && down > 0) {
            return ScreenRect{wp.normalLeft, wp.normalTop, static_cast<int32_t>(width),
                              static_cast<int32_t>(height)};
        }
    }
    return std::nullopt;
}
}  // namespace placement_detail

// A record that cannot be read counts as all zero; length and flags are forced whatever was
// stored; a show command of zero means there is no usable placement, and so does a normal
// rectangle that is not usable on `displays`.
inline PlacementRestore PlanPlacementRestore(const std::string& settingsPath,
                                             const std::vector<ScreenRect>& displays) {
    PlacementRestore plan;
    plan.placement = ReadPlacement(settingsPath).value_or(WindowPlacement{});
    plan.placement.length = kPlacementLength;
    plan.placement.flags = kPlacementSetMinPosition;
    if (plan.placement.showCmd == 0) {
        return plan;
    }
    const auto rect = placement_detail::UsableNormalRect(plan.placement, displays);
    plan.applyStored = rect.has_value();
    plan.normalRect = rect.value_or(ScreenRect{});
    return plan;
}

}  // namespace dimchain
