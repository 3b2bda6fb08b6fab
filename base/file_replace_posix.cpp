#include "base/file_replace.h"
#include "base/temporary_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace dimchain::base {
namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 100;
constexpr const char* kOwnDescriptors = "/proc/self/fd";

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Closes the descriptor on every path out of a function, keeping the errno that matters.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) {
            const int saved = errno;
            ::close(fd_);
            errno = saved;
        }
        fd_ = fd;
    }

private:
    int fd_;
};

bool ReadLink(const std::string& path, std::string& target) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (length < 0) {
        return false;
    }
    if (static_cast<size_t>(length) == sizeof buffer) {
        errno = ENAMETOOLONG;
        return false;
    }
    target.assign(buffer, static_cast<size_t>(length));
    return true;
}

// The file a save of `path` must replace: symbolic links followed, even to a file not yet
// there, so that the link itself is never replaced.
bool ResolveTarget(std::string path, std::string& target) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 && errno != ENOENT) {
            return false;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = path;
            return true;
        }
        std::string next;
        if (!ReadLink(path, next)) {
            return false;
        }
        path = (!next.empty() && next[0] == '/') ? next : DirectoryOf(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

bool IsWriteProtected(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// A temporary whose lock can be taken belongs to no running save: its writer was killed.
void RemoveIfAbandoned(int directory, const char* entry) {
    Descriptor fd(::openat(directory, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
        ::unlinkat(directory, entry, 0);
    }
}

void RemoveAbandonedTemporaries(const std::string& directory, const std::string& targetName) {
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) {
        return;
    }
    const std::string prefix = TemporaryPrefixFor(targetName);
    const int saved = errno;
    while (const dirent* entry = ::readdir(listing)) {
        if (IsTemporaryOf(entry->d_name, prefix)) {
            RemoveIfAbandoned(::dirfd(listing), entry->d_name);
        }
    }
    ::closedir(listing);
    errno = saved;
}

// The contents being written, with the lock that tells a later save it is still in use.
struct Temporary {
    Descriptor fd;
    std::string name;  // empty while the file has no name
};

bool CreateNamedTemporary(const std::string& directory, const std::string& targetName,
                          Temporary& temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = directory + "/" + TemporaryPrefixFor(targetName) + RandomSuffix();
        temporary.fd.Reset(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (temporary.fd.valid()) {
            ::flock(temporary.fd.get(), LOCK_EX);
            temporary.name = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// An unnamed file where the file system offers one, so that a killed save leaves nothing. It
// is given a name through /proc at the end, so without /proc a named one serves.
bool CreateTemporary(const std::string& directory, const std::string& targetName,
                     Temporary& temporary) {
    if (::access(kOwnDescriptors, X_OK) != 0) {
        return CreateNamedTemporary(directory, targetName, temporary);
    }
    temporary.fd.Reset(::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (temporary.fd.valid()) {
        ::flock(temporary.fd.get(), LOCK_EX);
        return true;
    }
    const bool unsupported = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
    return unsupported && CreateNamedTemporary(directory, targetName, temporary);
}

// The new file takes the old one's rights and, where allowed, its owner; a new file gets the
// rights the process would give any file it creates.
void TakeOverRights(int fd, const struct stat* old) {
    if (old != nullptr) {
        (void)!::fchown(fd, old->st_uid, old->st_gid);
        ::fchmod(fd, old->st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Gives the unnamed file a temporary name beside the target (it can be renamed only by name).
bool NameTemporary(const std::string& directory, const std::string& targetName,
                   Temporary& temporary) {
    const std::string self =
        std::string(kOwnDescriptors) + "/" + std::to_string(temporary.fd.get());
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = directory + "/" + TemporaryPrefixFor(targetName) + RandomSuffix();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary.name = std::move(name);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

void SyncDirectory(const std::string& directory) {
    Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

bool FillAndPlace(Temporary& temporary, const std::string& target, const struct stat* old,
                  std::string_view bytes) {
    const std::string directory = DirectoryOf(target);
    TakeOverRights(temporary.fd.get(), old);
    if (!WriteAll(temporary.fd.get(), bytes) || ::fsync(temporary.fd.get()) != 0) {
        return false;
    }
    if (temporary.name.empty() && !NameTemporary(directory, NameOf(target), temporary)) {
        return false;
    }
    if (::rename(temporary.name.c_str(), target.c_str()) != 0) {
        return false;
    }
    SyncDirectory(directory);
    return true;
}

// Not atomic: used only where no file can be made beside the target.
bool RewriteInPlace(const std::string& target, std::string_view bytes) {
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd.valid()) {
        return false;
    }
    return WriteAll(fd.get(), bytes) &&
           ::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd.get()) == 0;
}

bool NoFileCanBeCreatedIn(int error) {
    return error == EACCES || error == EPERM;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes, InPlaceRewrite inPlace) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    std::string target;
    if (!ResolveTarget(path, target)) {
        return false;
    }
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return false;
    }
    if (exists && !S_ISREG(old.st_mode)) {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (exists && IsWriteProtected(target, old)) {
        errno = EACCES;
        return false;
    }
    const std::string directory = DirectoryOf(target);
    RemoveAbandonedTemporaries(directory, NameOf(target));
    Temporary temporary;
    if (!CreateTemporary(directory, NameOf(target), temporary)) {
        return exists && inPlace == InPlaceRewrite::kWhereNoFileCanBeMade &&
               NoFileCanBeCreatedIn(errno) && RewriteInPlace(target, bytes);
    }
    if (FillAndPlace(temporary, target, exists ? &old : nullptr, bytes)) {
        return true;
    }
    if (!temporary.name.empty()) {
        const int saved = errno;
        ::unlink(temporary.name.c_str());
        errno = saved;
    }
    return false;
}

}  // namespace dimchain::base
