// Reading drawing objects into links through the host's automation objects.
#include "host/dimension_reader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/host_messages.h"
#include "tests/host/drawing_fixture.h"

namespace dimchain {
namespace {

using testing::DrawingTest;

constexpr int kLead = nimbor::kTextLeading, kAuto = nimbor::kTextAutoNominal,
              kNoNominal = nimbor::kTextNoNominal, kField = nimbor::kTextToleranceField,
              kDev = nimbor::kTextDeviations, kDevAlt = nimbor::kTextDeviationsAlt,
              kTrail1 = nimbor::kTextTrailing1, kTrail2 = nimbor::kTextTrailing2;

struct RoleCase {
    const char* what;
    int flags;
    std::vector<std::string> lines;
    double nominal;  // kNotSet when the text gives none
    std::string quality;
    double upper;
    double lower;
};

TEST(DimensionTextNumberTest, CommaAndParenthesesAreRead) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"+0,021", 0.021}, {"(-0,05)", -0.05},  {"20", 20.0},    {"±0.1", 0.0},
        {"H7", 0.0},       {"  12.5 мм", 12.5}, {"1,5e1", 15.0}, {"", 0.0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(NumberOfText(text), value) << text;
    }
}

class DimensionReaderTest : public DrawingTest {
protected:
    DimensionValues ReadValues(int flags, const std::vector<std::string>& lines) {
        const int ref = AddDimension(0, 20, 10, Lines(flags, lines));
        auto doc = app.GetActiveDocument();
        auto dimension = nimbor::NewParams<nimbor::ILinearDimensionParams>(app);
        dimension->GetTextParams().Init(true);
        doc->GetObjectParams(ref, dimension.get(), -1);
        DimensionValues values;
        ParseDimensionText(*dimension, values);
        return values;
    }
};

TEST_F(DimensionReaderTest, LineRolesFollowTheFlags) {
    const double unset = kNotSet;
    const std::vector<RoleCase> cases = {
        {"nominal, field, deviations",
         kField | kDev,
         {"20", "H7", "+0,021", "0"},
         20,
         "H7",
         0.021,
         0},
        {"with a leading line",
         kLead | kField | kDev,
         {"%%c", "20", "H7", "+0,021", "0"},
         20,
         "H7",
         0.021,
         0},
        {"automatic nominal", kAuto | kField | kDev, {"H7", "+0,021", "0"}, unset, "H7", 0.021, 0},
        {"deviations without field", kDev, {"20", "+0,1", "-0,05"}, 20, "", 0.1, -0.05},
        {"deviations as the library writes them",
         kAuto | kDevAlt,
         {"+0.1", "-0.2"},
         unset,
         "",
         0.1,
         -0.2},
        {"field with its deviations in parentheses",
         kField,
         {"20", "H7(+0,021)"},
         20,
         "H7",
         unset,
         unset},
        {"no nominal at all",
         kNoNominal | kField | kDev,
         {"js6", "+0.0065", "-0.0065"},
         unset,
         "js6",
         0.0065,
         -0.0065},
        {"trailing lines are not read",
         kDev | kTrail1 | kTrail2,
         {"8", "0", "-0,1", "x", "y"},
         8,
         "",
         0,
         -0.1},
        {"nothing but the measured value", kAuto, {}, unset, "", unset, unset},
    };
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DimensionValues v = ReadValues(c.flags, c.lines);
        EXPECT_EQ(v.nominal, c.nominal);
        EXPECT_EQ(v.quality, c.quality);
        EXPECT_EQ(v.upperDev, c.upper);
        EXPECT_EQ(v.lowerDev, c.lower);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DimensionReaderTest, SegmentAndDimensionsBecomeLinks) {
    const int segment = AddSegment(10, 5, 40, 9);
    const int vertical = AddVerticalDimension(10, 5, 25, Lines(kAuto | kField, {"h7"}));
    const int horizontal =
        AddDimension(30, 5, 10, Lines(kField | kDev, {"25", "H7", "+0,021", "0"}));
    for (int ref : {segment, vertical, horizontal}) {
        calc.links.FindOrCreate(std::to_string(ref)).hostRef = ref;
        ReadObjectIntoLink(nullptr, *calc.links.Find(std::to_string(ref)));
    }
    const CChainLink& s = *calc.links.Find(std::to_string(segment));
    EXPECT_EQ(s.objectKind, kKindSegment);
    EXPECT_EQ(s.basePoint.x, 10);
    EXPECT_EQ(s.measureVector.x, 30);
    EXPECT_EQ(s.measureVector.y, 4);
    EXPECT_EQ(s.nominal, -std::sqrt(30.0 * 30.0 + 4.0 * 4.0));
    EXPECT_EQ(s.quality, "H14");  // the default field

    const CChainLink& v = *calc.links.Find(std::to_string(vertical));
    EXPECT_EQ(v.objectKind, kKindLinearDimension);
    EXPECT_EQ(v.basePoint.y, 5);
    EXPECT_EQ(v.measureVector.x, 0);
    EXPECT_EQ(v.measureVector.y, 20);
    EXPECT_EQ(v.nominal, -20.0);
    EXPECT_EQ(v.quality, "h7");
    EXPECT_DOUBLE_EQ(v.upperDev, 0.0);
    EXPECT_DOUBLE_EQ(v.lowerDev, -0.021);  // h7 over 18 up to 30

    const CChainLink& h = *calc.links.Find(std::to_string(horizontal));
    EXPECT_EQ(h.measureVector.x, -25);  // from the first to the second origin
    EXPECT_EQ(h.nominal, 25.0);
    EXPECT_EQ(h.upperDev, 0.021);
    EXPECT_EQ(h.valid, 1);
}

