#include "nimbor/api/type_library.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace nimbor::api {

namespace {

std::string TrimmedLine(std::string line) {
    const auto notBlank = line.find_last_not_of(" \t\r");
    line.erase(notBlank == std::string::npos ? 0 : notBlank + 1);
    const auto first = line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first);
}

// Parses "type <number> <name>"; false when the line is no such declaration.
bool ParseDeclaration(const std::string& line, AttributeType& out) {
    const std::string keyword = "type ";
    if (line.compare(0, keyword.size(), keyword) != 0) {
        return false;
    }
    const size_t numberStart = line.find_first_not_of(" \t", keyword.size());
    if (numberStart == std::string::npos) {
        return false;
    }
    size_t numberEnd = line.find_first_of(" \t", numberStart);
    if (numberEnd == std::string::npos) {
        numberEnd = line.size();
    }
    const char* first = line.data() + numberStart;
    const char* last = line.data() + numberEnd;
    // from_chars ignores the user's locale: the point is always the decimal separator.
    auto [end, ec] = std::from_chars(first, last, out.number);
    if (ec != std::errc() || end != last) {
        return false;
    }
    const size_t nameStart = line.find_first_not_of(" \t", numberEnd);
    out.name = nameStart == std::string::npos ? std::string() : line.substr(nameStart);
    return !out.name.empty();
}

}  // namespace

bool TypeLibrary::Declares(double typeNumber) const {
    for (const AttributeType& type : types) {
        if (type.number == typeNumber) {
            return true;
        }
    }
    return false;
}

std::optional<TypeLibrary> ParseTypeLibrary(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || TrimmedLine(line) != kTypeLibraryHeader) {
        error = "line 1: not an attribute type library";
        return std::nullopt;
    }
    TypeLibrary library;
    for (int number = 2; std::getline(lines, line); ++number) {
        line = TrimmedLine(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        AttributeType type;
        if (!ParseDeclaration(line, type)) {
            error = "line " + std::to_string(number) + ": not a type declaration";
            return std::nullopt;
        }
        library.types.push_back(std::move(type));
    }
    return library;
}

std::optional<TypeLibrary> LoadTypeLibrary(const std::string& path, std::string& error) {
    // By its UTF-8 name, which Windows takes only as UTF-16.
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    return ParseTypeLibrary(content.str(), error);
}

}  // namespace nimbor::api
