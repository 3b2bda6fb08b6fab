// Arbitrary bytes as the settings file: loading gives a record every part of the library can
// use (a number format it can print with, a finite risk factor, dispersion and spread), and
// saving that record and loading it again gives the same record.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/tune_settings.h"
#include "fuzz/support/scratch_file.h"

namespace {

using dimchain::CTuneSettings;
using dimchain::fuzz::Require;

dimchain::fuzz::ScratchFolder& Folder() {
    static dimchain::fuzz::ScratchFolder folder;
    return folder;
}

void CheckUsable(const CTuneSettings& settings) {
    Require(std::isfinite(settings.dFactor) && settings.dFactor >= 0.0);
    Require(std::isfinite(settings.dLambda2) && settings.dLambda2 > 0.0);
    Require(std::isfinite(settings.dDisp) && settings.dDisp > 0.0);
    const std::string printed = settings.Format(-1234.5678);
    Require(!printed.empty() && printed.size() < 64);
}

// A string reads back as written unless blanks or quotes at its ends are what a hand edit
// may have meant as part of the file's syntax.
bool ReadsBackAsWritten(std::string_view text) {
    constexpr std::string_view kEdges = " \t'\"";
    return text.empty() || (kEdges.find(text.front()) == std::string_view::npos &&
                            kEdges.find(text.back()) == std::string_view::npos);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void CheckSameRecord(const CTuneSettings& a, const CTuneSettings& b) {
    Require(a._csRound == b._csRound && a.dt == b.dt && a._dSqL == b._dSqL && a.nMeth == b.nMeth &&
            a.bAutoSave == b.bAutoSave && a.bAutoCalc == b.bAutoCalc &&
            a.bClosePrompt == b.bClosePrompt && a.bMinimize == b.bMinimize &&
            a.bLightChain == b.bLightChain && a.dDisp == b.dDisp);
    Require(a.csFormat == b.csFormat && a.dFactor == b.dFactor && a.dLambda2 == b.dLambda2);
    Require(!ReadsBackAsWritten(a.csQual) || a.csQual == b.csQual);
    Require(!ReadsBackAsWritten(a.csDefaultDir) || a.csDefaultDir == b.csDefaultDir);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string input = Folder().File("input.cfg");
    static const std::string saved = Folder().File("saved.cfg");
    dimchain::fuzz::ScratchFolder::Write(
        input, std::string_view(reinterpret_cast<const char*>(data), size));
    CTuneSettings loaded;
    loaded.Load(input);
    CheckUsable(loaded);

    std::remove(saved.c_str());
    // A hand-edited string may hold a lone carriage return, which no line can store: such a
    // string is refused (and keeps its old line in a file being rewritten), the rest is saved.
    const bool storable = !HasLineBreak(loaded.csQual) && !HasLineBreak(loaded.csDefaultDir);
    Require(loaded.Save(saved) == storable);
    if (!storable) {
        return 0;
    }
    CTuneSettings again;
    again.Load(saved);
    CheckSameRecord(loaded, again);
    return 0;
}
