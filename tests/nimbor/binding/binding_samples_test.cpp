// The real drawings: every one loads with the objects its ENTITIES section holds, saves back
// unchanged byte for byte, and takes tags and rewritten dimension texts that our reader and an
// independent one (ezdxf) read back, with every byte outside the changed records kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

#include "host_calls.h"
#include "nimbor/api/application.h"
#include "nimbor/cli/command_line.h"
#include "nimbor/cli/dxf_loader.h"
#include "nimbor/dxf/dxf_document.h"
#include "nimbor/model/dxf_binding.h"
#include "nimbor/model/dxf_binding_dimstyle.h"
#include "nimbor/model/dxf_binding_storage.h"
#include "tests/support/platform_marks.h"

namespace nimbor::model::testing {
namespace {

using K = ObjectKind;

// Counts of the ENTITIES section only: the README's totals also count what lies inside blocks,
// which are no objects (qcad-example01 has 113 LINEs in all, 51 of them in ENTITIES).
struct Sample {
    const char* file;
    std::map<ObjectKind, int> kinds;
};

const std::vector<Sample> kSamples = {
    {"qcad-example01.dxf",
     {{K::kSegment, 51},
      {K::kLinearDimension, 12},
      {K::kAngularDimension, 1},
      {K::kHatch, 1},
      {K::kOtherEntity, 1},
      {K::kMText, 1},
      {K::kInsert, 5},
      {K::kArc, 1}}},
    {"qcad-30x30mm.dxf", {{K::kSegment, 4}, {K::kLinearDimension, 2}, {K::kOtherEntity, 1}}},
    {"dxflib-dimension.dxf", {{K::kSegment, 1}, {K::kLinearDimension, 1}}},
    {"librecad-dim_sample.dxf",
     {{K::kLinearDimension, 7},
      {K::kOrdinateDimension, 6},
      {K::kRadialDimension, 3},
      {K::kDiameterDimension, 2},
      {K::kAngularDimension, 2},
      {K::kOtherEntity, 2},
      {K::kSegment, 5},
      {K::kCircle, 3},
      {K::kPolyline, 1},
      {K::kArc, 1}}},
    {"ezdxf-uncommon.dxf",
     {{K::kSegment, 19},
      {K::kMText, 19},
      {K::kSpline, 1},
      {K::kLinearDimension, 4},
      {K::kDiameterDimension, 1},
      {K::kRadialDimension, 1},
      {K::kAngularDimension, 3},
      {K::kOrdinateDimension, 4},
      {K::kCircle, 1},
      {K::kPolyline, 8},
      {K::kOtherEntity, 15},
      {K::kArc, 1},
      {K::kPoint, 6},
      {K::kInsert, 1}}},
    {"ezdxf-duplicate_handles.dxf",
     {{K::kSegment, 111},
      {K::kText, 19},
      {K::kEllipse, 8},
      {K::kLinearDimension, 6},
      {K::kRadialDimension, 1}}},
    {"ezdxf-dimension_in_block.dxf", {{K::kSegment, 1}, {K::kLinearDimension, 1}, {K::kInsert, 2}}},
};

std::string SamplePath(const Sample& sample) {
    return std::string(DIMCHAIN_SAMPLES_DIR) + "/" + sample.file;
}

std::string Run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            output += buffer;
        }
        ::pclose(pipe);
    }
    return output;
}

std::vector<std::vector<std::string>> EzdxfFindings(const std::string& original,
                                                    const std::string& saved) {
    const std::string script =
        std::string(DIMCHAIN_SOURCE_DIR) + "/tests/nimbor/binding/ezdxf_binding_check.py";
    const std::string output = Run("/usr/bin/python3 '" + script + "' '" + original + "' '" +
                                   saved + "' " + kAttributeApp + " 2>&1");
    std::vector<std::vector<std::string>> rows;
    size_t begin = 0;
    while (begin < output.size()) {
        size_t end = output.find('\n', begin);
        end = end == std::string::npos ? output.size() : end;
        std::vector<std::string> fields;
        size_t field = begin;
        for (size_t tab; (tab = output.find('\t', field)) < end; field = tab + 1) {
            fields.push_back(output.substr(field, tab - field));
        }
        fields.push_back(output.substr(field, end - field));
        rows.push_back(fields);
        begin = end + 1;
    }
    return rows;
}

