// The platform layer on Windows: wide (UTF-16) system calls under UTF-8 paths.
#include <io.h>
#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "base/platform.h"
#include "base/windows_text.h"

namespace dimchain::base {

// The first call, given no buffer, only returns how many UTF-16 units the text needs; the second
// fills the string resized to that. The source length is passed explicitly, so no terminator is
// counted. With flags 0, malformed UTF-8 becomes replacement characters instead of failing.
std::wstring WidePath(const std::string& text) {
    std::wstring wide;
    // The conversion call treats a source length of zero as an error, so empty text skips it and
    // stays empty.
    if (!text.empty()) {
        const int length =
            MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        wide.resize(static_cast<size_t>(length));
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            length);
    }
    for (wchar_t& c : wide) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return wide;
}

// Measures and then fills, as WidePath does, but leaves slashes as they are. The two trailing null
// arguments (default character and its flag) are required to be null for CP_UTF8.
std::string Utf8Of(const std::wstring& text) {
    std::string narrow;
    if (!text.empty()) {
        const int length = WideCharToMultiByte(
            CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        narrow.resize(static_cast<size_t>(length));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                            length, nullptr, nullptr);
    }
    return narrow;
}

// Reads the calling thread's last error, which the next system call may overwrite, so it must run
// directly after the call that failed. For example, a file held open without sharing gives
// ERROR_SHARING_VIOLATION and so EACCES.
int ErrnoOfLastError() {
    switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        default:
            return EIO;
    }
}

const char* const kModuleExtension = ".dll";

// Null means the load failed; LastModuleError can then word the reason, provided no other system
// call comes in between.
ModuleHandle LoadModule(const std::string& path) {
    return LoadLibraryW(WidePath(path).c_str());
}

// The handle is borrowed: GetModuleHandleW adds no reference, which is why UnloadModule has to
// tell it apart.
ModuleHandle ProgramModule() {
    return GetModuleHandleW(nullptr);
}

// A null module answers null, so the result of a failed LoadModule can be passed straight on.
void* FindSymbol(ModuleHandle module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

// FreeLibrary gives back one reference only. The module stays mapped while other loads of it, or a
// pin set by PinModuleOf, still hold it.
void UnloadModule(ModuleHandle module) {
    // The program's own handle was never loaded.
    if (module != nullptr && module != GetModuleHandleW(nullptr)) {
        FreeLibrary(static_cast<HMODULE>(module));
    }
}

std::string LastModuleError() {
    // Taken before anything else, since the calls below can replace the thread's last error.
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the
    // argument, hence the cast of a pointer to the pointer. IGNORE_INSERTS keeps placeholders such
    // as %1 as they are, because no arguments are supplied for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = "error " + std::to_string(code);
    // A code the system has no text for still gives a usable message, the bare "error N".
    if (length != 0 && text != nullptr) {
        message += ": " + Utf8Of(std::wstring(text, length));
        // System messages end in a line break, which would split the caller's own line.
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
            message.pop_back();
        }
    }
    // The buffer came from the system's local heap, so LocalFree must release it; for null it does
    // nothing.
    LocalFree(text);
    return message;
}

// Any address inside the module identifies it. The pin keeps that module loaded until the process
// ends, however often FreeLibrary is called, so code and data in it stay valid.
void PinModuleOf(const void* addressInModule) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       static_cast<LPCWSTR>(addressInModule), &module);
}

namespace {

// Gives the module's full path, growing the buffer until the path fits; empty when the system call
// fails. A null module means the program itself.
std::string FileNameOf(HMODULE module) {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // The returned length leaves out the terminator, so a complete path is always shorter than
        // the buffer. A length equal to the buffer size means the path was cut, and the buffer
        // doubles: 260, 520, 1040 units.
        if (length < buffer.size()) {
            return Utf8Of(std::wstring(buffer.data(), length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::string ExecutablePath() {
    return FileNameOf(nullptr);
}

// UNCHANGED_REFCOUNT makes this a borrowed handle. Passing it to UnloadModule would give back a
// reference that belongs to someone else. An address outside every loaded module yields null.
ModuleHandle ModuleOf(const void* addressInModule) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(addressInModule), &module)) {
        return nullptr;
    }
    return module;
}

std::string ModulePathOf(const void* addressInModule) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            static_cast<LPCWSTR>(addressInModule), &module)) {
        return {};
    }
    return FileNameOf(module);
}

bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

size_t LastPathSeparator(std::string_view path) {
    return path.find_last_of("/\\");
}

// Accepts "C:\x", "C:/x" and "\\server\share". "C:x" and "\x" are refused, because they still
// depend on the current folder or the current drive.
bool IsAbsolutePath(std::string_view path) {
    if (path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2])) {
        return true;
    }
    return path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1]);
}

// On failure `facts` is left untouched and errno holds the reason.
bool ReadFileFacts(const std::string& path, FileFacts& facts) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data)) {
        errno = ErrnoOfLastError();
        return false;
    }
    facts.regular =
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    // The widening must come before the shift, as a 32-bit value cannot be shifted by 32. High 1
    // and low 5 give 4294967301 bytes.
    facts.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    // Mode strings are plain ASCII, so widening them character by character is exact.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(WidePath(path).c_str(), wideMode.c_str());
}

