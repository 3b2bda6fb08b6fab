// Saving a calculation. The file keeps only what the drawing cannot give back: each link's key,
// name and fixed values, the closing link and the name counter. Sections the calculation does not
// own stay as they are.
#include <optional>
#include <string>
#include <unordered_map>

#include "common/path_util.h"
#include "common/profile_file.h"
#include "common/prompt_service.h"
#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "files/calc_file.h"
#include "files/calc_file_io.h"
#include "files/link_line.h"

namespace dimchain {
namespace {

// Blanks around a key are not part of it when the file is read.
bool KeyReadsBack(const std::string& key) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return key.empty() || (!blank(key.front()) && !blank(key.back()));
}

// A name with a comma or blanks around it, a field "#", a number that is not finite: the line
// would read back as another link, or as a damaged line.
bool LineReadsBack(const CChainLink& link) {
    CChainLink back;
    const std::string quality = (link.fixedMask & kFixedQuality) != 0 ? link.quality : "";
    return ParseLinkLine(FormatLinkLine(link), back) && back.name == link.name &&
           back.fixedMask == link.fixedMask && back.quality == quality;
}

// Why a calculation cannot be written so that it reads back as it is; empty when it can.
std::string WhyNotStorable(const CChainCalc& calc) {
    std::string why;
    std::unordered_map<std::string, std::string> keyOfFolded;
    calc.links.ForEach([&](const std::string& key, const CChainLink& link) {
        if (!why.empty()) {
            return;
        }
        // The file knows a key only trimmed and without regard to letter case.
        const auto [known, isNew] = keyOfFolded.emplace(ProfileFile::FoldedName(key), key);
        if (!isNew) {
            why = msg::kKeysCollide + known->second + ", " + key;
            return;
        }
        if (link.damagedLine) {
            return;
        }
        if (!KeyReadsBack(key) || !LineReadsBack(link)) {
            why = msg::kLinkNotStorable + link.name;
        }
    });
    return why;
}

// False when a key or value could not be stored so that it reads back (a line break in a name, for
// instance): such a file would lose the link, so it is not written at all.
bool WriteCalculation(const CChainCalc& calc, ProfileFile& file) {
    file.DeleteSection(calcfile::kChainSection);
    file.DeleteSection(calcfile::kCloserSection);
    bool stored = true;
    calc.links.ForEach([&](const std::string& key, const CChainLink& link) {
        stored = file.SetValue(calcfile::kChainSection, key, FormatLinkLine(link)) && stored;
    });
    stored =
        file.SetValue(calcfile::kCloserSection, calcfile::kCloserKey, calc.closingKey) && stored;
    return file.SetValue(calcfile::kOtherSection, calcfile::kLastIndexKey,
                         std::to_string(calc.lastIndex)) &&
           stored;
}

// Why a save cannot even begin: the file there is no calculation file to rewrite, or the
// calculation would not read back. Nothing when the save can go on; the text may be empty.
std::optional<std::string> WhyNotSaved(const CChainCalc& calc, const ProfileFile& file,
                                       ProfileFile::LoadStatus status) {
    if (status == ProfileFile::LoadStatus::kUnreadable) {
        return std::string();
    }
    if (!file.holdsText()) {
        return std::string(msg::kTargetNotText);
    }
    std::string why = WhyNotStorable(calc);
    return why.empty() ? std::nullopt : std::optional<std::string>(why);
}

}  // namespace

// A save that cannot write the whole file reports it and keeps the changes marked as unsaved; the
// old file, written to a temporary file and renamed only when complete, stays whole.
bool SaveToFile(CChainCalc& calc, const std::string& path) {
    ProfileFile file;
    const ProfileFile::LoadStatus status = file.Load(path);
    const std::optional<std::string> why = WhyNotSaved(calc, file, status);
    if (why || !WriteCalculation(calc, file) || !file.Save(path)) {
        ShowError(msg::kSaveFailed + path + why.value_or(std::string()));
        return false;
    }
    calc.title = FileNamePart(path);
    calc.modified = 0;
    return true;
}

}  // namespace dimchain
