// Loading a drawing: what each entity becomes, its dimension text, its attributes, and what a
// failed load leaves behind.
#include <gtest/gtest.h>

#include <type_traits>

#include "binding_fixture.h"
#include "host/nimbor_api.h"
#include "host_calls.h"
#include "nimbor/model/dxf_binding.h"

namespace nimbor::model::testing {
namespace {

class LoadedFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ParseDxfDrawing(drawing, BindingDrawing(), "fixture.dxf", error)) << error;
    }
    const DrawingObject& At(size_t index) const { return drawing.Objects().at(index); }
    template <class G>
    const G& GeometryAt(size_t index) const {
        if constexpr (std::is_same_v<G, LinearDimensionGeometry>) {
            return DimensionOf(At(index).geometry);
        } else if constexpr (std::is_same_v<G, TextGeometry>) {
            return TextOf(At(index).geometry);
        } else {
            return std::get<G>(At(index).geometry);
        }
    }

    Drawing drawing{"fixture.dxf"};
};

TEST_F(LoadedFixture, EveryEntityBecomesAnObjectOfItsKindInFileOrder) {
    const std::vector<ObjectKind> expected = {ObjectKind::kSegment,
                                              ObjectKind::kLinearDimension,
                                              ObjectKind::kLinearDimension,
                                              ObjectKind::kCircle,
                                              ObjectKind::kArc,
                                              ObjectKind::kPolyline,
                                              ObjectKind::kPolyline,
                                              ObjectKind::kText,
                                              ObjectKind::kMText,
                                              ObjectKind::kPoint,
                                              ObjectKind::kInsert,
                                              ObjectKind::kRadialDimension,
                                              ObjectKind::kOtherEntity};
    std::vector<ObjectKind> kinds;
    for (const DrawingObject& object : drawing.Objects()) {
        kinds.push_back(object.kind);
    }
    EXPECT_EQ(kinds, expected) << "block entities, VERTEX and SEQEND are no objects";
    EXPECT_FALSE(drawing.IsModified()) << "loading leaves no changes behind";
}

