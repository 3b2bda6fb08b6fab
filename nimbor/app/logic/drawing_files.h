// Opening and saving drawings for the window program, through the DXF binding of the model.
#pragma once

#include <memory>
#include <string>

#include "nimbor/model/drawing.h"
#include "nimbor/model/session.h"

namespace nimbor::app {

// Opens the file as a new active drawing of the session; null with `error` set on failure.
std::shared_ptr<model::Drawing> OpenDrawingFile(model::Session& session, const std::string& path,
                                                std::string& error);

// Saves the drawing to `path` ("" = its own file); false with `error` set on failure.
bool SaveDrawingFile(model::Drawing& drawing, const std::string& path, std::string& error);

// Fills an empty drawing from the file (what `nimbor info` lists); false with `error` set.
bool LoadDrawingInto(model::Drawing& drawing, const std::string& path, std::string& error);

}  // namespace nimbor::app
