#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/delivered_files.h"
#include "common/failure.h"
#include "common/io_seam.h"

namespace tw {
namespace {

// Clean-up steps whose own failure changes nothing about what is reported.
void ignoreResult(int) {}

std::string nameOf(const std::filesystem::path& path) {
  return path.filename().string();
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

[[noreturn]] void throwWriteFailure(const std::filesystem::path& path, int error) {
  if (error == ENOSPC || error == EDQUOT) throw Failure("Disk full writing " + nameOf(path));
  throw Failure("Cannot write " + nameOf(path) + ": " + std::generic_category().message(error));
}

// Writes all bytes; returns 0 or the errno of the failure.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = io::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// What a name that is not a regular file names, for the message that refuses it.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "";
}

// Why a name that is not a regular file is refused.
std::string notAFile(mode_t mode) {
  const std::string kind = kindOf(mode);
  return kind.empty() ? "not a regular file" : "it is " + kind + ", not a file";
}

// The file a name leads to, following its symbolic links as open(2) would: the name itself
// when it is no link or leads nowhere further. Returns 0 or the errno of the failure (ELOOP
// for a chain of links that does not end).
int resolveLinks(const std::filesystem::path& name, std::filesystem::path& file) {
  file = name;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    if (links >= 40) return ELOOP;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(file.c_str(), target.data(), target.size());
    if (n < 0) return errno;
    target.resize(static_cast<size_t>(n));
    const std::filesystem::path next(target);
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
}

int openRetrying(const char* name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = io::open(name, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::filesystem::path findFile(std::string_view name, const std::filesystem::path& dir) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    throw Failure("Not a plain file name: " + std::string(name));
  }
  // A regular file beats anything else of the same name (a folder DIETALL.DOC beside the file
  // dietall.doc must not hide it); then the exact spelling; then byte order.
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  std::string best;
  int bestRank = 4;
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (!equalIgnoringCase(entry, name)) continue;
    std::error_code statusError;
    const bool regular = it->is_regular_file(statusError);
    const int rank = (regular ? 0 : 2) + (entry == name ? 0 : 1);
    if (rank < bestRank || (rank == bestRank && entry < best)) {
      best = entry;
      bestRank = rank;
    }
  }
  return dir / (best.empty() ? std::string(name) : best);
}

std::filesystem::path findFile(std::string_view name) {
  std::filesystem::path here = findFile(name, ".");
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(here, ec))) return here;
  for (std::string_view written : {"CALCALC.LOG", "Loss.Dta", "LPT1.PRN"})
    if (equalIgnoringCase(name, written)) return here;
  for (const std::filesystem::path& folder : deliveredFileFolders()) {
    std::filesystem::path there = findFile(name, folder);
    if (std::filesystem::is_regular_file(there, ec)) return there;
  }
  return here;
}

int openRegularFile(const std::filesystem::path& path, size_t& size) {
  // Non-blocking, so that a named pipe or a device in place of a data file is refused instead
  // of waiting for a writer for ever.
  int fd = openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) throw Failure("File not found: " + nameOf(path));
    throw Failure("Cannot read " + nameOf(path) + ": " + std::generic_category().message(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const mode_t mode = st.st_mode;
    ::close(fd);
    throw Failure("Cannot read " + nameOf(path) + ": " + notAFile(mode));
  }
  size = static_cast<size_t>(st.st_size);
  return fd;
}

std::string readWholeFile(const std::filesystem::path& path) {
  size_t size = 0;
  int fd = openRegularFile(path, size);
  std::string content;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      ::close(fd);
      throw Failure("Cannot read " + nameOf(path) + ": " + std::generic_category().message(error));
    }
    if (n == 0) break;
    content.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return content;
}

FileStamp fileStamp(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {.exists = true,
          .device = static_cast<std::uint64_t>(st.st_dev),
          .inode = static_cast<std::uint64_t>(st.st_ino),
          .size = static_cast<std::uint64_t>(st.st_size),
          .modifiedNs =
              static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  // Through a symbolic link the file it leads to is replaced, in its own folder, and the link
  // stays: a list kept in another folder (a synced one) gets every save.
  std::filesystem::path file;
  if (const int error = resolveLinks(path, file); error != 0) throwWriteFailure(path, error);
  const bool viaLink = file != path;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  struct stat old {};
  const bool hadOld = ::stat(file.c_str(), &old) == 0;
  // A rename over a folder or a device would fail or replace what is no list; refused
  // before anything is written.
  if (hadOld && !S_ISREG(old.st_mode)) {
    const std::string kind = kindOf(old.st_mode);
    throw Failure("Cannot write " + nameOf(path) + ": " +
                  (!viaLink       ? notAFile(old.st_mode)
                   : kind.empty() ? "it is a link to what is not a regular file"
                                  : "it is a link to " + kind + ", not to a file"));
  }

  // A fresh name beside the target; O_EXCL never reuses someone else's file.
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = folder / ("." + nameOf(file) + ".tmp" + std::to_string(::getpid()) + "-" +
                     std::to_string(attempt));
    fd = openRetrying(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) throwWriteFailure(path, errno);
  }

  int error = writeAll(fd, bytes);
  if (error == 0 && hadOld) ignoreResult(::fchmod(fd, old.st_mode & 07777));
  if (error == 0 && io::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    throwWriteFailure(path, error);
  }

  int dirFd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ignoreResult(::fsync(dirFd));
    ::close(dirFd);
  }
}

void appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  bool created = false;
  // Non-blocking for the open alone: a named pipe without a reader fails at once.
  int fd = openRetrying(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK);
  if (fd < 0 && errno == ENOENT) {
    fd = openRetrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NONBLOCK, 0666);
    created = fd >= 0;
  }
  if (fd < 0 && errno == ENXIO)
    throw Failure("Cannot write " + nameOf(path) + ": " + notAFile(S_IFIFO));
  if (fd < 0) throwWriteFailure(path, errno);

  struct stat before {};
  int error = ::fstat(fd, &before) == 0 ? 0 : errno;
  // A pipe or socket could stall the program on a write; a device (such as /dev/null) cannot.
  if (error == 0 && (S_ISFIFO(before.st_mode) || S_ISSOCK(before.st_mode))) {
    ::close(fd);
    throw Failure("Cannot write " + nameOf(path) + ": " + notAFile(before.st_mode));
  }
  if (error == 0) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ignoreResult(::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK));
  }
  const bool regular = error == 0 && S_ISREG(before.st_mode);
  if (error == 0) error = writeAll(fd, bytes);
  if (error == 0 && regular && io::fsync(fd) != 0) error = errno;
  if (error != 0 && regular) ignoreResult(::ftruncate(fd, before.st_size));
  if (::close(fd) != 0 && error == 0 && errno != EINTR) {
    error = errno;
    if (regular) ignoreResult(::truncate(path.c_str(), before.st_size));
  }
  if (error != 0) {
    if (created) ::unlink(path.c_str());
    throwWriteFailure(path, error);
  }
}

}  // namespace tw
