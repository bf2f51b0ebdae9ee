#pragma once

#include <string>

struct stat;

// Whole files in and out; failures raise KsFileException with their cause.
namespace KsFiles {
std::string ReadAll(const std::string& path);
// The first bytes of a file, at most limit: a file is judged by its start before it is read whole.
std::string ReadStart(const std::string& path, std::size_t limit);
// Writes beside the target and renames over it only when every byte is written, so a failed
// write never destroys the file that was there. A target the user may not write is refused
// (accessDenied) and kept.
void WriteAllReplacing(const std::string& path, const std::string& bytes);
// The temporary file that a save of the (resolved) path writes first: in the target's folder,
// under a short name of its own, so a target whose name is as long as the file system allows
// can still be saved.
std::string TemporaryFor(const std::string& path);
// Whether an existing file (its status given) may not be written by this user.
bool IsWriteProtected(const std::string& path, const struct stat& st);
}
