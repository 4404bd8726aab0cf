#pragma once
// The program's files in the current directory: lookup without regard to letter case, whole
// reads, atomic rewrites and appends that leave a file as it was when they fail.
// Every failure is a Failure naming the file by its own name (without its folder).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// The entry of dir whose name equals name without regard to ASCII letter case, or dir / name as
// spelled when there is none, so that a new file gets the spelling given. Among several, a
// regular file wins over anything else (a folder, a pipe), then the exact spelling, then the
// first in byte order. Throws Failure for a name that is empty,
// "." or "..", or holds a '/' or a NUL byte: every file name of the program is a plain name.
std::filesystem::path findFile(std::string_view name, const std::filesystem::path& dir);

// The file the program means by a name: the match in the current directory; when there is
// none, the first regular file matching it in the delivered-file folders (delivered_files.h);
// when there is none either, ./name as spelled. The files the program writes (CALCALC.LOG,
// Loss.Dta, LPT1.PRN) are looked up in the current directory only, so that a write never
// lands among the delivered files.
std::filesystem::path findFile(std::string_view name);

// The whole content of a regular file. Never blocks: a named pipe, a device or a folder is
// refused. Throws Failure "File not found: NAME" or "Cannot read NAME: reason" (for example
// "Cannot read Dietall.Doc: it is a named pipe, not a file").
std::string readWholeFile(const std::filesystem::path& path);

// Opens a regular file for reading with the refusals and failures of readWholeFile; returns
// the descriptor, which the caller closes, and the file's size as it stands.
int openRegularFile(const std::filesystem::path& path, size_t& size);

// What tells one state of a file from another without reading it: the file itself (device and
// inode), its size and its modification time. Two stamps are equal when nothing has replaced
// or changed the file in between; every missing file has the same stamp.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a name leads to (through links). A name that cannot be looked at
// counts as missing.
FileStamp fileStamp(const std::filesystem::path& path);

// Replaces the file with bytes: writes a temporary file in the same folder, flushes it to the
// disk and renames it over the target, keeping the target's mode, then flushes the folder
// (best effort: the replacement has happened by then). A symbolic link is written through:
// the file it leads to (created when missing) is replaced in that file's folder and the link
// stays. A name or link that leads to a folder, a device or anything else that is not a
// regular file is refused before anything is written. On failure the temporary file is
// removed, the old file is untouched and a Failure naming `path` is thrown: "Disk full
// writing NAME" or "Cannot write NAME: reason" (for example "Cannot write Loss.Dta: it is a
// link to a device, not to a file").
void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Appends bytes to the file, creating it when missing. When the write fails part-way the file
// is cut back to its old length (or removed when this call created it) and a Failure is
// thrown: "Disk full writing NAME" or "Cannot write NAME: reason". A named pipe or socket is
// refused without waiting for a reader.
void appendToFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tw