// A file's records, each from a group 0 code line to the next; split without the reader.
std::vector<std::pair<size_t, std::string>> RawRecords(const std::string& file) {
    std::vector<std::pair<size_t, std::string>> records;
    size_t position = 0;
    size_t line = 1;
    while (position < file.size()) {
        const size_t codeEnd = file.find('\n', position);
        if (codeEnd == std::string::npos) {
            break;
        }
        size_t valueEnd = file.find('\n', codeEnd + 1);
        valueEnd = valueEnd == std::string::npos ? file.size() : valueEnd + 1;
        std::string code = file.substr(position, codeEnd - position);
        code.erase(
            std::remove_if(code.begin(), code.end(), [](char c) { return c == ' ' || c == '\r'; }),
            code.end());
        if (records.empty() || code == "0") {
            records.emplace_back(line, "");
        }
        records.back().second += file.substr(position, valueEnd - position);
        position = valueEnd;
        line += 2;
    }
    return records;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class Samples : public ::testing::TestWithParam<Sample> {};

TEST_P(Samples, LoadWithTheObjectsOfTheirEntitiesSection) {
    Session session;
    std::string error;
    auto drawing = OpenDxfDrawing(session, SamplePath(GetParam()), error);
    ASSERT_TRUE(drawing) << error;
    EXPECT_EQ(CountKinds(*drawing), GetParam().kinds);
}

TEST_P(Samples, SaveUnchangedByteForByte) {
    ScratchDir dir;
    Session session;
    std::string error;
    auto drawing = OpenDxfDrawing(session, SamplePath(GetParam()), error);
    ASSERT_TRUE(drawing) << error;
    ASSERT_TRUE(SaveDxfDrawing(*drawing, dir.File("saved.dxf"), error)) << error;
    EXPECT_TRUE(ReadFileBytes(dir.File("saved.dxf")) == ReadFileBytes(SamplePath(GetParam())));
}

TEST_P(Samples, AreListedByInfo) {
    std::ostringstream out;
    std::ostringstream err;
    const int code =
        cli::RunCommand({"info", SamplePath(GetParam())}, out, err, cli::DxfDrawingLoader());
    EXPECT_EQ(code, 0) << err.str();
    int total = 0;
    for (const auto& [kind, count] : GetParam().kinds) {
        total += count;
    }
    EXPECT_TRUE(Contains(out.str(), ", " + std::to_string(total) + " objects,")) << out.str();
}

// What the library does to a drawing: tag a segment and a linear dimension and write a fit with
// its deviations into the dimension, then save.
class EditedSample : public ::testing::TestWithParam<Sample> {
protected:
    void SetUp() override {
        std::string why;
        drawing = OpenDxfDrawing(context.Session(), SamplePath(GetParam()), why);
        ASSERT_TRUE(drawing) << why;
        const auto dimensions = ObjectsOf(*drawing, K::kLinearDimension);
        const auto segments = ObjectsOf(*drawing, K::kSegment);
        ASSERT_FALSE(dimensions.empty() || segments.empty());
        dimension = dimensions.front()->ref;
        segment = segments.front()->ref;
        ASSERT_NE(TagObject(app, segment, "5d1c0b3e-0000-4000-8000-000000000001"), 0);
        ASSERT_NE(TagObject(app, dimension, "5d1c0b3e-0000-4000-8000-000000000002"), 0);
        WriteDimensionText(app, dimension,
                           kTextToleranceField | kTextDeviations | kTextDeviationsAlt,
                           {"20", "H7", "0.021", "0.000"});
        written = ReadDimensionText(app, dimension);
        ASSERT_EQ(written.lines, (std::vector<std::string>{"20", "H7", "0.021", "0.000"}));
        saved = dir.File(GetParam().file);
        std::string error;
        ASSERT_TRUE(SaveDxfDrawing(*drawing, saved, error)) << error;
    }
    // The handle as saved: an entity that repeated another's handle gets a fresh one.
    std::string HandleOf(int ref) {
        return DxfStorageOf(*drawing)->Document().Handle(
            RecordOfSourceKey(drawing->FindObject(ref)->sourceKey).value());
    }

    ScratchDir dir;
    api::HostContext context;
    api::Application app{context};
    std::shared_ptr<Drawing> drawing;
    int dimension = 0;
    int segment = 0;
    DimensionText written;
    std::string saved;
};

TEST_P(EditedSample, ReadsBackTheSameTagsAndText) {
    api::HostContext other;
    api::Application otherApp{other};
    std::string error;
    auto again = OpenDxfDrawing(other.Session(), saved, error);
    ASSERT_TRUE(again) << error;
    ASSERT_EQ(again->Objects().size(), drawing->Objects().size());
    auto refInAgain = [&](int ref) {
        for (size_t i = 0; i < drawing->Objects().size(); ++i) {
            if (drawing->Objects()[i].ref == ref) {
                return again->Objects()[i].ref;
            }
        }
        return 0;
    };
    EXPECT_EQ(ObjectTags(otherApp, refInAgain(segment)),
              std::vector<std::string>{"5d1c0b3e-0000-4000-8000-000000000001"});
    EXPECT_EQ(ObjectTags(otherApp, refInAgain(dimension)),
              std::vector<std::string>{"5d1c0b3e-0000-4000-8000-000000000002"});
    const DimensionText read = ReadDimensionText(otherApp, refInAgain(dimension));
    EXPECT_EQ(read.flags, written.flags);
    EXPECT_EQ(read.lines, written.lines);
    EXPECT_EQ(again->Attributes().size(), 2u);
}

TEST_P(EditedSample, EzdxfReadsTheTagsAndTheNewTextAndFindsNothingNew) {
    DIMCHAIN_POSIX_ONLY("the ezdxf cross-check runs Python");
    ASSERT_EQ(std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null"), 0)
        << "ezdxf missing: apt-get install -y python3-ezdxf";
    const std::string dimensionHandle = HandleOf(dimension);
    const std::string segmentHandle = HandleOf(segment);
    std::map<std::string, std::vector<std::string>> xdata;
    std::string text;
    std::optional<std::string> blockText;
    std::string dimtol;
    for (const auto& row : EzdxfFindings(SamplePath(GetParam()), saved)) {
        ASSERT_FALSE(row.empty());
        const std::string& tag = row[0];
        EXPECT_NE(tag, "AUDIT_NEW") << row.at(1);
        EXPECT_NE(tag, "ERROR") << row.at(1);
        if (tag == "XDATA") {
            xdata[row.at(1)] = std::vector<std::string>(row.begin() + 2, row.end());
        } else if (tag == "TEXT" && row.at(1) == dimensionHandle) {
            text = row.at(2);
        } else if (tag == "BLOCKTEXT" && row.at(1) == dimensionHandle) {
            blockText = row.at(2);
        } else if (tag == "DIMTOL" && row.at(1) == dimensionHandle) {
            dimtol = row.at(2);
        } else if (tag != "TEXT" && tag != "BLOCKTEXT" && tag != "DIMTOL") {
            ADD_FAILURE() << "ezdxf: " << tag;
        }
    }
    const std::vector<std::string> tag = {
        "1000", "146442232483", "1002", "{", "1000", "5d1c0b3e-0000-4000-8000-000000000001", "1002",
        "}"};
    EXPECT_EQ(xdata[segmentHandle], tag);
    EXPECT_EQ(xdata.size(), 2u);
    EXPECT_TRUE(Contains(text, "20") && Contains(text, "H7") && Contains(text, "\\S+0.021^ 0.000;"))
        << text;
    if (blockText) {
        EXPECT_TRUE(Contains(*blockText, "20H7\\S+0.021^ 0.000;")) << *blockText;
    }
    EXPECT_EQ(dimtol, "0") << "the style's own tolerances would show twice";
}

TEST_P(EditedSample, KeepsEveryByteOutsideTheChangedRecords) {
    std::string why;
    auto before = dxf::Document::Open(SamplePath(GetParam()), &why);
    ASSERT_TRUE(before) << why;
    // Lines of the records allowed to change: the two edited entities and the text of the
    // dimension's block.
    std::set<size_t> allowed;
    for (int ref : {segment, dimension}) {
        const dxf::RecordId record = RecordOfSourceKey(drawing->FindObject(ref)->sourceKey).value();
        allowed.insert(before->LineNumber(record));
        if (const auto* block = before->DimensionBlock(record)) {
            for (dxf::RecordId entity : *block) {
                const std::string type = before->Type(entity);
                if (type == "MTEXT" || type == "TEXT") {
                    allowed.insert(before->LineNumber(entity));
                }
            }
        }
    }
    const auto original = RawRecords(ReadFileBytes(SamplePath(GetParam())));
    const auto changed = RawRecords(ReadFileBytes(saved));
    size_t j = 0;
    for (size_t i = 0; i < changed.size(); ++i) {
        const std::string& bytes = changed[i].second;
        ASSERT_LT(j, original.size());
        if (bytes == original[j].second) {
            ++j;
            continue;
        }
        const bool newApp =
            (Contains(bytes, kAttributeApp) && !Contains(original[j].second, kAttributeApp)) ||
            (Contains(bytes, kLibraryDeviationsApp) &&
             !Contains(original[j].second, kLibraryDeviationsApp));
        if (newApp && Contains(bytes, "APPID")) {
            continue;  // a new APPID entry of the tags or of the deviations' mark
        }
        const bool header = Contains(bytes, "$HANDSEED");
        const bool appTable = Contains(bytes, "TABLE") && Contains(bytes, "APPID");
        EXPECT_TRUE(header || appTable || allowed.count(original[j].first))
            << "record at line " << original[j].first << " changed:\n"
            << original[j].second.substr(0, 200);
        ++j;
    }
    EXPECT_EQ(j, original.size());
}

auto SampleName = [](const auto& info) {
    std::string name;
    for (const char* c = info.param.file; *c && *c != '.'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
};

INSTANTIATE_TEST_SUITE_P(All, Samples, ::testing::ValuesIn(kSamples), SampleName);
INSTANTIATE_TEST_SUITE_P(All, EditedSample, ::testing::ValuesIn(kSamples), SampleName);

TEST(InfoCommand, ABadFileIsOneLineAndAFailure) {
    ScratchDir dir;
    WriteFileBytes(dir.File("bad.dxf"), "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nx\n");
    WriteFileBytes(dir.File("cut.dxf"), "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n");
    // The program's own loader gives the model's errors, which name the file themselves.
    const cli::DrawingLoader program = [](const std::string& path, Drawing& drawing,
                                          std::string& error) {
        return LoadDxfDrawing(drawing, path, error);
    };
    for (const cli::DrawingLoader& loader : {cli::DxfDrawingLoader(), program}) {
        for (const std::string& path :
             {dir.File("bad.dxf"), dir.File("missing.dxf"), dir.File("cut.dxf")}) {
            std::ostringstream out;
            std::ostringstream err;
            EXPECT_EQ(cli::RunCommand({"info", path}, out, err, loader), 1) << path;
            const std::string message = err.str();
            EXPECT_TRUE(Contains(message, path)) << message;
            EXPECT_EQ(message.find(path), message.rfind(path)) << "named once: " << message;
            EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
            EXPECT_TRUE(out.str().empty());
        }
    }
}

}  // namespace
}  // namespace nimbor::model::testing
