#pragma once
// Typed arguments of the host's command line and scripts:
//   123      a 32-bit integer (a larger integer becomes a double)
//   1.5      a double
//   true     a boolean (also false)
//   "text"   a string; \" \\ \n \r \t and \0 are escapes inside the quotes
//   text     any other bare word is a string too
//   @file    the bytes of a file, as a byte array
//   >file    not an argument: the byte-array result of the call goes to this file

#include "com/variants/COleVariant.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HostArguments {
  std::vector<COleVariant> values;  // in natural order, first argument first
  std::optional<std::filesystem::path> output;
};

// False with the reason in error for an unreadable @file, an empty >, a second >, or a broken quote.
bool ParseHostArguments(const std::vector<std::string>& tokens, HostArguments& arguments, std::string& error);

// Splits a script line into tokens at blanks outside double quotes; quoted tokens keep their quotes.
// False with the reason in error for an unterminated quote.
bool SplitHostLine(std::string_view line, std::vector<std::string>& tokens, std::string& error);
