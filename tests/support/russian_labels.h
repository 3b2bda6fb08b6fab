// Whether a text a user sees belongs in a Russian interface: the Latin words in it, apart from
// what is no language (numbers, field codes, file names and patterns, single letters) and the
// few words a Russian interface shows as they are.
#pragma once

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace dimchain::testing {

// Latin words a Russian interface shows as they are: a button's "OK", the file format, the
// host program's name, the deviations' symbols.
inline const std::set<std::string>& KeptLatinWords() {
    static const std::set<std::string> words = {"OK", "DXF", "Nimbor", "ES", "EI", "es", "ei"};
    return words;
}

// The Latin words of `label` a Russian interface must not show. `names` are file and folder
// names that may appear (a file chooser shows the folders it is in).
inline std::vector<std::string> ForeignWords(const std::string& label,
                                             const std::set<std::string>& names = {}) {
    std::vector<std::string> foreign;
    size_t start = 0;
    while (start < label.size()) {
        const size_t end = label.find_first_of(" \t\n", start);
        const std::string token = label.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? label.size() : end + 1;
        const bool fileLike = token.find_first_of("./*\\~") != std::string::npos;
        bool hasDigit = false;
        for (unsigned char c : token) {
            hasDigit = hasDigit || std::isdigit(c) != 0;
        }
        std::string bare;
        for (char c : token) {
            if (c != '&' && c != '_') {
                bare += c;
            }
        }
        if (fileLike || hasDigit || names.count(bare) != 0) {
            continue;
        }
        // The runs of Latin letters in the token, each judged on its own ("ES(es)").
        std::string run;
        for (size_t i = 0; i <= bare.size(); ++i) {
            const unsigned char c = i < bare.size() ? static_cast<unsigned char>(bare[i]) : ' ';
            if (c < 0x80 && std::isalpha(c) != 0) {
                run += static_cast<char>(c);
                continue;
            }
            if (run.size() > 1 && KeptLatinWords().count(run) == 0) {
                foreign.push_back(run);
            }
            run.clear();
        }
    }
    return foreign;
}

}  // namespace dimchain::testing
