#include "ui/logic/analysis_csv.h"

#include "base/file_replace.h"
#include "common/prompt_service.h"
#include "res/analysis_strings.h"

namespace dimchain::ui {
namespace {

std::string CsvField(const std::string& field) {
    if (field.find_first_of(";\"\r\n") == std::string::npos) {
        return field;
    }
    std::string quoted = "\"";
    for (char c : field) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// `path` with `extension` added when its file name has none.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    const bool hasOne = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasOne ? path : path + extension;
}

bool Choose(const char* title, const char* filter, const std::string& extension,
            std::string& path) {
    FileDialogRequest request;
    request.filter = filter;
    request.initialName = title;
    request.defaultExtension = extension.substr(1);
    request.overwritePrompt = true;
    std::string chosen;
    if (!Prompts().AskSaveFile(request, chosen) || chosen.empty()) {
        return false;
    }
    path = WithExtension(chosen, extension);
    return true;
}

}  // namespace

std::string CsvText(const std::vector<CsvRow>& rows) {
    std::string text = "\xEF\xBB\xBF";
    for (const CsvRow& row : rows) {
        for (size_t k = 0; k < row.size(); ++k) {
            text += (k == 0 ? "" : ";") + CsvField(row[k]);
        }
        text += "\r\n";
    }
    return text;
}

std::string CsvNumber(const std::string& shown) {
    std::string number = shown;
    for (char& c : number) {
        if (c == '.') {
            c = ',';
        }
    }
    return number;
}

bool SaveCsvFile(const std::string& text, const char* title) {
    std::string path;
    if (!Choose(title, res::kCsvFilter, ".csv", path)) {
        return false;
    }
    if (!base::ReplaceFileContents(path, text, base::InPlaceRewrite::kWhereNoFileCanBeMade)) {
        ShowError(res::kSaveTableFailed + path);
        return false;
    }
    return true;
}

bool ChooseChartFile(const char* title, std::string& path) {
    return Choose(title, res::kPngFilter, ".png", path);
}

}  // namespace dimchain::ui
