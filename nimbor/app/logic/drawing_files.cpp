#include "nimbor/app/logic/drawing_files.h"

#if __has_include("nimbor/model/dxf_binding.h")
#include "nimbor/model/dxf_binding.h"
#define NIMBOR_APP_HAS_DXF_BINDING 1
#endif

namespace nimbor::app {

#ifdef NIMBOR_APP_HAS_DXF_BINDING

std::shared_ptr<model::Drawing> OpenDrawingFile(model::Session& session, const std::string& path,
                                                std::string& error) {
    return model::OpenDxfDrawing(session, path, error);
}

bool SaveDrawingFile(model::Drawing& drawing, const std::string& path, std::string& error) {
    return model::SaveDxfDrawing(drawing, path, error);
}

bool LoadDrawingInto(model::Drawing& drawing, const std::string& path, std::string& error) {
    return model::LoadDxfDrawing(drawing, path, error);
}

#else

// Built before the DXF binding joined the model: drawings can then only come from code.
std::shared_ptr<model::Drawing> OpenDrawingFile(model::Session&, const std::string& path,
                                                std::string& error) {
    error = path + ": эта сборка не умеет читать чертежи";
    return nullptr;
}

bool SaveDrawingFile(model::Drawing&, const std::string& path, std::string& error) {
    error =
        (path.empty() ? std::string("Чертеж") : path) + ": эта сборка не умеет сохранять чертежи";
    return false;
}

bool LoadDrawingInto(model::Drawing&, const std::string& path, std::string& error) {
    error = path + ": эта сборка не умеет читать чертежи";
    return false;
}

#endif

}  // namespace nimbor::app
