// Opening a calculation file on the active drawing: each link finds its object again by the key in
// the object's tag, and takes from it everything the file does not fix.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "common/c_number.h"
#include "common/path_util.h"
#include "common/profile_file.h"
#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "files/calc_file.h"
#include "files/calc_file_io.h"
#include "files/link_line.h"
#include "host/dimension_reader.h"
#include "host/host_guard.h"
#include "host/host_messages.h"
#include "host/link_tags.h"

namespace dimchain {
namespace {

std::string TrimRight(std::string s) {
    const size_t end = s.find_last_not_of(" \t\r\n\v\f");
    s.erase(end == std::string::npos ? 0 : end + 1);
    return s;
}

// The number of a name made by the "A%d" pattern; nothing for any other name.
std::optional<int> IndexOfName(const std::string& name) {
    if (name.size() < 2 || name[0] != 'A' ||
        name.find_first_not_of("0123456789", 1) != std::string::npos) {
        return std::nullopt;
    }
    return ReadLeadingInt(std::string_view(name).substr(1));
}

// The name counter. One out of range (no 32-bit number, or negative) is taken as the largest
// index the links' names use, so that new names go on from there instead of from a number the
// file never held.
int ReadLastIndex(const ProfileFile& file, const KeyedTable<CChainLink>& links) {
    const std::optional<std::string> value =
        file.GetValue(calcfile::kOtherSection, calcfile::kLastIndexKey);
    const std::optional<int> index = value ? ReadLeadingInt(*value) : std::optional<int>(0);
    if (index && *index >= 0) {
        return *index;
    }
    int largest = 0;
    links.ForEach([&](const std::string&, const CChainLink& link) {
        largest = std::max(largest, IndexOfName(link.name).value_or(0));
    });
    return largest;
}

// A damaged line does not stop the load: its link stays as the file has it, and the user learns
// which lines could not be read.
void ReportDamagedLines(const std::string& path, const std::vector<std::string>& keys) {
    std::string text = msg::kCalcFileDamaged + path;
    for (const std::string& key : keys) {
        text += msg::kCalcFileDamagedLine + key;
    }
    ShowError(text);
}

bool OpenCalculationFile(const std::string& path, ProfileFile& file) {
    if (file.Load(path) == ProfileFile::LoadStatus::kUnreadable) {
        ShowError(msg::kCalcFileUnreadable + path);
        return false;
    }
    if (!file.holdsText()) {
        ShowError(msg::kCalcFileNotText + path);
        return false;
    }
    return true;
}

// Reads every link line in file order and applies it to the drawing; returns the keys of the
// damaged lines.
std::vector<std::string> ReadLinks(const ProfileFile& file, nimbor::IDocument* doc,
                                   CChainCalc& calc) {
    std::vector<std::string> damaged;
    // Reading the links changes no tag, so one walk over the tags serves every link.
    LinkTagIndex tags;
    tags.Read();
    for (const auto& [name, line] : file.KeyValues(calcfile::kChainSection)) {
        const std::string key = TrimRight(name);
        CChainLink& link = calc.links.FindOrCreate(key);
        if (!ParseLinkLine(line, link)) {
            link.damagedLine = line;
            link.valid = 0;
            damaged.push_back(key);
            continue;
        }
        if (link.fixedMask != 0) {
            calc.hasUserValues = 1;
        }
        if (tags.Find(link, key)) {
            ReadObjectIntoLink(doc, link);
        }
        if (calc.PassToSolver(key, key == calc.closingKey ? 1 : 0) == kLinkNotParallel) {
            ShowError(msg::kDirectionMismatch);
        }
    }
    return damaged;
}

}  // namespace

bool LoadFromFile(CChainCalc& calc, const std::string& path) {
    calc.calculated = 0;
    calc.hasUserValues = 0;
    bool complete = false;
    GuardHostCalls(msg::kHostFailure, [&] {
        std::unique_ptr<nimbor::IDocument> doc;
        if (ResolveDocument(nullptr, doc) == nullptr) {
            return;
        }
        calc.title = FileNamePart(path);
        ProfileFile file;
        if (!OpenCalculationFile(path, file)) {
            return;
        }
        const std::string closer =
            file.GetValue(calcfile::kCloserSection, calcfile::kCloserKey).value_or("");
        if (!closer.empty()) {
            calc.closingKey = TrimRight(closer);
        }
        const std::vector<std::string> damaged = ReadLinks(file, doc.get(), calc);
        calc.lastIndex = ReadLastIndex(file, calc.links);
        if (!damaged.empty()) {
            ReportDamagedLines(path, damaged);
        }
        calc.modified = 0;
        complete = true;
    });
    return complete;
}

}  // namespace dimchain