// A rotated dimension measures the projection of its origins on its rotation direction,
// whatever the angle; an aligned one the distance between them.
struct RotatedCase {
    double rotationDeg;
    bool aligned;
    nimbor::model::Point origin2;  // the first origin is (0, 0)
    double measured;
};

TEST_F(DimensionReaderTest, RotatedAndAlignedDimensionsGiveTheLengthTheyMeasure) {
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    const std::vector<RotatedCase> cases = {
        {30, false, {10, 10}, 10 * c30 + 10 * s30},  // the 13.66 of a 30-degree dimension
        {30, true, {10, 10}, std::sqrt(200.0)},
        {0, false, {10, 10}, 10},
        {90, false, {10, 10}, 10},
        {180, false, {-12, 3}, 12},
        {-45, false, {10, 0}, 10 * std::sqrt(0.5)},
        {120, false, {-4, 8}, 4 * 0.5 + 8 * std::sin(M_PI * 2 / 3)},
        {30, false, {-10, -10}, 10 * c30 + 10 * s30},  // origins the other way round
    };
    for (const RotatedCase& c : cases) {
        nimbor::model::LinearDimensionGeometry dim;
        dim.extensionOrigin2 = c.origin2;
        dim.rotationDeg = c.rotationDeg;
        dim.aligned = c.aligned;
        dim.text = Lines(kAuto, {});
        const int ref = drawing->AddObject(nimbor::model::ObjectKind::kLinearDimension, dim);
        CChainLink& link = calc.links.FindOrCreate(std::to_string(ref));
        link.hostRef = ref;
        ReadObjectIntoLink(nullptr, link);
        EXPECT_NEAR(link.nominal, -c.measured, 1e-9)
            << c.rotationDeg << (c.aligned ? " aligned" : "");
        EXPECT_EQ(link.basePoint.x, 0);
        EXPECT_EQ(link.basePoint.y, 0);
        // The measuring direction is the dimension's own: a chain along it projects the link whole.
        if (!c.aligned) {
            const double a = c.rotationDeg * M_PI / 180;
            EXPECT_NEAR(
                std::fabs(link.measureVector.x * std::sin(a) - link.measureVector.y * std::cos(a)),
                0.0, 1e-9)
                << c.rotationDeg;
        }
    }
}

TEST_F(DimensionReaderTest, MissingObjectOrOtherKindLeavesTheLinkNotValid) {
    const int circle = drawing->AddObject(nimbor::model::ObjectKind::kCircle,
                                          nimbor::model::CircleGeometry{{0, 0}, 5});
    for (int ref : {circle, 9999}) {
        CChainLink link;
        link.hostRef = ref;
        ReadObjectIntoLink(nullptr, link);
        EXPECT_EQ(link.valid, 0) << ref;
    }
    EXPECT_EQ(app.GetHostError(), 0);  // reset after the missing object
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DimensionReaderTest, NoActiveDocumentIsReportedByTheHost) {
    context.Session().Close(drawing->Reference());
    CChainLink link;
    link.hostRef = 1;
    link.valid = 1;
    ReadObjectIntoLink(nullptr, link);
    EXPECT_EQ(link.valid, 1);
    EXPECT_EQ(hostMessages.size(), 1u);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DimensionReaderTest, DocumentFileName) {
    auto doc = app.GetActiveDocument();
    EXPECT_EQ(GetDocumentFileName(*doc), "/drawings/shaft.dxf");
}

}  // namespace
}  // namespace dimchain

namespace dimchain {
namespace {

TEST_F(DimensionReaderTest, TextThatIsNotHeldAsLinesIsRefusedWithAMessage) {
    nimbor::model::DimTextLines text;
    text.asLines = false;
    const int ref = AddDimension(0, 20, 10, text);
    CChainLink link;
    link.hostRef = ref;
    ReadObjectIntoLink(nullptr, link);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kTextNotAsLines});
    EXPECT_EQ(link.nominal, -20.0);
    EXPECT_EQ(link.quality, "H14");
}

// Numbers without a finite value (and deviations whose difference has none) make the text one the
// library cannot read: nothing infinite, and no 0 in place of the number, reaches the link.
TEST_F(DimensionReaderTest, TextWithNumbersBeyondTheRangeIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        int flags;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"deviations whose tolerance overflows", kAuto | kDevAlt, {"+1e308", "-1e308"}},
        {"nominal beyond the range", kDev, {"1e999", "+0.1", "-0.1"}},
        {"nominal of 100,000 digits", kDev, {std::string(100000, '9'), "+0.1", "-0.1"}},
        {"infinite deviation", kAuto | kDevAlt, {"inf", "-0.1"}},
        {"deviation not a number", kAuto | kDevAlt, {"+0.1", "nan"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        CChainLink link;
        link.hostRef = AddDimension(0, 20, 10, Lines(c.flags, c.lines));
        ReadObjectIntoLink(nullptr, link);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kTextNotAsLines});
        EXPECT_EQ(link.nominal, -20.0);  // the measured length, as for any text it cannot read
        EXPECT_EQ(link.quality, "H14");
        EXPECT_TRUE(std::isfinite(link.tolerance));
    }
}

}  // namespace
}  // namespace dimchain
