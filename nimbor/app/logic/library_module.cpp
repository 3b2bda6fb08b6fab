/*
 * Turns a library file into a runnable object and decodes the title it reports. Load opens the
 * module, looks up both exports and asks for the title; if a step fails, it returns null with a
 * Russian message in `error`. Afterwards Run enters the library one call at a time. The module is
 * unloaded only when an export is absent.
 */
#include "nimbor/app/logic/library_module.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "base/platform.h"
#include "nimbor/dxf/code_page_tables.h"
#include "nimbor/dxf/system_error_text.h"

namespace nimbor::app {
namespace {

// The loader's own text is English: the user reads why in Russian, a developer the loader's
// details on standard error.
std::string LoadFailure(const std::string& path) {
    // The loader's error is fetched first, before opening the file below can cause errors of its
    // own.
    const std::string details = dimchain::base::LastModuleError();
    if (!details.empty()) {
        std::cerr << "nimbor: " << details << "\n";
    }
    const std::string head = "Не удалось загрузить библиотеку " + path + ": ";
    dimchain::base::ReadOnlyFile file;
    // Opening the file separates two causes: if even this fails, errno gives the reason; if it
    // succeeds, the contents or a dependency are to blame.
    if (!file.Open(path)) {
        return head + dxf::SystemErrorText(errno);
    }
    return head + "файл не является загружаемой библиотекой или ей недостает других библиотек";
}

const char16_t* Cp1251Table() {
    for (size_t i = 0; i < dxf::kCodePageTableCount; ++i) {
        if (std::strcmp(dxf::kCodePageTables[i].name, "ANSI_1251") == 0) {
            return dxf::kCodePageTables[i].upper;
        }
    }
    return nullptr;
}

// Writes one to three bytes, so `c` must not exceed 0xFFFF; table entries are 16-bit and satisfy
// this. For example, 0x416 becomes 0xD0 0x96.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = dimchain::base::LastPathSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string Cp1251ToUtf8(const std::string& bytes) {
    // The table is looked up once, on the first call, and kept.
    static const char16_t* const table = Cp1251Table();
    std::string out;
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
            continue;
        }
        // The table starts at byte 0x80, hence the offset. A zero entry, or no table at all, gives
        // the replacement character U+FFFD.
        const char16_t c = table != nullptr ? table[b - 0x80] : 0;
        AppendUtf8(out, c != 0 ? c : 0xFFFD);
    }
    return out;
}

std::unique_ptr<LibraryModule> LibraryModule::Load(const std::string& path, std::string& error) {
    void* handle = dimchain::base::LoadModule(path);
    if (handle == nullptr) {
        error = LoadFailure(path);
        return nullptr;
    }
    auto name =
        reinterpret_cast<LibraryNameFn>(dimchain::base::FindSymbol(handle, kLibraryNameExport));
    auto entry =
        reinterpret_cast<LibraryEntryFn>(dimchain::base::FindSymbol(handle, kLibraryEntryExport));
    if (name == nullptr || entry == nullptr) {
        error = path + ": это не прикладная библиотека (нет функции " +
                (name == nullptr ? kLibraryNameExport : kLibraryEntryExport) + ")";
        dimchain::base::UnloadModule(handle);
        return nullptr;
    }
    // This already runs library code. The returned text is converted at once, so the pointer is
    // not kept; null counts as an empty title.
    const char* raw = name();
    std::string title = raw != nullptr ? Cp1251ToUtf8(raw) : std::string();
    if (title.empty()) {
        title = FileNameOf(path);
    }
    return std::unique_ptr<LibraryModule>(new LibraryModule(path, handle, entry, title));
}

LibraryModule::LibraryModule(std::string path, void* handle, LibraryEntryFn entry,
                             std::string title)
    : path_(std::move(path)), handle_(handle), entry_(entry), title_(std::move(title)) {}

LibraryModule::~LibraryModule() {
    // Libraries are left loaded: a toolkit library may have registered classes, handlers or
    // atexit functions that must outlive it until the process ends.
}

bool LibraryModule::Run(int command) {
    if (running_) {
        return false;
    }
    running_ = true;
    // The destructor clears the flag however the call ends, even by an exception; otherwise every
    // later Run would be refused.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    entry_(command);
    return true;
}

}  // namespace nimbor::app
