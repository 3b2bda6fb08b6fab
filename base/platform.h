#pragma once
// What the operating system gives the library and the host program, behind one set of names:
// loading modules and finding their exports, the program's and a module's own path, opening and
// reading files by UTF-8 path, flushing and atomically replacing a file, UUIDs, local time and
// the per-user settings folder. One source per system (platform_posix.cpp, platform_windows.cpp)
// implements it; everything else stays free of system headers. Paths are UTF-8 throughout: on
// Windows they become UTF-16 only at the system call, so that Cyrillic names work.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

// Declares a function that other modules find by name (GetProcAddress, dlsym).
#ifdef _WIN32
#define DIMCHAIN_EXPORT_C extern "C" __declspec(dllexport)
#else
#define DIMCHAIN_EXPORT_C extern "C" __attribute__((visibility("default")))
#endif

namespace dimchain::base {

// A loaded module as the system names it (a dlopen handle, an HMODULE).
using ModuleHandle = void*;

// The extension of a loadable module on this system, with its dot: ".so" or ".dll".
extern const char* const kModuleExtension;

// Loads the module at `path` with its symbols resolved now; null when it cannot be loaded.
ModuleHandle LoadModule(const std::string& path);
// The running program itself, whose exported functions are found like a module's.
ModuleHandle ProgramModule();
// The address of the exported function `name`, null when the module has none.
void* FindSymbol(ModuleHandle module, const char* name);
// Gives back one load of the module; the system unloads it with its last load.
void UnloadModule(ModuleHandle module);
// Why the last LoadModule or FindSymbol failed, as the system says it (for standard error).
std::string LastModuleError();
// Keeps the module holding `addressInModule` loaded until the process ends, whoever unloads it
// (objects it handed out outlive their caller's load).
void PinModuleOf(const void* addressInModule);

// The module holding `addressInModule` (its load not counted), null when there is none.
ModuleHandle ModuleOf(const void* addressInModule);

// The full path of the process's executable, empty when it cannot be found.
std::string ExecutablePath();
// The full path of the module (library or executable) holding `addressInModule`, empty when
// it cannot be found.
std::string ModulePathOf(const void* addressInModule);

// Whether `c` separates a path's parts: '/' everywhere, '\' too on Windows.
bool IsPathSeparator(char c);
// The position of the last separator of `path`, npos without one.
size_t LastPathSeparator(std::string_view path);
// Whether `path` is absolute ("/x"; on Windows also "C:\x", "C:/x" and "\\server\x").
bool IsAbsolutePath(std::string_view path);

// What a file's directory entry says, symbolic links followed.
struct FileFacts {
    bool regular = false;  // a plain file (no directory, device or pipe)
    uint64_t size = 0;
};
// False with errno telling why when there is no such file or it cannot be looked at.
bool ReadFileFacts(const std::string& path, FileFacts& facts);

// std::fopen for a UTF-8 path.
std::FILE* OpenFile(const std::string& path, const char* mode);

// A file opened for reading whose parts may be read by several threads at once.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False with errno telling why when it cannot be opened.
    bool Open(const std::string& path);
    bool IsOpen() const { return handle_ != kClosed; }
    // Reads [offset, offset + size) into `into`; false when the file holds fewer bytes or
    // reading fails.
    bool ReadAt(char* into, size_t size, uint64_t offset) const;
    void Close();

private:
    static constexpr intptr_t kClosed = -1;
    intptr_t handle_ = kClosed;
};

// Writes everything the file's buffers hold to the disk; false with errno on failure.
bool FlushToDisk(std::FILE* file);
// Puts `from` in the place of `to` in one step, replacing an existing `to`, and waits until the
// new name is on the disk; false with errno on failure.
bool ReplaceAtomically(const std::string& from, const std::string& to);

// The number the system gives this process.
unsigned long long ProcessId();

// A new random UUID as 36 lower-case characters ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx").
std::string NewUuid();

// `time` as the local calendar time; false when the system cannot convert it.
bool LocalTime(std::time_t time, std::tm& local);

// The folder in which programs keep their per-user settings, without a trailing separator:
// $XDG_CONFIG_HOME or $HOME/.config (absolute values only), on Windows %APPDATA%. Empty when
// the environment names none.
std::string UserSettingsFolder();

// The value of an environment variable, empty when it is not set; variables and values in UTF-8.
std::string EnvironmentValue(const char* name);
// Sets or removes an environment variable of this process (on Windows an empty value removes
// it, as the system has no empty variables); false on failure.
bool SetEnvironmentValue(const char* name, const std::string& value);
bool RemoveEnvironmentValue(const char* name);

}  // namespace dimchain::base
