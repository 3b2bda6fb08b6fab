#include "host/host_connection.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "common/prompt_service.h"
#include "host/host_guard.h"
#include "host/host_link.h"
#include "res/ui_strings.h"

namespace dimchain {

std::string AutomationLibraryPath(const std::string& executablePath,
                                  const std::string& libraryName) {
    const size_t cut = executablePath.find_last_of('/');
    return (cut == std::string::npos ? std::string() : executablePath.substr(0, cut + 1)) +
           libraryName;
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) {
        return {};
    }
    return std::string(buffer.data(), static_cast<size_t>(length));
}

bool ConnectHost(CHostLink& link, const std::string& executablePath) {
    if (link.IsConnected()) {
        return true;
    }
    if (executablePath.empty()) {
        return false;
    }
    const std::string path = AutomationLibraryPath(executablePath, nimbor::kAutomationLibraryName);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    auto factory = reinterpret_cast<nimbor::CreateNimborObjectFn>(
        dlsym(library, nimbor::kCreateNimborObjectExport));
    if (factory != nullptr) {
        link.Attach(factory());
    }
    // The host's object stays valid: the host itself keeps its automation library loaded.
    dlclose(library);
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
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return true;
    }
    if (errno != ENOENT) {
        return true;
    }
    // ENOENT also stands for a missing folder, which counts as present.
    const size_t cut = path.find_last_of('/');
    const std::string folder = cut == std::string::npos ? "." : path.substr(0, cut + 1);
    struct stat info {};
    return !(stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

std::string ModuleDirectory(const void* addressInModule) {
    Dl_info info{};
    if (dladdr(addressInModule, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    const std::string file = info.dli_fname;
    const size_t cut = file.find_last_of('/');
    return cut == std::string::npos ? std::string() : file.substr(0, cut + 1);
}

}  // namespace dimchain
