#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// Small text helpers that several layers need, kept once here.

// The first line of a text (up to its first line break), without a trailing CR.
std::string KsFirstLine(std::string_view text);
// The second line of a text, without a trailing CR; empty when the text has one line only. The
// string table's language and standard texts hold a code on the first line and a name on the
// second.
std::string KsSecondLine(std::string_view text);
// At most `characters` characters of a UTF-8 text, never splitting one.
std::string KsUtf8Prefix(std::string_view text, std::size_t characters);
// The pattern with its "%s", "%i", "%d" and "%1" placeholders filled in order and "%%" made '%';
// placeholders beyond the arguments stay as they are. The pattern is never used as a printf
// format, so a text from a file or the string table cannot read beyond its arguments.
std::string KsFillPlaceholders(std::string_view pattern, std::initializer_list<std::string> arguments);
