#include "nimbor/model/drawing.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace nimbor::model {
namespace {

SegmentGeometry Segment(double x1, double y1, double x2, double y2) {
    return SegmentGeometry{{x1, y1}, {x2, y2}};
}

DimTextLines Lines(int flags, std::vector<std::string> texts) {
    DimTextLines text;
    text.flags = flags;
    for (auto& t : texts) {
        text.lines.push_back(TextLine{TextItem{0, t, 0}});
    }
    return text;
}

class RecordingObserver : public DrawingObserver {
public:
    void OnDrawingChanged(const Drawing&, const Change& change) override {
        changes.push_back(change);
    }
    std::vector<Change> changes;
};

TEST(Drawing, ReferencesAreUniqueAcrossDrawingsAndNeverReused) {
    auto refs = std::make_shared<ReferenceSource>();
    Drawing first("a.dxf", kDrawingDocType, refs);
    Drawing second("b.dxf", kDrawingDocType, refs);
    const int a = first.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    const int b = second.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    ASSERT_TRUE(first.RemoveObject(a));
    const int c = first.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    const std::vector<int> all{first.Reference(), second.Reference(), a, b, c};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_GT(all[i], 0);
        for (size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_NE(all[i], all[j]) << i << " and " << j;
        }
    }
    EXPECT_FALSE(first.ContainsObject(a));
    EXPECT_FALSE(first.ContainsObject(b)) << "an object of another drawing";
}

TEST(Drawing, KeepsObjectsAndAttributesInTheOrderTheyWereAdded) {
    Drawing drawing("a.dxf");
    const int s1 = drawing.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    const int c = drawing.AddObject(ObjectKind::kCircle, CircleGeometry{{0, 0}, 1});
    const int s2 = drawing.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    const int t1 = drawing.AddAttribute(s2, 7.0, {"second object"});
    const int t2 = drawing.AddAttribute(s1, 7.0, {"first object"});
    std::vector<int> objects;
    for (const auto& o : drawing.Objects()) {
        objects.push_back(o.ref);
    }
    EXPECT_EQ(objects, (std::vector<int>{s1, c, s2}));
    ASSERT_EQ(drawing.Attributes().size(), 2u);
    EXPECT_EQ(drawing.Attributes()[0].ref, t1);
    EXPECT_EQ(drawing.Attributes()[1].ref, t2);
    EXPECT_EQ(drawing.FindAttribute(t2)->cells, std::vector<std::string>{"first object"});
}

TEST(Drawing, RemovingAnObjectRemovesItsAttributesOnly) {
    Drawing drawing("a.dxf");
    const int kept = drawing.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    const int removed = drawing.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    const int keptTag = drawing.AddAttribute(kept, 1.0, {"k"});
    const int removedTag = drawing.AddAttribute(removed, 1.0, {"r"});
    ASSERT_TRUE(drawing.RemoveObject(removed));
    EXPECT_NE(drawing.FindAttribute(keptTag), nullptr);
    EXPECT_EQ(drawing.FindAttribute(removedTag), nullptr);
    EXPECT_FALSE(drawing.RemoveObject(removed));
    EXPECT_EQ(drawing.AddAttribute(removed, 1.0, {"late"}), 0)
        << "no attribute on a removed object";
}

TEST(Drawing, JournalRecordsWhatToSaveAndMarkSavedClearsIt) {
    Drawing drawing("a.dxf");
    const int seg = drawing.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    const int dim = drawing.AddObject(ObjectKind::kLinearDimension, LinearDimensionGeometry{});
    drawing.MarkSaved();
    EXPECT_FALSE(drawing.IsModified());
    EXPECT_FALSE(drawing.FindObject(seg)->dirty);

    ASSERT_TRUE(drawing.SetDimensionText(dim, Lines(0x10, {"20", "H7"})));
    ASSERT_TRUE(drawing.SetDimensionText(dim, Lines(0x10, {"20", "H7"})));  // same text
    const int tag = drawing.AddAttribute(seg, 1.0, {"key"});
    ASSERT_TRUE(drawing.SetLit(seg, true));  // display only
    ASSERT_TRUE(drawing.SetGeometry(seg, Segment(0, 0, 2, 0)));

    EXPECT_EQ(drawing.Journal(), (std::vector<Change>{{ChangeKind::kDimensionTextChanged, dim},
                                                      {ChangeKind::kAttributeAdded, tag},
                                                      {ChangeKind::kGeometryChanged, seg}}));
    EXPECT_TRUE(drawing.FindObject(dim)->dirty);
    EXPECT_TRUE(drawing.FindAttribute(tag)->dirty);
    drawing.MarkSaved();
    EXPECT_TRUE(drawing.Journal().empty());
    EXPECT_FALSE(drawing.FindObject(dim)->dirty);
    EXPECT_FALSE(drawing.FindAttribute(tag)->dirty);
}

