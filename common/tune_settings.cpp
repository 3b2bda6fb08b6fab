#include "common/tune_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "common/c_number.h"
#include "common/profile_file.h"
#include "common/struct_codec.h"

namespace dimchain {
namespace {

constexpr int kDefaultRound = 3;
constexpr int kDefaultRiskIndex = 8;
constexpr int kNormalDistribution = 9;
constexpr const char* kDefaultQuality = "H14";
constexpr double kDefaultDisp = 0.0001;
// Beyond this many decimals a double has nothing left to show; the bound also keeps a
// hand-edited negative or huge `_csRound` from producing an invalid or absurd format.
constexpr int kMaxDecimals = 20;

std::string_view TrimBlanks(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Encoded values never hold blanks, so blanks a hand edit put around them are dropped.
std::optional<int32_t> GetInt(const ProfileFile& file, std::string_view section,
                              std::string_view key) {
    const auto text = file.GetValue(section, key);
    return text ? DecodeInt32(TrimBlanks(*text)) : std::nullopt;
}

int32_t GetInt(const ProfileFile& file, std::string_view section, std::string_view key,
               int32_t defaultValue) {
    return GetInt(file, section, key).value_or(defaultValue);
}

bool GetStruct(const ProfileFile& file, std::string_view section, std::string_view key,
               void* buffer, size_t size) {
    const auto text = file.GetValue(section, key);
    return text && DecodeStruct(TrimBlanks(*text), buffer, size);
}

std::string GetString(const ProfileFile& file, std::string_view section, std::string_view key,
                      std::string_view defaultValue) {
    return file.GetValue(section, key).value_or(std::string(defaultValue));
}

ProfileFile LoadForReading(const std::string& path) {
    ProfileFile file;
    file.Load(path);  // missing and unreadable files both read as empty
    return file;
}

// A rewrite of a file that exists but cannot be read would replace it with the one value.
bool RewriteValue(const std::string& path, std::string_view section, std::string_view key,
                  std::string_view value) {
    ProfileFile file;
    if (file.Load(path) == ProfileFile::LoadStatus::kUnreadable) {
        return false;
    }
    return file.SetValue(section, key, value) && file.Save(path);
}

// The precision of a "%.<n>f" pattern, if `format` is one.
std::optional<int> FixedPrecisionOf(std::string_view format) {
    if (format.size() < 4 || format.substr(0, 2) != "%." || format.back() != 'f') {
        return std::nullopt;
    }
    const std::string_view digits = format.substr(2, format.size() - 3);
    int precision = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    if (error != std::errc() || end != digits.data() + digits.size() || digits[0] == '-') {
        return std::nullopt;
    }
    return std::min(precision, kMaxDecimals);
}

}  // namespace

std::string SettingsFilePath(const std::string& hostDir) {
    if (hostDir.empty()) {
        return {};
    }
    std::string path = hostDir;
    if (path.back() != '/') {
        path += '/';
    }
    return path + std::string(kSettingsFileName);
}

int32_t ReadTuneInt(const std::string& path, std::string_view section, std::string_view key,
                    int32_t defaultValue) {
    return GetInt(LoadForReading(path), section, key, defaultValue);
}

bool WriteTuneInt(const std::string& path, std::string_view section, std::string_view key,
                  int32_t value) {
    return RewriteValue(path, section, key, EncodeInt32(value));
}

std::string ReadTuneString(const std::string& path, std::string_view section, std::string_view key,
                           std::string_view defaultValue) {
    return GetString(LoadForReading(path), section, key, defaultValue);
}

bool WriteTuneString(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view text) {
    return RewriteValue(path, section, key, text);
}

bool ReadTuneStruct(const std::string& path, std::string_view section, std::string_view key,
                    void* buffer, size_t size) {
    return GetStruct(LoadForReading(path), section, key, buffer, size);
}

bool WriteTuneStruct(const std::string& path, std::string_view section, std::string_view key,
                     const void* buffer, size_t size) {
    return RewriteValue(path, section, key, EncodeStruct(buffer, size));
}

double RiskFactor(int dt) {
    if (dt < 0 || dt >= static_cast<int>(kRiskTable.size())) {
        return 0.0;
    }
    return kRiskTable[static_cast<size_t>(dt)].tenths / 10.0;
}

void CTuneSettings::Load(const std::string& settingsPath) {
    const ProfileFile file = LoadForReading(settingsPath);
    _csRound = GetInt(file, kTuneSection, "_csRound", kDefaultRound);
    dt = GetInt(file, kTuneSection, "dt", kDefaultRiskIndex);
    _dSqL = GetInt(file, kTuneSection, "_dSqL", kNormalDistribution);
    nMeth = GetInt(file, kTuneSection, "nMeth", 0);
    bAutoSave = GetInt(file, kTuneSection, "bAutoSave", 0);
    bAutoCalc = GetInt(file, kTuneSection, "bAutoCalc", 0);
    bClosePrompt = GetInt(file, kTuneSection, "bClosePrompt", 1);
    bMinimize = GetInt(file, kTuneSection, "bMinimize", 1);
    bLightChain = GetInt(file, kTuneSection, "bLightChain", 1);
    csQual = GetString(file, kTuneSection, "csQual", kDefaultQuality);
    const auto disp = file.GetValue(kTuneSection, "dDisp");
    const auto storedDisp = disp ? DecodeDouble(TrimBlanks(*disp)) : std::nullopt;
    // A NaN, infinite or non-positive tolerance (a hand edit) would make every closure check
    // fail, so it counts as damaged like a bad checksum.
    const bool usable = storedDisp && std::isfinite(*storedDisp) && *storedDisp > 0.0;
    dDisp = usable ? *storedDisp : kDefaultDisp;
    csDefaultDir = GetString(file, kTuneSection, "csDefaultDir", "");
    UpdateDerived();
}

bool CTuneSettings::Save(const std::string& settingsPath) const {
    ProfileFile file;
    if (file.Load(settingsPath) == ProfileFile::LoadStatus::kUnreadable) {
        return false;
    }
    const std::pair<const char*, int> integers[] = {
        {"_csRound", _csRound},
        {"dt", dt},
        {"_dSqL", _dSqL},
        {"nMeth", nMeth},
        {"bAutoSave", bAutoSave},
        {"bAutoCalc", bAutoCalc},
        {"bClosePrompt", bClosePrompt},
        {"bMinimize", bMinimize},
        {"bLightChain", bLightChain},
    };
    bool allSet = true;
    for (const auto& [key, value] : integers) {
        allSet &= file.SetValue(kTuneSection, key, EncodeInt32(value));
    }
    // A string with a line break is refused and keeps its old value in the file.
    allSet &= file.SetValue(kTuneSection, "csQual", csQual);
    allSet &= file.SetValue(kTuneSection, "dDisp", EncodeDouble(dDisp));
    allSet &= file.SetValue(kTuneSection, "csDefaultDir", csDefaultDir);
    return file.Save(settingsPath) && allSet;
}

void CTuneSettings::UpdateDerived() {
    csFormat = "%." + std::to_string(std::clamp(_csRound, 0, kMaxDecimals)) + "f";
    dFactor = RiskFactor(dt);
    // λ² = 1 / _dSqL for the distributions the dialog offers (9, 6, 3). A zero or negative
    // _dSqL can only come from a hand-edited file; dividing by it would give an infinite or
    // negative λ² and poison every probabilistic result, so it falls back to the normal
    // distribution, the default: λ² = 1/9.
    dLambda2 = 1.0 / (_dSqL > 0 ? _dSqL : kNormalDistribution);
}

std::string CTuneSettings::Format(double value) const {
    return FormatFixed(value, Decimals());
}

int CTuneSettings::Decimals() const {
    return FixedPrecisionOf(csFormat).value_or(std::clamp(_csRound, 0, kMaxDecimals));
}

CTuneSettings& TuneSettings() {
    static CTuneSettings settings;
    return settings;
}

}  // namespace dimchain
