#pragma once
// The registry's file form: UTF-8 text in the layout of registry export files.
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CLASSES_ROOT\Some.Class.1\CLSID]
//   @="{…}"
//   "Count"=dword:0000000a
//   "Data"=hex:01,ff,20
//
// Every key is written, also one without values, so empty keys survive. Text holding a control
// character is written as hex(1) (UTF-16LE with its terminating zero); other types as hex(N).
// Lines starting with ';' are comments; a hex list continues on the next line after a trailing '\'.

#include "registry/RegTree.h"

#include <string>
#include <string_view>

// The tree a file's text describes. Throws RegistryError(ERROR_BADDB) naming source and the line at
// the first line it cannot read. Empty text is an empty registry; a UTF-8 byte-order mark is skipped.
RegTree ParseRegText(std::string_view text, std::string_view source);

// The text of the whole tree; keys and values in ascending order of name.
std::string FormatRegText(const RegTree& tree);

// True when text holds a control character. Text values with one are written as hex lists; a key or
// value name with one cannot be written at all, as a line break in it would split its line.
bool HasControlCharacter(std::string_view text);
