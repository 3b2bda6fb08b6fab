#include "nimbor/cli/drawing_listing.h"

#include <gtest/gtest.h>

#include <sstream>

#include "nimbor/cli/command_line.h"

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