TEST_F(LoadedFixture, GeometryComesFromTheEntityGroups) {
    const auto& segment = GeometryAt<SegmentGeometry>(0);
    EXPECT_EQ(segment.start, (Point{0, 0}));
    EXPECT_EQ(segment.end, (Point{20, 0}));
    const auto& circle = GeometryAt<CircleGeometry>(3);
    EXPECT_EQ(circle.center, (Point{5, 6}));
    EXPECT_EQ(circle.radius, 2.0);
    const auto& arc = GeometryAt<ArcGeometry>(4);
    EXPECT_EQ(arc.startDeg, 10.0);
    EXPECT_EQ(arc.endDeg, 80.0);
    const auto& lw = GeometryAt<PolylineGeometry>(5);
    EXPECT_EQ(lw.vertices, (std::vector<Point>{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(lw.closed);
    const auto& heavy = GeometryAt<PolylineGeometry>(6);
    EXPECT_EQ(heavy.vertices, (std::vector<Point>{{7, 8}, {9, 8}})) << "its VERTEX entities";
    EXPECT_FALSE(heavy.closed);
    const auto& text = GeometryAt<TextGeometry>(7);
    EXPECT_EQ(text.text, "Размер") << "decoded from the file's code page";
    EXPECT_EQ(text.height, 5.0);
    EXPECT_EQ(text.rotationDeg, 30.0);
    const auto& mtext = GeometryAt<TextGeometry>(8);
    EXPECT_EQ(mtext.text, "first part last part") << "group 3 pieces before group 1";
    EXPECT_DOUBLE_EQ(mtext.rotationDeg, 90.0) << "from its direction vector";
    EXPECT_EQ(GeometryAt<PointGeometry>(9).at, (Point{4, 5}));
    EXPECT_EQ(GeometryAt<OtherGeometry>(10).points, (std::vector<Point>{{6, 7}}));
}

TEST_F(LoadedFixture, LinearDimensionsReadTheirPointsMeasurementAndStyle) {
    const auto& rotated = GeometryAt<LinearDimensionGeometry>(1);
    EXPECT_EQ(rotated.extensionOrigin1, (Point{0, 0}));
    EXPECT_EQ(rotated.extensionOrigin2, (Point{20, 0}));
    EXPECT_EQ(rotated.dimensionLinePoint, (Point{0, 10}));
    EXPECT_EQ(rotated.textPoint, (Point{10, 11}));
    EXPECT_FALSE(rotated.aligned);
    EXPECT_EQ(rotated.measurement, 20.0);
    EXPECT_EQ(rotated.textHeight, 2.5) << "DIMTXT of Standard";
    EXPECT_EQ(rotated.text.flags, kTextAutoNominal);
    EXPECT_TRUE(rotated.text.lines.empty());

    const auto& aligned = GeometryAt<LinearDimensionGeometry>(2);
    EXPECT_TRUE(aligned.aligned);
    EXPECT_DOUBLE_EQ(aligned.measurement, 5.0) << "no group 42: measured from 13/23 and 14/24";
    EXPECT_EQ(aligned.textHeight, 3.5) << "DIMTXT of its own style";
    // The style shows tolerances: they become the deviation lines.
    EXPECT_EQ(aligned.text.flags, kTextAutoNominal | kTextDeviations);
    ASSERT_EQ(aligned.text.lines.size(), 2u);
    EXPECT_EQ(aligned.text.lines[0].at(0).text, "+0.021");
    EXPECT_EQ(aligned.text.lines[1].at(0).text, "0.000");
}

TEST_F(LoadedFixture, WellFormedAttributesAreReadInOrderAndDamagedOnesSkipped) {
    const int owner = At(2).ref;
    std::vector<std::pair<double, std::vector<std::string>>> read;
    for (const Attribute& attribute : drawing.Attributes()) {
        EXPECT_EQ(attribute.ownerRef, owner);
        read.emplace_back(attribute.typeNumber, attribute.cells);
    }
    const std::vector<std::pair<double, std::vector<std::string>>> expected = {
        {kTagType, {"first-key"}}, {42.0, {"a", ""}}, {44.0, {}}};
    EXPECT_EQ(read, expected);
}

TEST(LoadFailure, ABadFileGivesOneLineAndLeavesTheSessionAlone) {
    ScratchDir dir;
    struct Case {
        std::string name;
        std::string bytes;    // none: the file is not written
        std::string message;  // the whole message, "FILE" standing for the file's path
    };
    const std::vector<Case> cases = {
        {"missing.dxf", "", "Не удалось открыть FILE: Нет такого файла или каталога"},
        {"garbage.dxf", "this is\nnot a drawing\n",
         "FILE: строка 1: код группы не число: \"this is\""},
        {"cut.dxf", BindingDrawing().substr(0, 300),
         "FILE: строка 48: файл кончается внутри таблицы APPID (нет ENDTAB: файл обрезан)"},
    };
    for (const auto& [name, bytes, message] : cases) {
        if (!bytes.empty()) {
            WriteFileBytes(dir.File(name), bytes);
        }
        Session session;
        std::string good;
        WriteFileBytes(dir.File("good.dxf"), BindingDrawing());
        auto first = OpenDxfDrawing(session, dir.File("good.dxf"), good);
        ASSERT_TRUE(first) << good;
        std::string error;
        EXPECT_EQ(OpenDxfDrawing(session, dir.File(name), error), nullptr) << name;
        std::string expected = message;
        expected.replace(expected.find("FILE"), 4, dir.File(name));
        EXPECT_EQ(error, expected);
        EXPECT_EQ(session.Drawings().size(), 1u) << name;
        EXPECT_EQ(session.Active(), first) << name;
    }
}

TEST(LoadSuccess, TheOpenedDrawingBecomesActiveUnderItsFileName) {
    ScratchDir dir;
    WriteFileBytes(dir.File("a.dxf"), BindingDrawing());
    WriteFileBytes(dir.File("b.dxf"), BindingDrawing());
    Session session;
    std::string error;
    auto a = OpenDxfDrawing(session, dir.File("a.dxf"), error);
    auto b = OpenDxfDrawing(session, dir.File("b.dxf"), error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(session.Active(), b);
    EXPECT_EQ(b->FileName(), dir.File("b.dxf"));
    EXPECT_NE(a->Objects().front().ref, b->Objects().front().ref) << "references are session-wide";
}

}  // namespace
}  // namespace nimbor::model::testing
