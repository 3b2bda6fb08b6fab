#include "cli/headless_host.h"

#include "host/host_connection.h"
#include "host/host_link.h"
#include "host/link_tags.h"
#include "nimbor/model/dxf_binding.h"

namespace dimchain::cli {

HeadlessHost::HeadlessHost() {
    nimbor::api::UseIsoTolerances(context_);
    HostLink().Attach(&app_);
    // Opening a calculation only finds tags; the tag type file is where the host program keeps
    // it, beside the executable, should a link ever be tagged anew.
    SetTagLibraryPath(AutomationLibraryPath(ExecutablePath(), kTagLibraryFileName));
}

HeadlessHost::~HeadlessHost() {
    HostLink().Release();
}

bool HeadlessHost::OpenDrawing(const std::string& path, std::string& error) {
    drawing_ = nimbor::model::OpenDxfDrawing(context_.Session(), path, error);
    return drawing_ != nullptr;
}

bool HeadlessHost::SaveDrawing(const std::string& path, std::string& error) {
    if (!drawing_) {
        error = "Нет открытого чертежа";
        return false;
    }
    return nimbor::model::SaveDxfDrawing(*drawing_, path, error);
}

}  // namespace dimchain::cli
