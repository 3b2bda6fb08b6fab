// Tables of the analysis window as CSV files a Russian spreadsheet opens as they are: UTF-8 with
// its byte order mark, fields separated by ';', numbers with a decimal comma.
#pragma once

#include <string>
#include <vector>

namespace dimchain::ui {

using CsvRow = std::vector<std::string>;

// The rows as a CSV text; a field with ';', '"' or a line break is quoted.
std::string CsvText(const std::vector<CsvRow>& rows);
// A number as the tables show it, its point turned into a comma.
std::string CsvNumber(const std::string& shown);

// Saves `text` to a CSV file the user chooses (".csv" added to a name without an extension);
// false when nothing was chosen or the file could not be written (the user is told so).
bool SaveCsvFile(const std::string& text, const char* title);
// The save dialog for a chart; true with the path chosen (".png" added).
bool ChooseChartFile(const char* title, std::string& path);

}  // namespace dimchain::ui
