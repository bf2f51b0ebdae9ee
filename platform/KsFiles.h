#pragma once

#include <string>

// Whole files in and out; failures raise KsFileException with their cause.
namespace KsFiles {
std::string ReadAll(const std::string& path);
// Writes beside the target and renames over it only when every byte is written, so a failed
// write never destroys the file that was there.
void WriteAllReplacing(const std::string& path, const std::string& bytes);
}