ReadOnlyFile::~ReadOnlyFile() {
    Close();
}

// Closes whatever was open first, so one object can serve several files in turn. After a failure
// the object stays closed and errno holds the reason.
bool ReadOnlyFile::Open(const std::string& path) {
    Close();
    // Sharing all three kinds of access lets other programs read, write, rename or delete the file
    // while it is open here.
    HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = ErrnoOfLastError();
        return false;
    }
    handle_ = reinterpret_cast<intptr_t>(file);
    return true;
}

// Succeeds only when all `size` bytes were read; reaching the end of the file earlier is a
// failure, and `into` may then be partly filled. A size of zero succeeds without touching the
// file.
bool ReadOnlyFile::ReadAt(char* into, size_t size, uint64_t offset) const {
    HANDLE file = reinterpret_cast<HANDLE>(handle_);
    size_t got = 0;
    while (got < size) {
        // Each read names its own offset, so that threads reading other parts do not meet.
        OVERLAPPED at{};
        const uint64_t from = offset + got;
        // The 64-bit position travels in two halves: 0x100000010 becomes Offset 0x10 and
        // OffsetHigh 1.
        at.Offset = static_cast<DWORD>(from & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        // ReadFile counts in 32 bits, so a large request goes in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three reads.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - got, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file, into + got, chunk, &read, &at) || read == 0) {
            return false;
        }
        got += read;
    }
    return true;
}

// May be called repeatedly: resetting the handle to kClosed keeps a second call, or the
// destructor, from closing it again.
void ReadOnlyFile::Close() {
    if (handle_ != kClosed) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
        handle_ = kClosed;
    }
}

// Data passes through two buffers. fflush has to come first, because FlushFileBuffers only reaches
// what the C library has already handed to the system.
bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0) {
        return false;
    }
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (!FlushFileBuffers(handle)) {
        errno = ErrnoOfLastError();
        return false;
    }
    return true;
}

// WRITE_THROUGH holds the return back until the move has reached the disk. Copying is not allowed
// by the flags, so a move to another volume fails instead of turning into a copy.
bool ReplaceAtomically(const std::string& from, const std::string& to) {
    if (!MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        errno = ErrnoOfLastError();
        return false;
    }
    return true;
}

unsigned long long ProcessId() {
    return GetCurrentProcessId();
}

std::string NewUuid() {
    GUID id{};
    if (CoCreateGuid(&id) != S_OK) {
        return {};
    }
    // 32 hexadecimal digits, 4 hyphens and the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  static_cast<unsigned long>(id.Data1), id.Data2, id.Data3, id.Data4[0],
                  id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                  id.Data4[7]);
    return text;
}

// Microsoft's localtime_s takes the result first and the time second, and returns zero on success.
bool LocalTime(std::time_t time, std::tm& local) {
    return localtime_s(&local, &time) == 0;
}

// An unset, empty or relative APPDATA gives an empty string, so callers never get a folder that
// depends on the current one.
std::string UserSettingsFolder() {
    std::string folder = EnvironmentValue("APPDATA");
    if (!IsAbsolutePath(folder)) {
        return {};
    }
    // Stops at three characters so that a root such as "C:\" keeps its separator, while
    // "C:\Users\" becomes "C:\Users".
    while (folder.size() > 3 && IsPathSeparator(folder.back())) {
        folder.pop_back();
    }
    return folder;
}

// Reads the C library's copy of the environment, one of the two that PutEnvironment updates. Unset
// variables give an empty string. The name is widened byte by byte, so it must be ASCII.
std::string EnvironmentValue(const char* name) {
    const std::string narrow = name;
    const wchar_t* value = _wgetenv(std::wstring(narrow.begin(), narrow.end()).c_str());
    return value != nullptr ? Utf8Of(value) : std::string();
}

namespace {

// An empty value removes the variable from both copies: the system call takes null for that,
// _wputenv_s an empty string.
bool PutEnvironment(const char* name, const std::wstring& value) {
    const std::string narrow = name;
    const std::wstring wideName(narrow.begin(), narrow.end());
    // The system's copy too, which the programs this one starts inherit.
    SetEnvironmentVariableW(wideName.c_str(), value.empty() ? nullptr : value.c_str());
    return _wputenv_s(wideName.c_str(), value.c_str()) == 0;
}

}  // namespace

// Converts the value itself instead of using WidePath, which would turn every '/' in it into '\'.
// Setting an empty value amounts to RemoveEnvironmentValue.
bool SetEnvironmentValue(const char* name, const std::string& value) {
    std::wstring wide;
    if (!value.empty()) {
        const int length = MultiByteToWideChar(CP_UTF8, 0, value.data(),
                                               static_cast<int>(value.size()), nullptr, 0);
        wide.resize(static_cast<size_t>(length));
        MultiByteToWideChar(CP_UTF8, 0, value.data(), static_cast<int>(value.size()), wide.data(),
                            length);
    }
    return PutEnvironment(name, wide);
}

bool RemoveEnvironmentValue(const char* name) {
    return PutEnvironment(name, std::wstring());
}

}  // namespace dimchain::base
