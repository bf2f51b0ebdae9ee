#include "KsFiles.h"

#include "KsExceptions.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What stands where a file is named, when it is not a file: a folder or a device is named as
// such (not a file); a FIFO or a socket is neither, and is only an invalid file.
KsFileException::Cause causeOfFileType(mode_t mode)
{
    return S_ISFIFO(mode) || S_ISSOCK(mode) ? KsFileException::invalidFile : KsFileException::notAFile;
}
}

KsFileException::Cause KsFileException::FromErrno(int error)
{
    switch (error) {
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    default: return generic;
    }
}


std::string KsFiles::ReadAll(const std::string& path)
{
    return ReadStart(path, static_cast<std::size_t>(-1));
}

// Only a regular file is a document: a FIFO or a device would block the read, or never end it.
// The open itself does not wait for a FIFO's writer.
std::string KsFiles::ReadStart(const std::string& path, std::size_t limit)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw KsFileException(KsFileException::FromErrno(errno), path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw KsFileException(KsFileException::FromErrno(error), path);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw KsFileException(causeOfFileType(st.st_mode), path);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < limit) {
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - bytes.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            ::close(fd);
            throw KsFileException(KsFileException::FromErrno(error), path);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Write access as the system grants it; and since an administrator passes every such check, a
// file without a single write permission bit also counts as protected: someone made it so.
bool KsFiles::IsWriteProtected(const std::string& path, const struct stat& st)
{
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::access(path.c_str(), W_OK) != 0 && errno != ENOENT;
}

namespace {
// The file a path names: a symbolic link is followed to its target (which need not exist yet),
// so that saving replaces the target and the link stays.
std::string resolveLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            throw KsFileException(KsFileException::badPath, path);
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') {
            const std::size_t slash = current.rfind('/');
            if (slash != std::string::npos)
                target = current.substr(0, slash + 1) + target;
        }
        current = target;
    }
    throw KsFileException(KsFileException::badPath, path);
}

// Made by this call alone: never an existing file, never through a link planted at the name.
int createTemporary(const std::string& temp, const std::string& path)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST || attempt > 0)
            break;
        // Left by an earlier run of the same process id, or planted: removed, never followed.
        if (::unlink(temp.c_str()) != 0)
            break;
    }
    throw KsFileException(KsFileException::FromErrno(errno), path);
}
}

std::string KsFiles::TemporaryFor(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return path.substr(0, slash == std::string::npos ? 0 : slash + 1) + ".~ks" + std::to_string(::getpid());
}

void KsFiles::WriteAllReplacing(const std::string& given, const std::string& bytes)
{
    const std::string path = resolveLinks(given);
    // The new file keeps the old one's permissions and, where allowed, its owner; a new file
    // gets those the user's file-creation mask leaves.
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    // A folder, FIFO or device under that name is never replaced by a file.
    if (exists && !S_ISREG(old.st_mode))
        throw KsFileException(causeOfFileType(old.st_mode), given);
    const bool replacing = exists;
    // Renaming over the target never asks the target itself: a file the user may not write, or
    // that nobody may write, stays as it is.
    if (replacing && IsWriteProtected(path, old))
        throw KsFileException(KsFileException::accessDenied, given);
    const std::string temp = TemporaryFor(path);
    int fd = createTemporary(temp, given);
    int error = 0;
    if (replacing) {
        // Set-id bits only go with the owner they were meant for.
        const bool owned = ::fchown(fd, old.st_uid, old.st_gid) == 0;
        if (::fchmod(fd, old.st_mode & (owned ? 07777 : 0777)) != 0)
            error = errno;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0)
            error = errno;
    }
    std::size_t done = 0;
    while (!error && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.c_str());
        throw KsFileException(KsFileException::FromErrno(error), given);
    }
}
