#pragma once
// The library's user settings: the record every part of the library reads, its file
// `DimChain.cfg` (section `Tune`) and the accessors of that file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dimchain {

inline constexpr std::string_view kSettingsFileName = "DimChain.cfg";
inline constexpr std::string_view kTuneSection = "Tune";

// hostDir + "/DimChain.cfg"; a trailing slash of hostDir is not doubled. The directory is
// neither checked nor created. No directory gives no path: the run keeps its settings in
// memory only, as every accessor reads an empty path as a missing file and refuses to write it.
std::string SettingsFilePath(const std::string& hostDir);

// Accessors of a settings file. Each call reads the file; each write is a read-modify-write
// of the whole file that keeps everything else in it. Integers and structs use the
// checksummed hex encoding; a value that fails its checks counts as missing. Writers return
// false when the file could not be written (or exists but could not be read, so that
// rewriting it would lose its contents).
int32_t ReadTuneInt(const std::string& path, std::string_view section, std::string_view key,
                    int32_t defaultValue);
bool WriteTuneInt(const std::string& path, std::string_view section, std::string_view key,
                  int32_t value);
std::string ReadTuneString(const std::string& path, std::string_view section, std::string_view key,
                           std::string_view defaultValue);
bool WriteTuneString(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view text);
// Fills `size` bytes and returns true only for a value that passes its checks; otherwise the
// buffer is left as it was.
bool ReadTuneStruct(const std::string& path, std::string_view section, std::string_view key,
                    void* buffer, size_t size);
bool WriteTuneStruct(const std::string& path, std::string_view section, std::string_view key,
                     const void* buffer, size_t size);

// The risk factor t of the probabilistic method is tenths / 10.0; `riskPercent` is the risk
// the settings dialog shows for it.
struct RiskEntry {
    int tenths;
    const char* riskPercent;
};
inline constexpr std::array<RiskEntry, 10> kRiskTable = {{
    {10, "32"},
    {12, "23"},
    {14, "16"},
    {17, "9"},
    {20, "4.6"},
    {23, "2.1"},
    {26, "0.94"},
    {28, "0.51"},
    {30, "0.27"},
    {33, "0.1"},
}};

// tenths(dt) / 10.0, or 0.0 for a `dt` outside the table.
double RiskFactor(int dt);

class CTuneSettings {
public:
    // Stored in the file under these very names. Booleans hold 0 or 1.
    int _csRound = 0;  // decimals of every number shown
    int dt = 0;        // index into kRiskTable
    int _dSqL = 0;     // distribution: 9 normal, 6 Simpson, 3 uniform
    int nMeth = 0;     // 0 maximum/minimum method, 1 probabilistic method
    int bAutoSave = 0;
    int bAutoCalc = 0;
    int bClosePrompt = 0;
    int bMinimize = 0;
    int bLightChain = 0;
    std::string csQual;        // tolerance field of links that carry none
    double dDisp = 0.0;        // tolerance of the chain closure check
    std::string csDefaultDir;  // calculation file last chosen in a file dialog

    // Derived from the stored values by UpdateDerived(); never stored.
    std::string csFormat;  // "%.<_csRound>f"
    double dFactor = 0.0;
    double dLambda2 = 0.0;

    // Reads every key (a missing or damaged one gives its default) and updates the derived
    // values. A missing or unreadable file gives all defaults.
    void Load(const std::string& settingsPath);
    // Writes every key in one rewrite of the file; false if that failed.
    bool Save(const std::string& settingsPath) const;
    void UpdateDerived();

    // `value` printed with csFormat, always with a point as the decimal separator whatever
    // the process locale.
    std::string Format(double value) const;
    // The digits after the point that Format prints.
    int Decimals() const;
};

// The one settings record of the library.
CTuneSettings& TuneSettings();

}  // namespace dimchain
