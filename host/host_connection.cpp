#include "host/host_connection.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "base/platform.h"
#include "common/prompt_service.h"
#include "host/host_guard.h"
#include "host/host_link.h"
#include "res/ui_strings.h"

namespace dimchain {

std::string AutomationLibraryPath(const std::string& executablePath,
                                  const std::string& libraryName) {
    const size_t cut = base::LastPathSeparator(executablePath);
    return (cut == std::string::npos ? std::string() : executablePath.substr(0, cut + 1)) +
           libraryName;
}

std::string ExecutablePath() {
    return base::ExecutablePath();
}

bool ConnectHost(CHostLink& link, const std::string& executablePath) {
    if (link.IsConnected()) {
        return true;
    }
    if (executablePath.empty()) {
        return false;
    }
    const std::string path = AutomationLibraryPath(executablePath, nimbor::kAutomationLibraryName);
    base::ModuleHandle library = base::LoadModule(path);
    if (library == nullptr) {
        return false;
    }
    auto factory = reinterpret_cast<nimbor::CreateNimborObjectFn>(
        base::FindSymbol(library, nimbor::kCreateNimborObjectExport));
    if (factory != nullptr) {
        link.Attach(factory());
    }
    // The host's object stays valid: the host itself keeps its automation library loaded.
    base::UnloadModule(library);
    return link.IsConnected();
}

namespace {

bool ActiveDocumentIsDrawing(nimbor::IApplication& app) {
    if (!app.GetActiveDocument()) {
        return false;
    }
    std::unique_ptr<nimbor::IDocument> document = app.GetActiveDocument();
    if (!document) {
        return false;
    }
    auto params = nimbor::NewParams<nimbor::IDocumentParams>(app);
    params->Init();
    document->GetObjectParams(document->Reference(), params.get(), -1);
    const int type = params->DocType();
    return type >= 1 && type <= 3;
}

}  // namespace

bool CheckActiveDocument(CHostLink& link) {
    bool isDrawing = false;
    if (link.IsConnected()) {
        try {
            isDrawing = ActiveDocumentIsDrawing(link.App());
        } catch (const nimbor::HostCallError&) {
            ResetHostErrorQuietly();
        }
    }
    if (!isDrawing) {
        ShowError(res::kNoDrawingMessage);
    }
    return isDrawing;
}

bool FileExists(const std::string& path) {
    base::ReadOnlyFile file;
    if (file.Open(path)) {
        return true;
    }
    if (errno != ENOENT) {
        return true;
    }
    // ENOENT also stands for a missing folder, which counts as present.
    const size_t cut = base::LastPathSeparator(path);
    const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
    std::error_code error;
    return !std::filesystem::is_directory(std::filesystem::u8path(folder), error);
}

std::string ModuleDirectory(const void* addressInModule) {
    const std::string file = base::ModulePathOf(addressInModule);
    const size_t cut = base::LastPathSeparator(file);
    return cut == std::string::npos ? std::string() : file.substr(0, cut + 1);
}

}  // namespace dimchain
