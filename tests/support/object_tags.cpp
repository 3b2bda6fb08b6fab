#include "tests/support/object_tags.h"

namespace dimchain::testing {

int TagObject(nimbor::IApplication& app, int objectRef, const std::string& key,
              const std::string& typeLibrary) {
    auto cell = nimbor::NewParams<nimbor::IValueCellParams>(app);
    cell->Init();
    cell->SetStrValue(key);
    auto cells = app.CreateDynamicArray(nimbor::kCellArray);
    cells->AddItem(-1, *cell);
    auto row = nimbor::NewParams<nimbor::IValueRowParams>(app);
    row->Init();
    row->SetCells(*cells);
    auto attribute = nimbor::NewParams<nimbor::IAttributeParams>(app);
    attribute->Init();
    attribute->SetValues(*row);
    return app.GetAttributeManager()->CreateAttribute(objectRef, *attribute, kTagType, typeLibrary);
}

}  // namespace dimchain::testing
