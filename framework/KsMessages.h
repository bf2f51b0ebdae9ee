#pragma once

#include <exception>
#include <string>

// The framework's messages to the user: from the string table, through the message sink.
int ShowMessageId(int stringId, unsigned type);
// Formats a string-table text with one "%s" or "%i" argument, at most 256 characters.
std::string FormatMessageId(int stringId, const std::string& argument);
// The error message of a caught exception, by its kind and cause; a user exception shows
// nothing.
void ReportException(const std::exception& e);
// The report of a failed open or save: the exception's own message, or the default text when
// the exception says nothing more specific.
void ReportSaveLoadException(const std::exception& e, int defaultId);
