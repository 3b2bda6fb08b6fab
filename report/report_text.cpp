#include "report/report_text.h"

#include <cmath>

#include "common/path_util.h"
#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "res/string_table.h"

namespace dimchain {
namespace {

// Replaces every occurrence of `tag`, left to right, without rescanning inserted text.
void ReplaceAll(std::string& text, const std::string& tag, const std::string& value) {
    size_t pos = 0;
    while ((pos = text.find(tag, pos)) != std::string::npos) {
        text.replace(pos, tag.size(), value);
        pos += value.size();
    }
}

std::string LinkType(const CChainCalc& calc, const CChainLink& view) {
    if (calc.calculated == 0) {
        return "?";
    }
    return view.sign > 0 ? "+" : "-";
}

std::string LinkLine(const CChainCalc& calc, const CChainLink& view, const CTuneSettings& tune) {
    std::string line = res::LoadString(res::kIdsReportLinkLine);
    ReplaceAll(line, "<#NAME>", view.name);
    ReplaceAll(line, "<#INC>", LinkType(calc, view));
    ReplaceAll(line, "<#NOM>", tune.Format(std::fabs(view.nominal)));
    ReplaceAll(line, "<#QUAL>", view.quality);
    ReplaceAll(line, "<#DHI>", tune.Format(view.upperDev));
    ReplaceAll(line, "<#DLOW>", tune.Format(view.lowerDev));
    return line;
}

void FillClosingLine(std::string& line, const std::string& name, const std::string& nominal,
                     const std::string& upper, const std::string& lower) {
    ReplaceAll(line, "<#NAME>", name);
    ReplaceAll(line, "<#NOM>", nominal);
    ReplaceAll(line, "<#DHI>", upper);
    ReplaceAll(line, "<#DLOW>", lower);
}

std::string MethodDetails(const CChainCalc& calc) {
    if (calc.resultMethod == 0) {
        return std::string();
    }
    std::string details = res::LoadString(res::kIdsReportMethodDetails);
    const bool calculated = calc.calculated != 0;
    ReplaceAll(details, "<#DISTR>", calculated ? calc.distributionText : std::string());
    ReplaceAll(details, "<#FACTOR>", calculated ? calc.factorText : std::string());
    return details;
}

}  // namespace

std::string BuildReportText(const CChainCalc& calc, const CTuneSettings& tune) {
    std::string text = res::LoadString(res::kIdsReport);
    std::string closingLine = res::LoadString(res::kIdsReportClosingLine);
    std::string chainText;
    bool closingFound = false;
    calc.links.ForEach([&](const std::string& key, const CChainLink&) {
        CChainLink view;
        calc.GetLinkView(key, view);
        if (view.valid == 0) {
            return;
        }
        if (key == calc.closingKey) {
            closingFound = true;
            FillClosingLine(closingLine, view.name, tune.Format(std::fabs(view.nominal)),
                            tune.Format(view.upperDev), tune.Format(view.lowerDev));
        } else {
            chainText += LinkLine(calc, view, tune);
            chainText += "\n";
        }
    });
    if (!closingFound) {
        FillClosingLine(closingLine, "", "", "", "");
    }
    ReplaceAll(text, "<#CHAIN>", chainText);
    ReplaceAll(text, "<#ENCLOSER>", closingLine);
    const bool calculated = calc.calculated != 0;
    ReplaceAll(text, "<#DATE>", calculated ? calc.dateText : std::string());
    ReplaceAll(text, "<#METHOD>", calculated ? calc.methodText : std::string());
    ReplaceAll(text, "<#SPEC>", MethodDetails(calc));
    ReplaceAll(text, "<#DOCNAME>", FileNamePart(calc.docPath));
    return text;
}

}  // namespace dimchain
