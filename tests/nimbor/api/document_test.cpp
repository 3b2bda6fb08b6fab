#include <gtest/gtest.h>

#include "api_fixture.h"

namespace nimbor::api::testing {
namespace {

class DocumentTest : public ApiTest {
protected:
    DocumentTest() {
        segment = AddSegment(1, 2, 3, 4);
        dimension = AddDimension({0, 0}, {20, 0}, 0, Lines(0x20, {"20", "+0,021", "0"}));
        circle = drawing->AddObject(model::ObjectKind::kCircle, model::CircleGeometry{{50, 0}, 5});
        drawing->MarkSaved();
        document = app.GetActiveDocument();
    }
    int segment = 0, dimension = 0, circle = 0;
    std::unique_ptr<IDocument> document;
};

TEST_F(DocumentTest, ReportsKindsOfObjectsAndOfItself) {
    EXPECT_EQ(document->GetObjectParams(segment, nullptr, -1), kSegment);
    EXPECT_EQ(document->GetObjectParams(dimension, nullptr, -1), kLinearDimension);
    EXPECT_EQ(document->GetObjectParams(circle, nullptr, -1), 2);
    EXPECT_EQ(document->GetObjectParams(document->Reference(), nullptr, -1), model::kDocumentKind);
    EXPECT_EQ(app.GetHostError(), 0);
}

TEST_F(DocumentTest, DocumentParametersGiveFileNameAndType) {
    auto params = NewParams<IDocumentParams>(app);
    params->Init();
    document->GetObjectParams(document->Reference(), params.get(), -1);
    EXPECT_EQ(params->FileName(), "/drawings/part.dxf");
    EXPECT_EQ(params->DocType(), 1);
}

TEST_F(DocumentTest, SegmentParametersGiveBothEnds) {
    auto params = NewParams<ISegmentParams>(app);
    ASSERT_EQ(document->GetObjectParams(segment, params.get(), -1), kSegment);
    EXPECT_EQ((std::vector<double>{params->X1(), params->Y1(), params->X2(), params->Y2()}),
              (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(DocumentTest, AMissingObjectGivesZeroAndTheObjectError) {
    auto params = NewParams<ISegmentParams>(app);
    params->SetX1(77);
    const int gone = segment;
    drawing->RemoveObject(gone);
    EXPECT_EQ(document->ExistsObject(gone), 0);
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kObjectNotFound));
    app.ResetHostError();
    EXPECT_EQ(document->GetObjectParams(gone, params.get(), -1), kNoObject);
    EXPECT_EQ(params->X1(), 77) << "untouched";
    EXPECT_EQ(app.GetHostError(), static_cast<int>(HostError::kObjectNotFound));
    EXPECT_EQ(document->SetObjectParams(gone, *params, 0), 0);
    EXPECT_EQ(document->LightObject(gone, 1), 0);
    EXPECT_EQ(document->SelectObject(0, gone), 0);
    EXPECT_EQ(document->ExistsObject(dimension), 1);
}

TEST_F(DocumentTest, AStructureThatDoesNotFitTheObjectThrows) {
    auto seg = NewParams<ISegmentParams>(app);
    auto dim = NewParams<ILinearDimensionParams>(app);
    auto doc = NewParams<IDocumentParams>(app);
    auto cell = NewParams<IValueCellParams>(app);
    struct Case {
        const char* what;
        int ref;
        IParamStruct* params;
    };
    for (const Case& c : {Case{"segment read as dimension", segment, dim.get()},
                          Case{"dimension read as segment", dimension, seg.get()},
                          Case{"document read as segment", document->Reference(), seg.get()},
                          Case{"circle read as segment", circle, seg.get()},
                          Case{"segment read as value cell", segment, cell.get()},
                          Case{"segment read as document", segment, doc.get()}}) {
        EXPECT_THROW(document->GetObjectParams(c.ref, c.params, -1), HostCallError) << c.what;
        EXPECT_THROW(document->SetObjectParams(c.ref, *c.params, 0), HostCallError) << c.what;
    }
    EXPECT_TRUE(drawing->Journal().empty()) << "nothing changed";
}

TEST_F(DocumentTest, DimensionParametersGiveOriginsOrientationAndTextLines) {
    const int vertical = AddDimension({10, 5}, {12, 25}, 90, Lines(0x1, {}));
    auto params = NewParams<ILinearDimensionParams>(app);
    params->GetTextParams().Init(true);
    ASSERT_EQ(document->GetObjectParams(vertical, params.get(), -1), kLinearDimension);
    IDimensionSourceParams& source = params->GetSourceParams();
    EXPECT_EQ((std::vector<double>{source.X1(), source.Y1(), source.X2(), source.Y2()}),
              (std::vector<double>{10, 5, 12, 25}));
    EXPECT_EQ(source.Orientation(), kVertical);

    int flags = 0;
    bool asLines = false;
    EXPECT_EQ(ReadDimensionLines(dimension, flags, asLines),
              (std::vector<std::string>{"20", "+0,021", "0"}));
    EXPECT_EQ(flags, 0x20);
    EXPECT_TRUE(asLines);
}

TEST_F(DocumentTest, TextThatIsNotHeldAsLinesSaysSo) {
    model::DimTextLines opaque;
    opaque.asLines = false;
    const int dim = AddDimension({0, 0}, {5, 0}, 0, opaque);
    int flags = 0;
    bool asLines = true;
    EXPECT_TRUE(ReadDimensionLines(dim, flags, asLines).empty());
    EXPECT_FALSE(asLines);
}

// Rewrites the dimension's text as the library does: lines rebuilt from scratch, one item each.
void RewriteText(IApplication& app, IDocument& document, int ref, int flags,
                 const std::vector<std::string>& texts) {
    auto params = NewParams<ILinearDimensionParams>(app);
    params->GetTextParams().Init(true);
    document.GetObjectParams(ref, params.get(), -1);
    IDimensionTextParams& text = params->GetTextParams();
    auto lines = text.GetLines();
    lines->Clear();
    auto line = NewParams<ITextLineParams>(app);
    auto item = NewParams<ITextItemParams>(app);
    for (const std::string& t : texts) {
        line->Init();
        auto items = line->GetItems();
        items->Clear();
        item->Init();
        item->SetText(t);
        items->AddItem(-1, *item);
        line->SetItems(*items);
        lines->AddItem(-1, *line);
    }
    text.SetLines(*lines);
    text.SetFlags(flags);
    document.SetObjectParams(ref, text, 0);
}

TEST_F(DocumentTest, DimensionTextParametersRewriteTheTextAndTellTheStorage) {
    RewriteText(app, *document, dimension, 0x130, {"20", "H7", "0.021", "0.000"});
    const auto& dim = model::DimensionOf(drawing->FindObject(dimension)->geometry);
    EXPECT_EQ(dim.text, Lines(0x130, {"20", "H7", "0.021", "0.000"}));
    EXPECT_EQ(drawing->Journal(),
              (std::vector<model::Change>{{model::ChangeKind::kDimensionTextChanged, dimension}}));
    EXPECT_EQ(dim.extensionOrigin2, (model::Point{20, 0})) << "geometry untouched";
}

TEST_F(DocumentTest, LinesThatDoNotMatchTheFlagsThrowAndChangeNothing) {
    // Tolerance field and deviations call for four lines; three are given.
    EXPECT_THROW(RewriteText(app, *document, dimension, 0x130, {"20", "H7", "0.021"}),
                 HostCallError);
    EXPECT_TRUE(drawing->Journal().empty());
}

TEST_F(DocumentTest, TextParametersWithoutLinesLeaveTheTextAlone) {
    auto params = NewParams<ILinearDimensionParams>(app);
    params->GetTextParams().Init(false);
    document->GetObjectParams(dimension, params.get(), -1);
    EXPECT_EQ(params->GetTextParams().Flags(), 0x20);
    EXPECT_EQ(document->SetObjectParams(dimension, params->GetTextParams(), 0), 1);
    EXPECT_TRUE(drawing->Journal().empty());
}

TEST_F(DocumentTest, LinearDimensionParametersMoveTheOriginsAndTurnTheDimension) {
    auto params = NewParams<ILinearDimensionParams>(app);
    params->GetTextParams().Init(true);
    document->GetObjectParams(dimension, params.get(), -1);
    params->GetSourceParams().SetY2(30);
    params->GetSourceParams().SetOrientation(kVertical);
    ASSERT_EQ(document->SetObjectParams(dimension, *params, 0), 1);
    const auto& dim = model::DimensionOf(drawing->FindObject(dimension)->geometry);
    EXPECT_EQ(model::DimensionOrientation(dim), kVertical);
    EXPECT_DOUBLE_EQ(dim.measurement, 30.0);
    EXPECT_EQ(dim.text, Lines(0x20, {"20", "+0,021", "0"})) << "text as it was";
    params->GetSourceParams().SetOrientation(7);
    EXPECT_THROW(document->SetObjectParams(dimension, *params, 0), HostCallError);
}

TEST_F(DocumentTest, SegmentParametersMoveTheSegment) {
    auto params = NewParams<ISegmentParams>(app);
    document->GetObjectParams(segment, params.get(), -1);
    params->SetX2(9);
    ASSERT_EQ(document->SetObjectParams(segment, *params, 0), 1);
    const auto& seg = std::get<model::SegmentGeometry>(drawing->FindObject(segment)->geometry);
    EXPECT_EQ(seg.end, (model::Point{9, 4}));
    EXPECT_EQ(drawing->Journal().size(), 1u);
}

TEST_F(DocumentTest, LightAndSelectionChangeTheVisibleState) {
    EXPECT_EQ(document->LightObject(segment, 1), 1);
    EXPECT_EQ(document->SelectObject(0, dimension), 1);
    EXPECT_TRUE(drawing->FindObject(segment)->lit);
    EXPECT_TRUE(drawing->FindObject(dimension)->selected);
    EXPECT_EQ(document->LightObject(segment, 0), 1);
    EXPECT_EQ(document->UnselectObject(0, dimension), 1);
    EXPECT_FALSE(drawing->FindObject(segment)->lit);
    EXPECT_FALSE(drawing->FindObject(dimension)->selected);
    EXPECT_TRUE(drawing->Journal().empty()) << "display state is not saved";
}

TEST_F(DocumentTest, PicksThroughTheDocumentWithTheViewsRadius) {
    EXPECT_DOUBLE_EQ(document->GetPickRadius(), 2.0);
    EXPECT_EQ(document->FindObjectAt(2, 3.5, document->GetPickRadius()), segment);
    EXPECT_EQ(document->FindObjectAt(10, 10.5, document->GetPickRadius()), dimension);
    EXPECT_EQ(document->FindObjectAt(80, 80, document->GetPickRadius()), 0);
    drawing->SetViewScale(60);
    EXPECT_DOUBLE_EQ(document->GetPickRadius(), 0.1);
}

TEST_F(DocumentTest, ADocumentClosedMeanwhileThrows) {
    ASSERT_TRUE(context.Session().Close(drawing->Reference()));
    EXPECT_THROW(document->ExistsObject(segment), HostCallError);
    EXPECT_THROW(document->GetObjectParams(segment, nullptr, -1), HostCallError);
    EXPECT_EQ(app.GetActiveDocument(), nullptr);
}

}  // namespace
}  // namespace nimbor::api::testing
