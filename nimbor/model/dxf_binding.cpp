#include "nimbor/model/dxf_binding.h"

#include "nimbor/model/dxf_binding_entities.h"
#include "nimbor/model/dxf_binding_layers.h"
#include "nimbor/model/dxf_binding_storage.h"
#include "nimbor/model/dxf_binding_tags.h"
#include "nimbor/model/dxf_binding_write.h"

namespace nimbor::model {

namespace {

// Fills an empty drawing from the store and hands the store to it.
void Bind(Drawing& drawing, std::unique_ptr<dxf::Document> document) {
    drawing.ReserveObjects(document->Entities().size());
    ForEachEntityObject(*document, [&](EntityObject& entity) {
        const SourceKey key = SourceKeyOf(entity.record);
        const int ref = drawing.AddLoadedObject(entity.kind, std::move(entity.geometry), key);
        drawing.SetOnHiddenLayer(ref, !entity.seen);
        for (StoredAttribute& attribute : entity.attributes) {
            drawing.AddAttribute(ref, attribute.typeNumber, std::move(attribute.cells), key);
        }
    });
    drawing.SetStorage(std::make_unique<DxfStorage>(std::move(document)));
    drawing.MarkSaved();
}

bool BindChecked(Drawing& drawing, std::unique_ptr<dxf::Document> document,
                 const std::string& error, std::string& errorOut) {
    if (!document) {
        errorOut = error.empty() ? "чертеж не удалось прочитать" : error;
        return false;
    }
    if (!drawing.Objects().empty() || drawing.Storage() != nullptr) {
        errorOut = "чертеж не пуст";
        return false;
    }
    Bind(drawing, std::move(document));
    return true;
}

// The store with the drawing's changes applied; null with `error` when something cannot be.
DxfStorage* PreparedStorage(Drawing& drawing, std::string& error) {
    DxfStorage* storage = DxfStorageOf(drawing);
    if (storage == nullptr) {
        error = "чертеж загружен не из файла DXF";
        return nullptr;
    }
    return ApplyJournal(drawing, *storage, error) ? storage : nullptr;
}

}  // namespace

std::shared_ptr<Drawing> OpenDxfDrawing(Session& session, const std::string& path,
                                        std::string& error) {
    std::string why;
    std::unique_ptr<dxf::Document> document = dxf::Document::Open(path, &why);
    if (!document) {
        error = why.empty() ? "Не удалось прочитать " + path : why;
        return nullptr;
    }
    std::shared_ptr<Drawing> drawing = session.OpenDrawing(path);
    Bind(*drawing, std::move(document));
    return drawing;
}

bool LoadDxfDrawing(Drawing& drawing, const std::string& path, std::string& error) {
    std::string why;
    return BindChecked(drawing, dxf::Document::Open(path, &why), why, error);
}

bool ParseDxfDrawing(Drawing& drawing, std::string bytes, const std::string& name,
                     std::string& error) {
    std::string why;
    return BindChecked(drawing, dxf::Document::Parse(std::move(bytes), &why, name), why, error);
}

bool SaveDxfDrawing(Drawing& drawing, const std::string& path, std::string& error) {
    const std::string target = path.empty() ? drawing.FileName() : path;
    if (target.empty()) {
        error = "у чертежа нет имени файла";
        return false;
    }
    DxfStorage* storage = PreparedStorage(drawing, error);
    if (storage == nullptr) {
        return false;
    }
    std::string why;
    if (!storage->Document().Save(target, &why)) {
        error = why.empty() ? "Не удалось сохранить " + target : why;
        return false;
    }
    drawing.SetFileName(target);
    drawing.MarkSaved();
    storage->ForgetStoredAttributes();
    return true;
}

bool SerializeDxfDrawing(Drawing& drawing, std::string& bytes, std::string& error) {
    DxfStorage* storage = PreparedStorage(drawing, error);
    if (storage == nullptr) {
        return false;
    }
    bytes = storage->Document().Serialize();
    return true;
}

}  // namespace nimbor::model
