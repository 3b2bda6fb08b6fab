#include "host/link_tags.h"

#include <memory>
#include <string>

#include "base/platform.h"
#include "host/host_link.h"

namespace dimchain {
namespace {

using nimbor::IApplication;
using nimbor::NewParams;

std::string& TagLibraryPathStorage() {
    static std::string path;
    return path;
}

// A value row of one cell holding `text`: the content of a tag, or the template rows are read into.
std::unique_ptr<nimbor::IValueRowParams> RowOfOneCell(IApplication& app, const std::string& text) {
    auto cell = NewParams<nimbor::IValueCellParams>(app);
    cell->Init();
    cell->SetStrValue(text);
    std::unique_ptr<nimbor::IDynamicArray> cells = app.CreateDynamicArray(nimbor::kCellArray);
    cells->AddItem(-1, *cell);
    auto row = NewParams<nimbor::IValueRowParams>(app);
    row->Init();
    row->SetCells(*cells);
    return row;
}

// The string of cell 0 of the attribute's row 0, if it has one.
bool ReadTagKey(IApplication& app, nimbor::IAttributeManager& manager, int attribute,
                nimbor::IValueRowParams& row, std::string& key) {
    manager.ReadAttributeRow(attribute, 0, nullptr, nullptr, row);
    std::unique_ptr<nimbor::IDynamicArray> cells = row.GetCells();
    if (cells->GetCount() < 1) {
        return false;
    }
    auto cell = NewParams<nimbor::IValueCellParams>(app);
    cell->Init();
    cells->GetItem(0, *cell);
    key = cell->StrValue();
    return true;
}

}  // namespace

const std::string& TagLibraryPath() {
    return TagLibraryPathStorage();
}

void SetTagLibraryPath(const std::string& path) {
    TagLibraryPathStorage() = path;
}

void TagObject(CChainLink& link, int objectRef, const std::string& key) {
    link.hostRef = objectRef;
    IApplication& app = HostLink().App();
    std::unique_ptr<nimbor::IValueRowParams> row = RowOfOneCell(app, key);
    auto attribute = NewParams<nimbor::IAttributeParams>(app);
    attribute->Init();
    attribute->SetValues(*row);
    app.GetAttributeManager()->CreateAttribute(objectRef, *attribute, kTagTypeNumber,
                                               TagLibraryPath());
}

namespace {

// Walks the link tags of the active document in the host's order and hands each tag's owner and
// key to `visit` until it returns false.
template <class Visit>
void ForEachTag(Visit&& visit) {
    IApplication& app = HostLink().App();
    std::unique_ptr<nimbor::IIterator> iterator = app.CreateIterator();
    iterator->InitAttributeIteration(0, 0, 0, 0, 0, kTagTypeNumber);
    std::unique_ptr<nimbor::IValueRowParams> row = RowOfOneCell(app, "STRING");
    std::unique_ptr<nimbor::IAttributeManager> manager = app.GetAttributeManager();
    int owner = 0;
    for (int attribute = iterator->NextAttribute("F", owner); attribute != 0;
         attribute = iterator->NextAttribute("N", owner)) {
        std::string tagKey;
        if (ReadTagKey(app, *manager, attribute, *row, tagKey) && !visit(owner, tagKey)) {
            return;
        }
    }
}

bool TakeObject(CChainLink& link, int owner) {
    link.hostRef = owner;
    if (owner == 0) {
        link.valid = 0;
    }
    return owner != 0;
}

}  // namespace

bool FindTaggedObject(CChainLink& link, const std::string& key) {
    int found = 0;
    ForEachTag([&](int owner, const std::string& tagKey) {
        if (tagKey != key) {
            return true;
        }
        found = owner;
        return false;
    });
    return TakeObject(link, found);
}

void LinkTagIndex::Read() {
    owners_.clear();
    ForEachTag([&](int owner, const std::string& tagKey) {
        owners_.emplace(tagKey, owner);  // the first tag of a key wins, as in a search
        return true;
    });
}

int LinkTagIndex::ObjectOf(const std::string& key) const {
    const auto it = owners_.find(key);
    return it == owners_.end() ? 0 : it->second;
}

bool LinkTagIndex::Find(CChainLink& link, const std::string& key) const {
    return TakeObject(link, ObjectOf(key));
}

bool ReadObjectTag(int objectRef, std::string& key) {
    IApplication& app = HostLink().App();
    std::unique_ptr<nimbor::IIterator> iterator = app.CreateIterator();
    iterator->InitAttributeIteration(objectRef, 0, 0, 0, 0, kTagTypeNumber);
    std::unique_ptr<nimbor::IValueRowParams> row = RowOfOneCell(app, "STRING");
    int owner = 0;
    const int attribute = iterator->NextAttribute("F", owner);
    if (attribute == 0) {
        return false;
    }
    std::string tagKey;
    if (!ReadTagKey(app, *app.GetAttributeManager(), attribute, *row, tagKey)) {
        return false;
    }
    key = tagKey;
    return true;
}

void NewLinkKey(std::string& key) {
    key = base::NewUuid();
}

}  // namespace dimchain