TEST(Drawing, ObserversHearDisplayChangesTooButOnlyRealChanges) {
    Drawing drawing("a.dxf");
    const int seg = drawing.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    drawing.MarkSaved();
    RecordingObserver observer;
    drawing.AddObserver(&observer);
    drawing.SetSelected(seg, true);
    drawing.SetSelected(seg, true);  // already selected
    drawing.SetLit(seg, true);
    drawing.SetLit(seg, false);
    drawing.RemoveObserver(&observer);
    drawing.SetLit(seg, true);
    EXPECT_EQ(observer.changes, (std::vector<Change>(3, Change{ChangeKind::kDisplayChanged, seg})));
    EXPECT_TRUE(drawing.Journal().empty()) << "display changes are never journalled";
    EXPECT_TRUE(drawing.FindObject(seg)->lit);
    EXPECT_TRUE(drawing.FindObject(seg)->selected);
}

TEST(Drawing, RefusesChangesThatDoNotFitTheObject) {
    Drawing drawing("a.dxf");
    const int seg = drawing.AddObject(ObjectKind::kSegment, Segment(0, 0, 1, 0));
    drawing.MarkSaved();
    EXPECT_FALSE(drawing.SetGeometry(seg, CircleGeometry{{0, 0}, 1}));
    EXPECT_FALSE(drawing.SetDimensionText(seg, Lines(0, {"20"})));
    EXPECT_FALSE(drawing.SetGeometry(999, Segment(0, 0, 1, 1)));
    EXPECT_FALSE(drawing.SetLit(999, true));
    EXPECT_TRUE(std::holds_alternative<SegmentGeometry>(drawing.FindObject(seg)->geometry));
    EXPECT_TRUE(drawing.Journal().empty());
}

TEST(Drawing, ALoadedObjectIsToldToObserversButIsNoChangeToSave) {
    Drawing drawing("a.dxf");
    RecordingObserver observer;
    drawing.AddObserver(&observer);
    const int ref = drawing.AddLoadedObject(ObjectKind::kSegment, Segment(0, 0, 1, 0), 3);
    const DrawingObject* object = drawing.FindObject(ref);
    ASSERT_NE(object, nullptr);
    EXPECT_FALSE(object->dirty);
    EXPECT_EQ(object->sourceKey, SourceKey(3));
    EXPECT_TRUE(drawing.Journal().empty());
    EXPECT_FALSE(drawing.IsModified());
    EXPECT_EQ(observer.changes, (std::vector<Change>{{ChangeKind::kObjectAdded, ref}}));
    drawing.RemoveObserver(&observer);
}

// A dimension's geometry is kept out of line; a copy of it must still be a value of its own, or
// an edit made on a copy (a command's proposal, an undo's snapshot) would change the drawing.
TEST(Drawing, ACopiedDimensionGeometryIsIndependentOfTheObjects) {
    Drawing drawing("a.dxf");
    LinearDimensionGeometry dim;
    dim.extensionOrigin2 = {20, 0};
    dim.text = Lines(0, {"20"});
    const int ref = drawing.AddObject(ObjectKind::kLinearDimension, dim, SourceKey{7});
    Geometry copy = drawing.FindObject(ref)->geometry;
    DimensionOf(copy).extensionOrigin2 = {30, 0};
    DimensionOf(copy).text = Lines(0, {"30"});
    Geometry assigned = Segment(0, 0, 1, 0);
    assigned = drawing.FindObject(ref)->geometry;
    DimensionOf(assigned).rotationDeg = 90;

    const DrawingObject& object = *drawing.FindObject(ref);
    ASSERT_NE(DimensionIf(object.geometry), nullptr);
    EXPECT_EQ(DimensionIf(object.geometry)->extensionOrigin2, (Point{20, 0}));
    EXPECT_EQ(DimensionIf(object.geometry)->text, Lines(0, {"20"}));
    EXPECT_EQ(DimensionIf(object.geometry)->rotationDeg, 0.0);
    EXPECT_EQ(object.sourceKey, SourceKey{7});
    EXPECT_EQ(DimensionIf(Geometry{Segment(0, 0, 1, 0)}), nullptr);
    EXPECT_THROW(DimensionOf(Geometry{Segment(0, 0, 1, 0)}), std::bad_variant_access);
}

TEST(Drawing, ACopiedTextGeometryIsIndependentOfTheObjects) {
    Drawing drawing("a.dxf");
    const int ref = drawing.AddObject(ObjectKind::kText, TextGeometry{{1, 2}, 5, 0, "ABCD"});
    Geometry copy = drawing.FindObject(ref)->geometry;
    TextIf(copy)->text = "EFGH";
    TextIf(copy)->insert = {3, 4};

    const TextGeometry& text = TextOf(drawing.FindObject(ref)->geometry);
    EXPECT_EQ(text.text, "ABCD");
    EXPECT_EQ(text.insert, (Point{1, 2}));
    EXPECT_EQ(TextIf(Geometry{Segment(0, 0, 1, 0)}), nullptr);
    EXPECT_EQ(DimensionIf(copy), nullptr);
}

TEST(Drawing, PickRadiusFollowsTheViewScaleAndIgnoresUnusableScales) {
    Drawing drawing("a.dxf");
    EXPECT_DOUBLE_EQ(drawing.PickRadius(), 2.0);
    drawing.SetViewScale(12.0);
    EXPECT_DOUBLE_EQ(drawing.PickRadius(), 0.5);
    for (double bad : {0.0, -3.0, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        drawing.SetViewScale(bad);
        EXPECT_DOUBLE_EQ(drawing.PickRadius(), 0.5) << bad;
    }
}

}  // namespace
}  // namespace nimbor::model
