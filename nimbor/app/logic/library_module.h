// A loaded application library: a module with the exports LIBRARYNAME (its title in the
// Windows Cyrillic code page) and LIBRARYENTRY (one run).
#pragma once

#include <memory>
#include <string>

namespace nimbor::app {

using LibraryNameFn = const char* (*)();
using LibraryEntryFn = void (*)(int command);

inline constexpr const char* kLibraryNameExport = "LIBRARYNAME";
inline constexpr const char* kLibraryEntryExport = "LIBRARYENTRY";

class LibraryModule {
public:
    // Null with `error` set when the file cannot be loaded or lacks an export.
    static std::unique_ptr<LibraryModule> Load(const std::string& path, std::string& error);
    ~LibraryModule();
    LibraryModule(const LibraryModule&) = delete;
    LibraryModule& operator=(const LibraryModule&) = delete;

    const std::string& Path() const { return path_; }
    // The title in UTF-8; the file name when the library gives an empty title.
    const std::string& Title() const { return title_; }
    void* Handle() const { return handle_; }
    // True while a run is in progress: the library keeps one main window and must not be
    // entered again meanwhile.
    bool Running() const { return running_; }
    // Calls LIBRARYENTRY(command); false, without calling, when a run is in progress.
    bool Run(int command = 0);

private:
    LibraryModule(std::string path, void* handle, LibraryEntryFn entry, std::string title);

    std::string path_;
    void* handle_ = nullptr;
    LibraryEntryFn entry_ = nullptr;
    std::string title_;
    bool running_ = false;
};

// Windows-1251 bytes as UTF-8 (bytes below 0x80 are ASCII).
std::string Cp1251ToUtf8(const std::string& bytes);

}  // namespace nimbor::app
