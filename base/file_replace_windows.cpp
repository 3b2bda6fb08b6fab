// Replacing a file's contents on Windows: the new contents go into a temporary beside the
// target, held open without sharing while it is written (the lock that tells a later save it is
// in use), and take the target's place in one MoveFileExW.
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "base/file_replace.h"
#include "base/platform.h"
#include "base/temporary_names.h"
#include "base/windows_text.h"

namespace dimchain::base {
namespace {

constexpr int kNameAttempts = 100;

std::string DirectoryOf(const std::string& path) {
    const size_t cut = LastPathSeparator(path);
    if (cut == std::string::npos) {
        return ".";
    }
    return path.substr(0, cut == 0 || (cut == 2 && path[1] == ':') ? cut + 1 : cut);
}

std::string NameOf(const std::string& path) {
    const size_t cut = LastPathSeparator(path);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string Joined(const std::string& directory, const std::string& name) {
    return IsPathSeparator(directory.back()) ? directory + name : directory + "/" + name;
}

// Closes the handle on every path out of a function, keeping the errno that matters.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (valid()) {
            CloseHandle(handle_);
        }
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

// A running save holds its temporary open without sharing, so only an abandoned one (its
// writer was killed) can be deleted.
void RemoveAbandonedTemporaries(const std::string& directory, const std::string& targetName) {
    const std::string prefix = TemporaryPrefixFor(targetName);
    WIN32_FIND_DATAW entry{};
    HANDLE listing = FindFirstFileW(WidePath(Joined(directory, prefix) + "*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) {
        return;
    }
    const int saved = errno;
    do {
        const std::string name = Utf8Of(entry.cFileName);
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
            IsTemporaryOf(name, prefix)) {
            DeleteFileW(WidePath(Joined(directory, name)).c_str());
        }
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    errno = saved;
}

bool CreateTemporary(const std::string& directory, const std::string& targetName, Handle& file,
                     std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string candidate = Joined(directory, TemporaryPrefixFor(targetName) + RandomSuffix());
        file.Reset(CreateFileW(WidePath(candidate).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) {
            name = std::move(candidate);
            return true;
        }
        errno = ErrnoOfLastError();
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - written, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(file, bytes.data() + written, chunk, &n, nullptr)) {
            errno = ErrnoOfLastError();
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += n;
    }
    if (!FlushFileBuffers(file)) {
        errno = ErrnoOfLastError();
        return false;
    }
    return true;
}

// Not atomic: used only where no file can be made beside the target.
bool RewriteInPlace(const std::string& target, std::string_view bytes) {
    Handle file(CreateFileW(WidePath(target).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        errno = ErrnoOfLastError();
        return false;
    }
    if (!WriteAll(file.get(), bytes)) {
        return false;
    }
    if (!SetEndOfFile(file.get())) {
        errno = ErrnoOfLastError();
        return false;
    }
    return true;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes, InPlaceRewrite inPlace) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists && GetLastError() != ERROR_FILE_NOT_FOUND) {
        errno = ErrnoOfLastError();
        return false;
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        errno = EISDIR;
        return false;
    }
    // The read-only mark protects a file from every save, as it does on POSIX systems.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        errno = EACCES;
        return false;
    }
    const std::string directory = DirectoryOf(path);
    RemoveAbandonedTemporaries(directory, NameOf(path));
    Handle file;
    std::string temporary;
    if (!CreateTemporary(directory, NameOf(path), file, temporary)) {
        return exists && inPlace == InPlaceRewrite::kWhereNoFileCanBeMade && errno == EACCES &&
               RewriteInPlace(path, bytes);
    }
    const bool written = WriteAll(file.get(), bytes);
    file.Reset();
    if (written && ReplaceAtomically(temporary, path)) {
        return true;
    }
    const int saved = errno;
    DeleteFileW(WidePath(temporary).c_str());
    errno = saved;
    return false;
}

}  // namespace dimchain::base
