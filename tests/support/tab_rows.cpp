#include "tests/support/tab_rows.h"

#include <sstream>

namespace dimchain::testing {

std::vector<std::vector<std::string>> TabRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the column titles
    while (std::getline(lines, line) && !line.empty()) {
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            cells.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        cells.push_back(line.substr(start));
        while (cells.size() > 1 && cells.back().empty()) {
            cells.pop_back();
        }
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace dimchain::testing
