/*
 * Makes the host calls behind the tests' tags and dimension texts, and sorts a drawing's objects
 * by kind. The calls share a pattern: a parameter object is created from the application,
 * initialised and filled, then read or handed back. The dimension functions work on the active
 * document, so the drawing under test has to be the active one. The functions that sort by kind
 * read the Drawing directly and need no application.
 */
#include "host_calls.h"

#include <stdexcept>

namespace nimbor::model::testing {

std::string TagTypeLibrary() {
    return std::string(DIMCHAIN_RUNTIME_DIR) + "/Toler_calc.lat";
}

int TagObject(IApplication& app, int objectRef, const std::string& key) {
    return dimchain::testing::TagObject(app, objectRef, key, TagTypeLibrary());
}

std::vector<std::string> ObjectTags(IApplication& app, int objectRef) {
    std::vector<std::string> keys;
    auto iterator = app.CreateIterator();
    // Limits the iteration to attributes of type kTagType, so others on the object are not
    // returned as keys.
    iterator->InitAttributeIteration(objectRef, 0, 0, 0, 0, kTagType);
    auto manager = app.GetAttributeManager();
    int owner = 0;
    // "F" asks for the first attribute and "N" for the next; 0 ends the loop, so an object without
    // tags gives an empty list.
    for (int attribute = iterator->NextAttribute("F", owner); attribute != 0;
         attribute = iterator->NextAttribute("N", owner)) {
        auto row = NewParams<IValueRowParams>(app);
        row->Init();
        if (manager->ReadAttributeRow(attribute, 0, nullptr, nullptr, *row) == 0) {
            throw std::runtime_error("ReadAttributeRow failed");
        }
        auto cell = NewParams<IValueCellParams>(app);
        cell->Init();
        // The key is the first cell of the attribute's first row.
        row->GetCells()->GetItem(0, *cell);
        keys.push_back(cell->StrValue());
    }
    return keys;
}

DimensionText ReadDimensionText(IApplication& app, int objectRef) {
    auto params = NewParams<ILinearDimensionParams>(app);
    params->GetTextParams().Init(true);
    auto document = app.GetActiveDocument();
    // The call returns the object's kind, so a wrong reference ends in an exception and not in an
    // empty text.
    if (document->GetObjectParams(objectRef, params.get(), -1) != kLinearDimension) {
        throw std::runtime_error("not a linear dimension");
    }
    DimensionText text;
    const IDimensionTextParams& textParams = params->GetTextParams();
    text.flags = textParams.Flags();
    text.asLines = textParams.TextAsLines();
    auto lines = textParams.GetLines();
    for (int i = 0; i < lines->GetCount(); ++i) {
        auto line = NewParams<ITextLineParams>(app);
        lines->GetItem(i, *line);
        auto items = line->GetItems();
        // A line may consist of several items; joined, it compares equal to the same text written
        // as one item.
        std::string joined;
        for (int j = 0; j < items->GetCount(); ++j) {
            auto item = NewParams<ITextItemParams>(app);
            items->GetItem(j, *item);
            joined += item->Text();
        }
        text.lines.push_back(joined);
    }
    return text;
}

void WriteDimensionText(IApplication& app, int objectRef, int flags,
                        const std::vector<std::string>& texts) {
    auto params = NewParams<ILinearDimensionParams>(app);
    IDimensionTextParams& textParams = params->GetTextParams();
    textParams.Init(true);
    auto document = app.GetActiveDocument();
    // Loads the present parameters first, so that text settings not touched below keep their
    // values. textParams refers into params and is filled along with it.
    document->GetObjectParams(objectRef, params.get(), -1);
    auto lines = textParams.GetLines();
    // Without this the new lines would be added after the old ones.
    lines->Clear();
    auto line = NewParams<ITextLineParams>(app);
    auto item = NewParams<ITextItemParams>(app);
    for (const std::string& text : texts) {
        // One line and one item object serve all texts, so both are initialised again in each
        // round.
        line->Init();
        auto items = line->GetItems();
        items->Clear();
        item->Init();
        item->SetItemKind(0);
        item->SetText(text);
        item->SetItemNumber(0);
        items->AddItem(-1, *item);
        // The levels are put together from the inside out: the item goes into the list, the list
        // into its line, and the line into the text.
        line->SetItems(*items);
        lines->AddItem(-1, *line);
    }
    textParams.SetLines(*lines);
    // The flags have to fit the number and order of the lines; the host refuses combinations that
    // cannot be stored.
    textParams.SetFlags(flags);
    document->SetObjectParams(objectRef, textParams, 0);
}

std::map<ObjectKind, int> CountKinds(const Drawing& drawing) {
    // Kinds that do not occur have no entry, so the map compares equal to a list of just the kinds
    // expected.
    std::map<ObjectKind, int> counts;
    for (const DrawingObject& object : drawing.Objects()) {
        ++counts[object.kind];
    }
    return counts;
}

std::vector<const DrawingObject*> ObjectsOf(const Drawing& drawing, ObjectKind kind) {
    std::vector<const DrawingObject*> objects;
    for (const DrawingObject& object : drawing.Objects()) {
        if (object.kind == kind) {
            // The pointers lead into the drawing's own list, so they must not be used after the
            // drawing is gone or objects were added or removed.
            objects.push_back(&object);
        }
    }
    return objects;
}

}  // namespace nimbor::model::testing
