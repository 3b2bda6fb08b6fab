// The host without windows: the drawing model and its automation objects in this process, one DXF
// drawing open and active, the library's host connection attached to them. Everything the library
// reads and writes goes through the same objects as in the host program.
#pragma once

#include <memory>
#include <string>

#include "nimbor/api/application.h"
#include "nimbor/api/host_context.h"

namespace dimchain::cli {

class HeadlessHost {
public:
    HeadlessHost();
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Opens the drawing as the active document; false with the reader's Russian message.
    bool OpenDrawing(const std::string& path, std::string& error);
    // Saves the drawing with its changes to `path`, leaving the file it was read from alone.
    bool SaveDrawing(const std::string& path, std::string& error);
    // The open drawing; null before one was opened.
    nimbor::model::Drawing* ActiveDrawing() const { return drawing_.get(); }

private:
    nimbor::api::HostContext context_;
    nimbor::api::Application app_{context_};
    std::shared_ptr<nimbor::model::Drawing> drawing_;
};

}  // namespace dimchain::cli
