#pragma once
// Reads the sources of a language resource library from its folder and checks them, so that a
// mistake stops the build with the file and line instead of shipping a library that fails at run time.
//
// Layout of the folder (every file name is a resource number):
//   strings.txt              one "number<TAB>text" line each; \n, \t and \\ stand for a line feed, a tab
//                            and a backslash; blank lines and lines starting with '#' are skipped
//   version.txt              required; one "Name<TAB>Value" line each; FileVersion "a.b.c.d" is required
//   dialogs/N.xrc, menus/N.xrc   XRC documents whose top-level object is named N
//   icons/N.png, bitmaps/N.png, images/N.png   whole PNG files, every chunk up to IEND
//   cursors/N.png            with its hot spot in cursors/hotspots.txt ("number<TAB>x<TAB>y")
//   accelerators/N.txt       one "key<TAB>command number" line each; the key as the toolkit reads it:
//                            Ctrl, Alt, Shift or RawCtrl joined by '+' or '-', then one character,
//                            F1 to F24, KP_0 to KP_9 or a key name (Enter, Esc, PgUp, KP_Add, ...)

#include "reslib/ResourceKind.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A source that cannot be compiled; the text starts with "file:line: " where a line is known.
class ResourceSourceError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct CompiledResource {
  ResourceKind kind;
  std::uint32_t number;
  std::vector<std::uint8_t> bytes;
};

// Every resource of the folder, ordered by kind and number.
std::vector<CompiledResource> CollectResources(const std::filesystem::path& folder);

// The texts of a string table in file order, escapes resolved. `origin` names the source in errors.
std::vector<std::pair<std::uint32_t, std::string>> ParseStringTable(std::string_view text, const std::string& origin);

// "Name<TAB>Value" lines in file order (version.txt).
std::vector<std::pair<std::string, std::string>> ParseNamedValues(std::string_view text, const std::string& origin);

// Accelerator lines rewritten in the library's form ("key<TAB>number", one per line), after checking them.
std::string ParseAccelerators(std::string_view text, const std::string& origin);

// Width and height of a PNG image; throws when the bytes are not a PNG or are cut before its IEND chunk.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::vector<std::uint8_t>& bytes, const std::string& origin);
