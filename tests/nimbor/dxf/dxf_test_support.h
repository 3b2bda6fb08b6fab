// Small helpers shared by the DXF layer's tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nimbor/dxf/dxf_document.h"
#include "tests/support/file_bytes.h"

namespace nimbor::dxf::testing {

using dimchain::testing::ReadFileBytes;

inline std::unique_ptr<Document> ParseOrFail(const std::string& bytes) {
    std::string error;
    auto doc = Document::Parse(bytes, &error);
    if (!doc) {
        throw std::runtime_error("parse failed: " + error);
    }
    return doc;
}

// The record of a test drawing with the given type and handle.
inline RecordId RecordOf(const Document& doc, const std::string& handle) {
    auto id = doc.FindByHandle(handle);
    if (!id) {
        throw std::runtime_error("no record with handle " + handle);
    }
    return *id;
}

// A file's records as raw bytes, each from a group 0 code line up to the next one, keyed by the
// line number of that code line. Written independently of the reader: it only pairs lines.
struct RawRecord {
    size_t line = 0;
    std::string bytes;
};

inline std::vector<RawRecord> SplitRawRecords(const std::string& file) {
    std::vector<RawRecord> records;
    size_t position = 0;
    size_t line = 1;
    while (position < file.size()) {
        size_t code_end = file.find('\n', position);
        if (code_end == std::string::npos) {
            break;
        }
        size_t value_end = file.find('\n', code_end + 1);
        value_end = value_end == std::string::npos ? file.size() : value_end + 1;
        std::string code = file.substr(position, code_end - position);
        std::string digits;
        for (char c : code) {
            if (c != ' ' && c != '\r') {
                digits += c;
            }
        }
        bool starts_record = digits == "0";
        if (records.empty() || starts_record) {
            records.push_back({line, ""});
        }
        records.back().bytes += file.substr(position, value_end - position);
        position = value_end;
        line += 2;
    }
    if (position < file.size()) {
        records.push_back({line, file.substr(position)});
    }
    return records;
}

}  // namespace nimbor::dxf::testing
