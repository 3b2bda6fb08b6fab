// The platform layer on Linux and other POSIX systems.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <uuid/uuid.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "base/platform.h"

namespace dimchain::base {

const char* const kModuleExtension = ".so";

ModuleHandle LoadModule(const std::string& path) {
    // RTLD_NOW makes an unresolved function fail the load here instead of at its first call;
    // RTLD_LOCAL keeps the module's symbols from resolving references in modules loaded later.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

ModuleHandle ProgramModule() {
    return dlopen(nullptr, RTLD_NOW);
}

void* FindSymbol(ModuleHandle module, const char* name) {
    // A null handle must not reach dlsym, which on Linux would take it as the default search scope
    // and could find a symbol of some other module.
    return module != nullptr ? dlsym(module, name) : nullptr;
}

void UnloadModule(ModuleHandle module) {
    if (module != nullptr) {
        dlclose(module);
    }
}

std::string LastModuleError() {
    // dlerror clears the message as it returns it, so a second call without a new failure gives an
    // empty string.
    const char* text = dlerror();
    return text != nullptr ? text : std::string();
}

// The modules that must stay are linked with -z nodelete, which a later dlclose respects.
void PinModuleOf(const void* /*addressInModule*/) {}

ModuleHandle ModuleOf(const void* addressInModule) {
    Dl_info info{};
    if (dladdr(addressInModule, &info) == 0 || info.dli_fname == nullptr) {
        return nullptr;
    }
    // RTLD_NOLOAD yields a handle only for a module already loaded, but still counts a reference,
    // which has to be given back.
    ModuleHandle module = dlopen(info.dli_fname, RTLD_NOLOAD | RTLD_NOW);
    // The module is loaded anyway; this look-up must not keep it.
    if (module != nullptr) {
        dlclose(module);
        return module;
    }
    // The program itself is known to the loader by no name.
    char* found = realpath(info.dli_fname, nullptr);
    // The loader may report the program by a relative path, so its resolved form is compared with
    // the executable's full path.
    const bool isProgram = found != nullptr && ExecutablePath() == found;
    std::free(found);
    return isProgram ? ProgramModule() : nullptr;
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no terminating zero and cuts a long path silently, so a completely filled
    // buffer is treated as a failure.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) {
        return {};
    }
    return std::string(buffer.data(), static_cast<size_t>(length));
}

std::string ModulePathOf(const void* addressInModule) {
    Dl_info info{};
    if (dladdr(addressInModule, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return info.dli_fname;
}

bool IsPathSeparator(char c) {
    return c == '/';
}

size_t LastPathSeparator(std::string_view path) {
    return path.rfind('/');
}

bool IsAbsolutePath(std::string_view path) {
    return !path.empty() && path[0] == '/';
}

bool ReadFileFacts(const std::string& path, FileFacts& facts) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    facts.regular = S_ISREG(info.st_mode);
    facts.size = static_cast<uint64_t>(info.st_size);
    return true;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

ReadOnlyFile::~ReadOnlyFile() {
    Close();
}

bool ReadOnlyFile::Open(const std::string& path) {
    // Closing first keeps a second Open from leaking the earlier descriptor; if the new open
    // fails, the object is left closed.
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    handle_ = fd;
    return true;
}

bool ReadOnlyFile::ReadAt(char* into, size_t size, uint64_t offset) const {
    const int fd = static_cast<int>(handle_);
    size_t got = 0;
    while (got < size) {
        // pread takes its own offset and leaves the descriptor's shared position alone, so threads
        // don't disturb each other. After a short read the rest is requested: 60 of 100 bytes from
        // offset 50 leave 40 to read at 110.
        const ssize_t n = ::pread(fd, into + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before the range did; errno is not set in that case.
        if (n <= 0) {
            return false;
        }
        got += static_cast<size_t>(n);
    }
    return true;
}

void ReadOnlyFile::Close() {
    if (handle_ != kClosed) {
        // close may overwrite errno, and a caller may still need the value from the failure that
        // led here.
        const int saved = errno;
        ::close(static_cast<int>(handle_));
        errno = saved;
        handle_ = kClosed;
    }
}

bool FlushToDisk(std::FILE* file) {
    // The order matters: fflush hands the stream's buffer to the system, and only then can fsync
    // carry those bytes to the disk.
    return std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
}

bool ReplaceAtomically(const std::string& from, const std::string& to) {
    // rename works only within one file system, so both paths must lie on the same one.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    const size_t cut = LastPathSeparator(to);
    // The new name is an entry of the folder, so the folder is what gets synced: "a" gives ".",
    // "/a" gives "/" and "/x/a" gives "/x".
    const std::string folder =
        cut == std::string::npos ? "." : (cut == 0 ? "/" : to.substr(0, cut));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

unsigned long long ProcessId() {
    return static_cast<unsigned long long>(::getpid());
}

std::string NewUuid() {
    uuid_t id;
    uuid_generate(id);
    // 36 characters and the terminating zero.
    char text[37];
    uuid_unparse_lower(id, text);
    return text;
}

bool LocalTime(std::time_t time, std::tm& local) {
    // localtime_r fills the caller's structure, not a static one shared between threads.
    return localtime_r(&time, &local) != nullptr;
}

namespace {

std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as an empty string, so callers need a single
    // test.
    return (value != nullptr && value[0] == '/') ? std::string(value) : std::string();
}

}  // namespace

std::string UserSettingsFolder() {
    std::string folder = AbsoluteVariable("XDG_CONFIG_HOME");
    if (folder.empty()) {
        const std::string home = AbsoluteVariable("HOME");
        if (home.empty()) {
            return {};
        }
        folder = home + "/.config";
    }
    // Strips every trailing slash, "/home/u/cfg//" becoming "/home/u/cfg", but leaves a lone "/"
    // whole.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : std::string();
}

bool SetEnvironmentValue(const char* name, const std::string& value) {
    // The 1 lets an existing value be overwritten. An empty value leaves the variable set, though
    // EnvironmentValue reads it just like an unset one.
    return ::setenv(name, value.c_str(), 1) == 0;
}

bool RemoveEnvironmentValue(const char* name) {
    // Removing a variable that is not set also succeeds.
    return ::unsetenv(name) == 0;
}

}  // namespace dimchain::base
