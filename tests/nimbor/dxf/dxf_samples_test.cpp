// Round trips of real drawings from other programs: unchanged they come back byte for byte;
// tagged and edited, an independent reader (ezdxf) reads the tags and texts back, finds nothing
// new to repair, and every record that was not changed keeps its bytes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "dxf_test_support.h"
#include "nimbor/dxf/dxf_document.h"
#include "tests/support/platform_marks.h"

namespace nimbor::dxf {
namespace {

using testing::RawRecord;
using testing::ReadFileBytes;
using testing::SplitRawRecords;

const char* const kSamples[] = {
    "qcad-example01.dxf",           "qcad-30x30mm.dxf",   "dxflib-dimension.dxf",
    "librecad-dim_sample.dxf",      "ezdxf-uncommon.dxf", "ezdxf-duplicate_handles.dxf",
    "ezdxf-dimension_in_block.dxf",
};

constexpr const char* kApp = "DIMCHAIN";
const std::string kNewText = "Размер <> мм";

std::string SamplePath(const std::string& name) {
    return std::string(DIMCHAIN_SAMPLES_DIR) + "/" + name;
}

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return "ERROR\tpopen failed";
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, n);
    }
    ::pclose(pipe);
    return output;
}

std::vector<std::vector<std::string>> SplitOutput(const std::string& output) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            fields.push_back(line.substr(start, tab - start));
        }
        fields.push_back(line.substr(start));
        lines.push_back(fields);
    }
    return lines;
}

class DxfSampleTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        path = SamplePath(GetParam());
        original = ReadFileBytes(path);
        ASSERT_FALSE(original.empty()) << path;
        std::string error;
        doc = Document::Open(path, &error);
        ASSERT_TRUE(doc) << error;
        out_dir = std::filesystem::temp_directory_path() /
                  ("dxf_sample_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(out_dir);
        saved_path = (out_dir / GetParam()).string();
    }
    void TearDown() override { std::filesystem::remove_all(out_dir); }

    // Tags some LINEs and DIMENSIONs (a LINE with a duplicated handle among them when there is
    // one) and gives the first DIMENSION a new text. Returns the changed records.
    std::vector<RecordId> TagAndEdit() {
        std::vector<RecordId> lines;
        std::vector<RecordId> dimensions;
        std::optional<RecordId> duplicate;
        auto consider = [&](RecordId id) {
            std::string type = doc->Type(id);
            if (type == "LINE" && doc->HasDuplicateHandle(id) && !duplicate) {
                duplicate = id;
            } else if (type == "LINE" && lines.size() < 3 && !doc->HasDuplicateHandle(id)) {
                lines.push_back(id);
            } else if (type == "DIMENSION" && dimensions.size() < 2 &&
                       !doc->HasDuplicateHandle(id) && !doc->Handle(id).empty()) {
                dimensions.push_back(id);
            }
        };
        for (RecordId id : doc->Entities()) {
            consider(id);
        }
        for (const std::string& block : doc->BlockNames()) {
            for (RecordId id : *doc->BlockEntities(block)) {
                consider(id);
            }
        }
        std::vector<RecordId> changed = lines;
        changed.insert(changed.end(), dimensions.begin(), dimensions.end());
        if (duplicate) {
            changed.push_back(*duplicate);
        }
        for (size_t i = 0; i < changed.size(); ++i) {
            std::string error;
            std::string key = "5d1c0b3e-0000-4000-8000-" + std::to_string(100000000000 + i);
            EXPECT_TRUE(doc->SetXData(changed[i], kApp,
                                      {{1000, key}, Group::Integer(1070, long(i))}, &error))
                << error;
            tags[changed[i]] = {"1000", key, "1070", std::to_string(i)};
        }
        if (!dimensions.empty()) {
            edited_dimension = dimensions.front();
            if (!doc->SetValueInSubclass(*edited_dimension, "AcDbDimension", 1, kNewText)) {
                doc->SetValue(*edited_dimension, 1, kNewText);
            }
        }
        return changed;
    }

    std::string path;
    std::string original;
    std::unique_ptr<Document> doc;
    std::filesystem::path out_dir;
    std::string saved_path;
    std::map<RecordId, std::vector<std::string>> tags;
    std::optional<RecordId> edited_dimension;
};

TEST_P(DxfSampleTest, UnchangedDrawingIsSavedByteForByte) {
    EXPECT_TRUE(doc->Serialize() == original);
    std::string error;
    ASSERT_TRUE(doc->Save(saved_path, &error)) << error;
    EXPECT_TRUE(ReadFileBytes(saved_path) == original);
}

