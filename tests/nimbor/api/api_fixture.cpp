/*
 * Gives API tests an open drawing and short helpers around it. Objects are added straight to the
 * model, while tags and dimension texts are read back through the application interfaces, so a
 * test sees what a client of the API would see. Reading follows one pattern: create a parameter
 * object, initialise it, let the call fill it, then take the value out.
 */
#include "api_fixture.h"

#include "tests/support/file_bytes.h"

namespace nimbor::api::testing {

ApiTest::ApiTest() {
    drawing = context.Session().OpenDrawing("/drawings/part.dxf");
    context.SetDriver(&driver);
    // The sink captures this, so the context must not send messages once the fixture is gone.
    context.SetMessageSink([this](const std::string& m) { messages.push_back(m); });
}

ApiTest::~ApiTest() = default;

// Makes each text a line with a single item; the caller's flags must fit the number and order of
// the lines.
model::DimTextLines ApiTest::Lines(int flags, const std::vector<std::string>& texts) {
    model::DimTextLines text;
    text.flags = flags;
    for (const std::string& t : texts) {
        text.lines.push_back(model::TextLine{model::TextItem{0, t, 0}});
    }
    return text;
}

int ApiTest::AddSegment(double x1, double y1, double x2, double y2) {
    return drawing->AddObject(model::ObjectKind::kSegment,
                              model::SegmentGeometry{{x1, y1}, {x2, y2}});
}

int ApiTest::AddDimension(model::Point origin1, model::Point origin2, double rotationDeg,
                          const model::DimTextLines& text) {
    model::LinearDimensionGeometry dim;
    dim.extensionOrigin1 = origin1;
    dim.extensionOrigin2 = origin2;
    dim.rotationDeg = rotationDeg;
    // Positions hang on the second origin: for origins (0, 0) and (20, 0) the dimension line
    // passes through (20, 10) and the text sits at (10, 12).
    dim.dimensionLinePoint = {origin2.x, origin2.y + 10};
    dim.textPoint = {(origin1.x + origin2.x) / 2, origin2.y + 12};
    dim.text = text;
    // Comes last because the length is worked out from the geometry set above.
    dim.measurement = model::MeasuredLength(dim);
    return drawing->AddObject(model::ObjectKind::kLinearDimension, dim);
}

std::string ApiTest::WriteTypeLibrary(const std::string& content) {
    // Static, so that each call in the process writes a file of its own and none replaces an
    // earlier one.
    static int counter = 0;
    const std::string path = tempDir + "/types" + std::to_string(++counter) + ".lat";
    dimchain::testing::WriteFileBytes(path, content);
    return path;
}

std::string ApiTest::TagTypeLibrary() {
    return WriteTypeLibrary("NIMBOR ATTRIBUTE TYPES 1\ntype 146442232483 Toler_calc\n");
}

int ApiTest::TagObject(int objectRef, const std::string& key) {
    return dimchain::testing::TagObject(app, objectRef, key, TagTypeLibrary());
}

namespace {

// Builds the row that ReadAttributeRow fills in: a single string cell, whose text here is only a
// placeholder until then.
std::unique_ptr<IValueRowParams> TemplateRow(IApplication& app) {
    auto cell = NewParams<IValueCellParams>(app);
    cell->Init();
    cell->SetStrValue("STRING");
    auto cells = app.CreateDynamicArray(kCellArray);
    cells->AddItem(-1, *cell);
    auto row = NewParams<IValueRowParams>(app);
    row->Init();
    row->SetCells(*cells);
    return row;
}

std::string FirstCell(IApplication& app, const IValueRowParams& row) {
    auto cell = NewParams<IValueCellParams>(app);
    cell->Init();
    row.GetCells()->GetItem(0, *cell);
    return cell->StrValue();
}

}  // namespace

// Goes through the tag attributes of the whole drawing, "F" fetching the first and "N" each next
// one until 0. The iterator reports the owning object alongside, and the first owner whose tag
// equals the key is returned, or 0 if there is none.
int ApiTest::FindTaggedObject(const std::string& key) {
    auto iterator = app.CreateIterator();
    iterator->InitAttributeIteration(0, 0, 0, 0, 0, kTagType);
    auto row = TemplateRow(app);
    auto manager = app.GetAttributeManager();
    int owner = 0;
    for (int a = iterator->NextAttribute("F", owner); a != 0;
         a = iterator->NextAttribute("N", owner)) {
        manager->ReadAttributeRow(a, 0, nullptr, nullptr, *row);
        if (FirstCell(app, *row) == key) {
            return owner;
        }
    }
    return 0;
}

std::string ApiTest::ReadObjectTag(int objectRef) {
    auto iterator = app.CreateIterator();
    // Passing the object instead of 0 limits the iteration to its own attributes.
    iterator->InitAttributeIteration(objectRef, 0, 0, 0, 0, kTagType);
    auto row = TemplateRow(app);
    int owner = 0;
    const int a = iterator->NextAttribute("F", owner);
    if (a == 0) {
        // An object without a tag gives the empty string, the same as one tagged with empty text.
        return {};
    }
    app.GetAttributeManager()->ReadAttributeRow(a, 0, nullptr, nullptr, *row);
    return FirstCell(app, *row);
}

// Returns one string per text line with its items joined; flags and asLines come back through the
// references.
std::vector<std::string> ApiTest::ReadDimensionLines(int objectRef, int& flags, bool& asLines) {
    auto document = app.GetActiveDocument();
    auto params = NewParams<ILinearDimensionParams>(app);
    params->GetTextParams().Init(true);
    document->GetObjectParams(objectRef, params.get(), -1);
    IDimensionTextParams& text = params->GetTextParams();
    flags = text.Flags();
    asLines = text.TextAsLines();
    std::vector<std::string> result;
    auto lines = text.GetLines();
    auto line = NewParams<ITextLineParams>(app);
    auto item = NewParams<ITextItemParams>(app);
    for (int i = 0; i < lines->GetCount(); ++i) {
        // One line object and one item object serve the whole loop, so each is initialised again
        // before it is refilled.
        line->Init();
        lines->GetItem(i, *line);
        auto items = line->GetItems();
        std::string joined;
        for (int j = 0; j < items->GetCount(); ++j) {
            item->Init();
            items->GetItem(j, *item);
            joined += item->Text();
        }
        result.push_back(joined);
    }
    return result;
}

}  // namespace nimbor::api::testing
