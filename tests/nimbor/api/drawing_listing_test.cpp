#include "nimbor/cli/drawing_listing.h"

#include <gtest/gtest.h>

#include <sstream>

#include "nimbor/cli/command_line.h"
#include "nimbor/model/dxf_binding.h"
#include "nimbor/model/session.h"

namespace nimbor::cli {
namespace {

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A drawing of a segment with a tag, a vertical dimension with a tolerance and an arc.
void FillSample(model::Drawing& drawing) {
    const int seg =
        drawing.AddObject(model::ObjectKind::kSegment, model::SegmentGeometry{{0, 0}, {40, 0.5}});
    drawing.AddAttribute(seg, 146442232483.0, {"key \"1\""});
    model::LinearDimensionGeometry dim;
    dim.extensionOrigin1 = {10, 5};
    dim.extensionOrigin2 = {12, 25};
    dim.dimensionLinePoint = {-3, 25};
    dim.textPoint = {-4, 15};
    dim.rotationDeg = 90;
    dim.measurement = 20;
    dim.text.flags = 0x31;
    dim.text.lines = {{model::TextItem{0, "H7", 0}},
                      {model::TextItem{0, "+0,021", 0}},
                      {model::TextItem{0, "0", 0}}};
    drawing.AddObject(model::ObjectKind::kLinearDimension, dim);
    drawing.AddObject(model::ObjectKind::kArc, model::ArcGeometry{{1, 2}, 3, 0, 90});
}

TEST(DrawingListing, ListsEveryObjectOnceWithItsGeometryTextAndTags) {
    model::Drawing drawing("part.dxf");
    FillSample(drawing);
    std::ostringstream out;
    ListDrawing(drawing, out);
    const int seg = drawing.Objects()[0].ref;
    const int dim = drawing.Objects()[1].ref;
    const int arc = drawing.Objects()[2].ref;
    const int tag = drawing.Attributes()[0].ref;
    const auto s = [](int v) { return std::to_string(v); };
    EXPECT_EQ(
        SplitLines(out.str()),
        (std::vector<std::string>{
            "document " + s(drawing.Reference()) + " \"part.dxf\" type 1, 3 objects, 1 attributes",
            s(seg) + " 1 segment (0, 0) - (40, 0.5)",
            "  attribute " + s(tag) + " type 146442232483 [\"key \\\"1\\\"\"]",
            s(dim) + " 9 linear dimension origins (10, 5) (12, 25) line (-3, 25) text "
                     "(-4, 15) vertical measurement 20 flags 0x31 lines [\"H7\" | "
                     "\"+0,021\" | \"0\"]",
            s(arc) + " 3 arc centre (1, 2) radius 3 angles 0 to 90"}));
}

// A linear dimension of a DXF file lists the number it shows: measured from its points (not
// its group 42, where QCAD writes -1), rotated ones along their angle, in the precision, zero
// rules and separator of its style.
TEST(DrawingListing, DimensionsOfAFileListTheNumberTheyShow) {
    const struct {
        const char* file;
        std::vector<std::string> shown;
    } cases[] = {
        {"qcad-30x30mm.dxf", {"30", "30"}},
        {"librecad-dim_sample.dxf", {"42,43", "30", "16,48", "3,92", "11,45", "9,05", "30,08"}},
        {"ezdxf-duplicate_handles.dxf",
         {"89.1501", "67.0795", "156.2296", "311.1924", "44.9397", "134.8191"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        model::Session session;
        std::string error;
        auto drawing =
            model::OpenDxfDrawing(session, std::string(DIMCHAIN_SAMPLES_DIR) + "/" + c.file, error);
        ASSERT_NE(drawing, nullptr) << error;
        std::ostringstream out;
        ListDrawing(*drawing, out);
        std::vector<std::string> shown;
        for (const std::string& line : SplitLines(out.str())) {
            const size_t at = line.find(" shows \"");
            if (line.find("linear dimension") != std::string::npos && at != std::string::npos) {
                shown.push_back(line.substr(at + 8, line.size() - at - 9));
            }
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// Attributes added to objects in a mixed order are listed under their owners, each owner's in
// the order they were added.
TEST(DrawingListing, AttributesFollowTheirOwnersInTheOrderAdded) {
    model::Drawing drawing("tags.dxf");
    const int a = drawing.AddObject(model::ObjectKind::kPoint, model::PointGeometry{{1, 1}});
    const int b = drawing.AddObject(model::ObjectKind::kPoint, model::PointGeometry{{2, 2}});
    drawing.AddObject(model::ObjectKind::kPoint, model::PointGeometry{{3, 3}});
    const int b1 = drawing.AddAttribute(b, 1, {"b1"});
    const int a1 = drawing.AddAttribute(a, 2, {"a1", "x"});
    const int b2 = drawing.AddAttribute(b, 3, {});
    std::ostringstream out;
    ListDrawing(drawing, out);
    std::vector<std::string> lines = SplitLines(out.str());
    ASSERT_EQ(lines.size(), 7u);
    const auto s = [](int v) { return std::to_string(v); };
    EXPECT_EQ(lines[1].substr(0, s(a).size() + 1), s(a) + " ");
    EXPECT_EQ(lines[2], "  attribute " + s(a1) + " type 2 [\"a1\", \"x\"]");
    EXPECT_EQ(lines[3].substr(0, s(b).size() + 1), s(b) + " ");
    EXPECT_EQ(lines[4], "  attribute " + s(b1) + " type 1 [\"b1\"]");
    EXPECT_EQ(lines[5], "  attribute " + s(b2) + " type 3 []");
    EXPECT_EQ(lines[6].find("attribute"), std::string::npos);
}

TEST(DrawingListing, NumbersIgnoreTheLocaleAndKeepTheirDigits) {
    EXPECT_EQ(FormatNumber(0.1), "0.1");
    EXPECT_EQ(FormatNumber(-0.0), "0");
    EXPECT_EQ(FormatNumber(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(FormatNumber(146442232483.0), "146442232483");
}

const std::string kUsage =
    "Использование: nimbor fit ПОЛЕ РАЗМЕР   отклонения поля допуска, например H7 при 20\n"
    "               nimbor info ФАЙЛ.dxf     все объекты чертежа\n";

// The listing of the sample drawing, as `nimbor info` must print it.
std::string SampleListing() {
    model::Drawing drawing("good.dxf");
    FillSample(drawing);
    std::ostringstream out;
    ListDrawing(drawing, out);
    return out.str();
}

struct CommandCase {
    std::vector<std::string> args;
    bool withLoader;
    int exitCode;
    std::string out;  // the whole standard output
    std::string err;  // the whole standard error
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Commands, DispatchAndExitCodes) {
    const CommandCase& c = GetParam();
    DrawingLoader loader = [](const std::string& path, model::Drawing& d, std::string& error) {
        if (path != "good.dxf") {
            error = "нет такого файла";
            return false;
        }
        FillSample(d);
        return true;
    };
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand(c.args, out, err, c.withLoader ? loader : nullptr), c.exitCode);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Commands,
    ::testing::Values(
        CommandCase{{}, true, 2, "", kUsage}, CommandCase{{"frobnicate"}, true, 2, "", kUsage},
        CommandCase{{"info"}, true, 2, "", kUsage},
        CommandCase{{"info", "good.dxf"}, true, 0, SampleListing(), ""},
        CommandCase{{"info", "bad.dxf"}, true, 1, "", "nimbor info: bad.dxf: нет такого файла\n"},
        CommandCase{{"info", "good.dxf"},
                    false,
                    1,
                    "",
                    "nimbor info: эта сборка не умеет читать чертежи\n"},
        CommandCase{{"--help"}, true, 0, kUsage, ""}, CommandCase{{"help"}, true, 0, kUsage, ""},
        CommandCase{{"fit"},
                    true,
                    1,
                    "",
                    "Использование: nimbor fit ПОЛЕ РАЗМЕР (например: nimbor fit H7 25)\n"}));

}  // namespace
}  // namespace nimbor::cli