TEST_P(DxfSampleTest, EditedDrawingKeepsEveryUnchangedRecord) {
    std::vector<RecordId> changed = TagAndEdit();
    ASSERT_FALSE(changed.empty());
    std::string error;
    ASSERT_TRUE(doc->Save(saved_path, &error)) << error;
    std::string saved = ReadFileBytes(saved_path);

    // Records that may differ: the changed entities, the header ($HANDSEED) and the APPID
    // table head (its count); one APPID entry is new.
    std::set<size_t> allowed;
    for (RecordId id : changed) {
        allowed.insert(doc->LineNumber(id));
    }
    std::vector<RawRecord> before = SplitRawRecords(original);
    for (const RawRecord& record : before) {
        if (record.bytes.find("$HANDSEED") != std::string::npos ||
            (record.bytes.find("TABLE") != std::string::npos &&
             record.bytes.find("\nAPPID") != std::string::npos)) {
            allowed.insert(record.line);
        }
    }
    std::vector<RawRecord> after = SplitRawRecords(saved);
    auto added = std::find_if(after.begin(), after.end(), [](const RawRecord& r) {
        return r.bytes.find("APPID") != std::string::npos &&
               r.bytes.find("\nDIMCHAIN") != std::string::npos;
    });
    ASSERT_NE(added, after.end());
    after.erase(added);
    ASSERT_EQ(after.size(), before.size());
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i].bytes != after[i].bytes) {
            ++differing;
            EXPECT_TRUE(allowed.count(before[i].line)) << "record at line " << before[i].line;
        }
    }
    EXPECT_GE(differing, changed.size());

    auto reread = Document::Open(saved_path, &error);
    ASSERT_TRUE(reread) << error;
    // Record ids are given in file order, and the new APPID entry comes before the entities.
    for (const auto& [id, values] : tags) {
        auto same = reread->FindByHandle(doc->Handle(id));
        ASSERT_TRUE(same) << doc->Handle(id);
        auto xdata = reread->XData(*same, kApp);
        ASSERT_TRUE(xdata) << doc->Handle(id);
        EXPECT_EQ(xdata->at(0).value, values[1]);
        EXPECT_FALSE(reread->HasDuplicateHandle(*same));
        EXPECT_EQ(reread->Type(*same), doc->Type(id));
    }
    if (edited_dimension) {
        auto same = reread->FindByHandle(doc->Handle(*edited_dimension));
        ASSERT_TRUE(same);
        EXPECT_EQ(reread->Value(*same, 1), kNewText);
    }
}

TEST_P(DxfSampleTest, IndependentReaderReadsTagsAndTexts) {
    DIMCHAIN_POSIX_ONLY("the ezdxf cross-check runs Python");
    ASSERT_EQ(std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null"), 0)
        << "ezdxf missing: apt-get install -y python3-ezdxf";
    TagAndEdit();
    std::string error;
    ASSERT_TRUE(doc->Save(saved_path, &error)) << error;
    std::string script = std::string(DIMCHAIN_SOURCE_DIR) + "/tests/nimbor/dxf/ezdxf_check.py";
    std::string output = RunCommand("/usr/bin/python3 '" + script + "' '" + path + "' '" +
                                    saved_path + "' " + kApp + " 2>&1");

    std::map<std::string, std::vector<std::string>> xdata_read;
    std::map<std::string, std::string> texts_read;
    for (const std::vector<std::string>& fields : SplitOutput(output)) {
        if (fields[0] == "XDATA" && fields.size() >= 2) {
            xdata_read[fields[1]] = std::vector<std::string>(fields.begin() + 2, fields.end());
        } else if (fields[0] == "TEXT" && fields.size() == 3) {
            texts_read[fields[1]] = fields[2];
        } else if (fields[0] == "AUDIT_NEW") {
            ADD_FAILURE() << "new audit finding: " << fields.back();
        } else {
            ADD_FAILURE() << "ezdxf: " << output;
            break;
        }
    }
    for (const auto& [id, values] : tags) {
        std::string handle = doc->Handle(id);
        ASSERT_TRUE(xdata_read.count(handle)) << "no tag read back on " << handle;
        EXPECT_EQ(xdata_read[handle], values) << handle;
    }
    EXPECT_EQ(xdata_read.size(), tags.size());
    if (edited_dimension) {
        EXPECT_EQ(texts_read[doc->Handle(*edited_dimension)], kNewText);
    }
}

// A drawing cut off right after one of its sections looks whole up to there; read, it would
// open with every later section (the entities among them) missing.
TEST_P(DxfSampleTest, CutAfterAnySectionIsRefusedWithTheLastLine) {
    size_t line = 0;
    size_t position = 0;
    int cuts = 0;
    size_t sectionLine = 0;  // the value line of the last "SECTION"
    std::string section;
    while (position < original.size()) {
        size_t end = original.find('\n', position);
        end = end == std::string::npos ? original.size() : end + 1;
        ++line;
        std::string value = original.substr(position, end - position);
        value.erase(value.find_last_not_of(" \r\n") + 1);
        value.erase(0, value.find_first_not_of(' '));
        position = end;
        if (line % 2 != 0) {
            continue;
        }
        if (value == "SECTION") {
            sectionLine = line;
        } else if (sectionLine != 0 && line == sectionLine + 2) {
            section = value;
        }
        if (value != "ENDSEC") {
            continue;
        }
        std::string error;
        const auto cut = Document::Parse(original.substr(0, end), &error, "cut.dxf");
        EXPECT_EQ(cut, nullptr) << "cut after line " << line;
        EXPECT_EQ(error, "cut.dxf: строка " + std::to_string(line) +
                             ": файл кончается без EOF после раздела " + section +
                             " (файл обрезан)");
        ++cuts;
    }
    EXPECT_GE(cuts, 2);
}

INSTANTIATE_TEST_SUITE_P(Samples, DxfSampleTest, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (!isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace nimbor::dxf
