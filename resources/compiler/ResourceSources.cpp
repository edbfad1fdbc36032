/*
 * Reads a folder of resource sources and turns it into one list of checked, numbered byte blocks.
 * CollectResources drives the work: it takes the string table, then the version record, then one
 * subfolder per remaining kind, and sorts the result by kind and number. The text formats share a
 * line reader that skips blanks and comments and keeps real line numbers for messages. Each
 * problem found is thrown as a ResourceSourceError that names the file, and the line where there
 * is one, so the first error ends the run and no partial list is returned.
 */
#include "resources/compiler/ResourceSources.h"

#include "resources/compiler/VersionRecord.h"

#include <algorithm>
#include <array>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/locale/utf.hpp>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <pugixml.hpp>

namespace {

// Upper limit for resource numbers and for the command numbers in accelerator tables. Zero is
// refused separately in both places.
constexpr std::uint32_t kMaxResourceNumber = 65535;

[[noreturn]] void Fail(const std::string& origin, std::size_t line, const std::string& what)
{
  throw ResourceSourceError(origin + (line ? ":" + std::to_string(line) : std::string()) + ": " + what);
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
  // Binary mode keeps the bytes as they are on disk. A text-mode read on Windows would turn CR LF
  // into LF and so damage a PNG, whose very signature contains that pair.
  std::ifstream in(path, std::ios::binary);
  if (!in)
    Fail(path.string(), 0, "cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path)
{
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  return {bytes.begin(), bytes.end()};
}

// The whole text has to be decimal digits that fit 32 bits: "12a", " 12", "+12", "-1" and an empty
// text all give no value. Leading zeros are accepted, so "007" reads as 7.
std::optional<std::uint32_t> ParseNumber(std::string_view text)
{
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::uint32_t ParseResourceNumber(std::string_view text, const std::string& origin, std::size_t line)
{
  const auto number = ParseNumber(text);
  if (!number || *number == 0 || *number > kMaxResourceNumber)
    Fail(origin, line, "'" + std::string(text) + "' is not a resource number (1 to 65535)");
  return *number;
}

// The key names of the toolkit's accelerator reader (each checked against it) that a source may use
// besides single characters, F1 to F24 and KP_0 to KP_9; compared without regard to case.
constexpr std::array<std::string_view, 66> kAcceleratorKeyNames{
    "DEL",        "DELETE",    "BACK",         "BACKSPACE",     "INS",          "INSERT",
    "ENTER",      "RETURN",    "PGUP",         "PGDN",          "PAGEUP",       "PAGEDOWN",
    "LEFT",       "RIGHT",     "UP",           "DOWN",          "HOME",         "END",
    "SPACE",      "TAB",       "ESC",          "ESCAPE",        "CANCEL",       "CLEAR",
    "MENU",       "PAUSE",     "CAPITAL",      "SELECT",        "PRINT",        "EXECUTE",
    "SNAPSHOT",   "HELP",      "ADD",          "SEPARATOR",     "SUBTRACT",     "DECIMAL",
    "DIVIDE",     "NUM_LOCK",  "SCROLL_LOCK",  "KP_SPACE",      "KP_TAB",       "KP_ENTER",
    "KP_HOME",    "KP_LEFT",   "KP_UP",        "KP_RIGHT",      "KP_DOWN",      "KP_PRIOR",
    "KP_PAGEUP",  "KP_NEXT",   "KP_PAGEDOWN",  "KP_END",        "KP_BEGIN",     "KP_INSERT",
    "KP_DELETE",  "KP_EQUAL",  "KP_MULTIPLY",  "KP_ADD",        "KP_SEPARATOR", "KP_SUBTRACT",
    "KP_DECIMAL", "KP_DIVIDE", "WINDOWS_LEFT", "WINDOWS_RIGHT", "WINDOWS_MENU", "COMMAND"};

constexpr std::array<std::string_view, 4> kAcceleratorModifiers{"CTRL", "ALT", "SHIFT", "RAWCTRL"};

// Needs a key that is not empty, because it looks at the first character; AcceleratorKeyProblem
// makes sure of that.
bool IsKnownKey(std::string_view key)
{
  // A single printable character is a key by itself. The cast matters because isgraph is undefined
  // for a negative char, which a non-ASCII byte can be.
  if (key.size() == 1)
    return std::isgraph(static_cast<unsigned char>(key.front())) != 0;
  // Up to three characters lets F1 to F99 in, and the range test cuts that to F24. The check for
  // '0' refuses "F05", which ParseNumber would read as 5. One-character keys have already
  // returned, so key[1] exists.
  if ((key.front() == 'F' || key.front() == 'f') && key.size() <= 3) {
    const auto number = ParseNumber(key.substr(1));
    if (number && *number >= 1 && *number <= 24 && key[1] != '0')
      return true;
  }
  // The keypad's digits: KP_0 to KP_9.
  if (key.size() == 4 && boost::algorithm::iequals(key.substr(0, 3), "KP_") &&
      std::isdigit(static_cast<unsigned char>(key[3])))
    return true;
  return std::any_of(kAcceleratorKeyNames.begin(), kAcceleratorKeyNames.end(),
                     [&](std::string_view name) { return boost::algorithm::iequals(key, name); });
}

// Empty when the toolkit reads the key as an accelerator: modifiers joined by '+' or '-', then the
// key ("Ctrl+Shift+L", "Alt-F4", "Ctrl++"); else what is wrong with it.
std::string AcceleratorKeyProblem(std::string_view text)
{
  std::string_view rest = text;
  // Each round strips one modifier with its separator. For "Ctrl++" the first cut is at 4, "Ctrl"
  // is accepted and "+" remains; there the cut is at 0, so the loop ends with "+" as the key. The
  // key names that hold an underscore contain neither separator and are never split.
  for (;;) {
    const std::size_t cut = rest.find_first_of("+-");
    // A separator as the last character, or one right after another, is the key itself.
    if (cut == std::string_view::npos || cut == 0 || cut + 1 == rest.size())
      break;
    const std::string_view modifier = rest.substr(0, cut);
    if (std::none_of(kAcceleratorModifiers.begin(), kAcceleratorModifiers.end(),
                     [&](std::string_view name) { return boost::algorithm::iequals(modifier, name); }))
      return "unknown modifier '" + std::string(modifier) + "' in '" + std::string(text) +
             "' (Ctrl, Alt, Shift or RawCtrl)";
    rest.remove_prefix(cut + 1);
  }
  // The loop always leaves at least one character, so `rest` is empty only when the whole text
  // was. That test has to come first, as IsKnownKey reads the first character.
  if (rest.empty() || !IsKnownKey(rest))
    return "unknown key name '" + std::string(rest) + "' in '" + std::string(text) + "'";
  return {};
}

bool IsValidUtf8(std::string_view text)
{
  using Utf8 = boost::locale::utf::utf_traits<char>;
  const char* const end = text.data() + text.size();
  // decode() moves `at` past the character it read, which is what advances the loop. A sequence
  // cut off by the end of the text comes back as incomplete and is refused like an illegal one; an
  // empty text is valid.
  for (const char* at = text.data(); at != end;) {
    const boost::locale::utf::code_point c = Utf8::decode(at, end);
    if (c == boost::locale::utf::illegal || c == boost::locale::utf::incomplete)
      return false;
  }
  return true;
}

// Calls `handle(line, number)` for every line that is neither blank nor a comment, with CR LF accepted.
template <typename Handle>
void ForEachLine(std::string_view text, Handle handle)
{
  std::size_t start = 0;
  std::size_t number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(start, end - start);
    // When the last line has no newline, `end` is the text's size and `start` goes one past it,
    // which ends the loop.
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    // Only a '#' in the first column starts a comment; further along it is part of the data. A
    // line of spaces is not blank and goes to the handler.
    if (line.empty() || line.front() == '#')
      continue;
    handle(line, number);
  }
}

// Lets a one-line entry hold line breaks and tabs. Other bytes are copied as they are, which suits
// UTF-8 because no byte of a multi-byte character equals a backslash.
std::string Unescape(std::string_view text, const std::string& origin, std::size_t line)
{
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
      continue;
    }
    // Steps onto the escaped character, so the loop's own increment then passes it. With "\\n"
    // written as two backslashes and an n, the second backslash is consumed here and the n stays a
    // plain letter.
    if (++i == text.size())
      Fail(origin, line, "a backslash ends the text");
    switch (text[i]) {
    case 'n':
      result += '\n';
      break;
    case 'r':
      result += '\r';
      break;
    case 't':
      result += '\t';
      break;
    case '\\':
      result += '\\';
      break;
    default:
      Fail(origin, line, std::string("unknown escape \\") + text[i]);
    }
  }
  return result;
}

// The file's number has to reappear as the name of an <object> directly below <resource>; nested
// objects do not count. The comparison is with the plain decimal form, so both "101.xrc" and
// "0101.xrc" need an object named "101".
void CheckXrc(const std::vector<std::uint8_t>& bytes, std::uint32_t number, const std::string& origin)
{
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
  if (!parsed)
    Fail(origin, 0, std::string("not well-formed XML: ") + parsed.description());
  const pugi::xml_node root = document.child("resource");
  if (!root)
    Fail(origin, 0, "the document element is not <resource>");
  const std::string name = std::to_string(number);
  for (const pugi::xml_node object : root.children("object"))
    if (name == object.attribute("name").value())
      return;
  Fail(origin, 0, "no top-level object is named " + name);
}

struct Folder {
  const char* name;
  ResourceKind kind;
  const char* extension;
};

// One row per subfolder, giving the kind its files become and the only extension allowed there,
// dot included. The row order decides which folder's error shows first but not the final order,
// which comes from the sort in CollectResources.
constexpr std::array<Folder, 7> kFolders{{
    {"dialogs", ResourceKind::Dialog, ".xrc"},
    {"menus", ResourceKind::Menu, ".xrc"},
    {"icons", ResourceKind::Icon, ".png"},
    {"cursors", ResourceKind::Cursor, ".png"},
    {"bitmaps", ResourceKind::Bitmap, ".png"},
    {"images", ResourceKind::Image, ".png"},
    {"accelerators", ResourceKind::Accelerators, ".txt"},
}};

constexpr char kHotSpotFile[] = "hotspots.txt";

using HotSpots = std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>;

// A missing file gives an empty map, which is fine for a folder without cursors; with cursors,
// CollectFolder then reports the first one it meets as having no hot spot.
HotSpots ReadHotSpots(const std::filesystem::path& path)
{
  HotSpots spots;
  if (!std::filesystem::exists(path))
    return spots;
  const std::string origin = path.string();
  ForEachLine(ReadText(path), [&](std::string_view line, std::size_t lineNumber) {
    const std::size_t tab1 = line.find('\t');
    // Passes "not found" on from the first search, so one test below covers both a missing first
    // tab and a missing second one. A third tab ends up in the y text and fails as a number.
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos)
      Fail(origin, lineNumber, "expected number<TAB>x<TAB>y");
    const std::uint32_t number = ParseResourceNumber(line.substr(0, tab1), origin, lineNumber);
    const auto x = ParseNumber(line.substr(tab1 + 1, tab2 - tab1 - 1));
    const auto y = ParseNumber(line.substr(tab2 + 1));
    if (!x || !y)
      Fail(origin, lineNumber, "the hot spot is not two whole numbers");
    if (!spots.emplace(number, std::make_pair(*x, *y)).second)
      Fail(origin, lineNumber, "cursor " + std::to_string(number) + " has a second hot spot");
  });
  return spots;
}

// Different file names can give the same number: "7.png" and "007.png" both read as 7. This check
// keeps each pair of kind and number unique, which the sorted table needs; the same number under
// another kind is allowed.
void AddResource(std::vector<CompiledResource>& resources, ResourceKind kind, std::uint32_t number,
                 std::vector<std::uint8_t> bytes, const std::string& origin)
{
  const bool taken = std::any_of(resources.begin(), resources.end(),
                                 [&](const CompiledResource& r) { return r.kind == kind && r.number == number; });
  if (taken)
    Fail(origin, 0, std::string(ResourceKindName(kind)) + " " + std::to_string(number) + " is defined twice");
  resources.push_back({kind, number, std::move(bytes)});
}

// A subfolder that does not exist simply adds nothing. In one that does, each entry must be a
// valid source or the run fails, so a stray file or a nested folder cannot go unnoticed.
void CollectFolder(const std::filesystem::path& root, const Folder& folder, std::vector<CompiledResource>& resources)
{
  const std::filesystem::path path = root / folder.name;
  if (!std::filesystem::is_directory(path))
    return;
  const bool cursors = folder.kind == ResourceKind::Cursor;
  // Works as a checklist: each cursor takes its entry out, and whatever is left after the loop
  // belongs to no image.
  HotSpots hotSpots = cursors ? ReadHotSpots(path / kHotSpotFile) : HotSpots{};

  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    const std::string origin = entry.path().string();
    // Only the cursors folder may hold this file; elsewhere a file of that name is refused.
    if (cursors && entry.path().filename() == kHotSpotFile)
      continue;
    if (!entry.is_regular_file() || entry.path().extension() != folder.extension)
      Fail(origin, 0, std::string("only ") + folder.extension + " files named by resource number belong here");
    const std::uint32_t number = ParseResourceNumber(entry.path().stem().string(), origin, 0);
    std::vector<std::uint8_t> bytes = ReadFile(entry.path());

    switch (folder.kind) {
    case ResourceKind::Dialog:
    case ResourceKind::Menu:
      CheckXrc(bytes, number, origin);
      break;
    case ResourceKind::Accelerators: {
      // The resource stores the normalised text that the parser returns, not the file's own bytes.
      const std::string text = ParseAccelerators(std::string(bytes.begin(), bytes.end()), origin);
      bytes.assign(text.begin(), text.end());
      break;
    }
    case ResourceKind::Cursor: {
      // The size is read while the PNG signature is still at byte 0; the header put in front
      // further down would make PngSize refuse the bytes.
      const auto [width, height] = PngSize(bytes, origin);
      const auto spot = hotSpots.find(number);
      if (spot == hotSpots.end())
        Fail(origin, 0, "cursor " + std::to_string(number) + " has no hot spot in " + kHotSpotFile);
      const auto [x, y] = spot->second;
      // Coordinates count from 0, so in a 32 by 32 image 31 is the last valid value and 32 is
      // already outside.
      if (x >= width || y >= height)
        Fail(origin, 0, "the hot spot lies outside the image");
      hotSpots.erase(spot);
      // Two bytes each for x and y, low byte first: x = 300 is 0x012C and is stored as 2C 01. A
      // reader of a cursor has to take this header off before it reaches the PNG data.
      const std::array<std::uint8_t, kCursorHeaderSize> header{
          static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x >> 8), static_cast<std::uint8_t>(y),
          static_cast<std::uint8_t>(y >> 8)};
      bytes.insert(bytes.begin(), header.begin(), header.end());
      break;
    }
    default:
      // Only the checks are wanted for the other image kinds; the returned size is dropped and the
      // bytes are stored unchanged.
      PngSize(bytes, origin);
      break;
    }
    AddResource(resources, folder.kind, number, std::move(bytes), origin);
  }
  // The map is ordered, so the lowest unused number is the one named.
  if (!hotSpots.empty())
    Fail((path / kHotSpotFile).string(), 0,
         "hot spot given for cursor " + std::to_string(hotSpots.begin()->first) + ", which has no image");
}

}  // namespace

// Entries come back in file order, each number once. The strings are copies, so `text` need not
// outlive the call.
std::vector<std::pair<std::uint32_t, std::string>> ParseStringTable(std::string_view text, const std::string& origin)
{
  std::vector<std::pair<std::uint32_t, std::string>> strings;
  // Maps each number to the line that first defined it, for the message about a second definition.
  std::map<std::uint32_t, std::size_t> seen;
  ForEachLine(text, [&](std::string_view line, std::size_t lineNumber) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
      Fail(origin, lineNumber, "expected number<TAB>text");
    const std::uint32_t number = ParseResourceNumber(line.substr(0, tab), origin, lineNumber);
    // Everything after the first tab is the text, further tabs included, and it may be empty.
    const std::string_view raw = line.substr(tab + 1);
    if (!IsValidUtf8(raw))
      Fail(origin, lineNumber, "the text is not UTF-8");
    if (const auto [where, fresh] = seen.emplace(number, lineNumber); !fresh)
      Fail(origin, lineNumber,
           "string " + std::to_string(number) + " is already defined on line " + std::to_string(where->second));
    strings.emplace_back(number, Unescape(raw, origin, lineNumber));
  });
  return strings;
}

// Unlike the string table, values are taken literally, so a backslash stays a backslash. Repeated
// names are not merged: every pair is passed on in file order. A name must not be empty, but a
// value may be.
std::vector<std::pair<std::string, std::string>> ParseNamedValues(std::string_view text, const std::string& origin)
{
  std::vector<std::pair<std::string, std::string>> values;
  ForEachLine(text, [&](std::string_view line, std::size_t lineNumber) {
    const std::size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string_view::npos)
      Fail(origin, lineNumber, "expected Name<TAB>Value");
    if (!IsValidUtf8(line))
      Fail(origin, lineNumber, "the line is not UTF-8");
    values.emplace_back(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  });
  return values;
}

// Returns one "key<TAB>command" line per entry, each ended by LF, with comments and blank lines
// gone. The key keeps its spelling while the number is rewritten in plain decimal, so a command
// given as "007" comes out as "7".
std::string ParseAccelerators(std::string_view text, const std::string& origin)
{
  std::string result;
  ForEachLine(text, [&](std::string_view line, std::size_t lineNumber) {
    const std::size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string_view::npos)
      Fail(origin, lineNumber, "expected key<TAB>command");
    const std::string_view key = line.substr(0, tab);
    const auto command = ParseNumber(line.substr(tab + 1));
    if (!command || *command == 0 || *command > kMaxResourceNumber)
      Fail(origin, lineNumber, "the command is not a number from 1 to 65535");
    // Checked ahead of the key itself so that "Ctrl + S" gets a message about the blank instead of
    // one about an unknown modifier. The space bar is written SPACE.
    if (key.find_first_of(" \t") != std::string_view::npos)
      Fail(origin, lineNumber, "the key holds a blank");
    if (const std::string problem = AcceleratorKeyProblem(key); !problem.empty())
      Fail(origin, lineNumber, problem);
    result.append(key).append("\t").append(std::to_string(*command)).append("\n");
  });
  return result;
}

std::pair<std::uint32_t, std::uint32_t> PngSize(const std::vector<std::uint8_t>& bytes, const std::string& origin)
{
  static constexpr std::array<std::uint8_t, 16> head{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // 24 bytes are the 8-byte signature, the first chunk's 4-byte length and 4-byte type, and the
  // 4-byte width and height, so the reads at 16 and 20 stay in range. The fixed head also requires
  // that first chunk to be an IHDR of 13 bytes.
  if (bytes.size() < 24 || !std::equal(head.begin(), head.end(), bytes.begin()))
    Fail(origin, 0, "not a PNG image");
  // PNG stores its numbers high byte first. Each byte is widened to 32 unsigned bits before the
  // shift, since shifting a promoted int by 24 could run into its sign bit.
  const auto big = [&](std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
  };
  const std::uint32_t width = big(16);
  const std::uint32_t height = big(20);
  if (width == 0 || height == 0)
    Fail(origin, 0, "the PNG image is empty");
  // Every chunk (length, type, data, check value) must lie within the file up to the closing IEND;
  // a cut file would fail only when the image is first drawn.
  constexpr std::size_t kSignatureSize = 8;
  // The bytes a chunk takes besides its data: 4 for the length, 4 for the type and 4 for the check
  // value.
  constexpr std::size_t kChunkFrame = 12;
  std::size_t at = kSignatureSize;
  for (;;) {
    // `at` never passes the file's size, because each chunk end is tested before it is taken over,
    // so the subtraction cannot wrap. Twelve bytes left also cover the length and type read below.
    if (bytes.size() - at < kChunkFrame)
      Fail(origin, 0,
           "the PNG image is cut short: it ends at byte " + std::to_string(bytes.size()) + " before its IEND chunk");
    // 64-bit sum: a length up to 2^32 - 1 plus the frame cannot wrap.
    const std::uint64_t chunkEnd = std::uint64_t{at} + kChunkFrame + big(at);
    if (chunkEnd > bytes.size())
      Fail(origin, 0,
           "the PNG image is cut short: the chunk at byte " + std::to_string(at) + " needs " +
               std::to_string(chunkEnd) + " bytes but the file has " + std::to_string(bytes.size()));
    const bool last = std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), "IEND");
    at = static_cast<std::size_t>(chunkEnd);
    // Bytes after IEND are not looked at, and the check values are stepped over without being
    // computed.
    if (last)
      break;
  }
  return {width, height};
}

std::vector<CompiledResource> CollectResources(const std::filesystem::path& folder)
{
  if (!std::filesystem::is_directory(folder))
    Fail(folder.string(), 0, "is not a folder");
  std::vector<CompiledResource> resources;

  const std::filesystem::path strings = folder / "strings.txt";
  if (std::filesystem::exists(strings)) {
    // ParseStringTable returns its own copies, so the temporary text from ReadText may go before
    // the loop body runs. The bytes are stored without a terminating zero.
    for (auto& [number, text] : ParseStringTable(ReadText(strings), strings.string()))
      resources.push_back({ResourceKind::String, number, std::vector<std::uint8_t>(text.begin(), text.end())});
  }

  // A library without its version record would ship with no version for an installer or a user to see.
  const std::filesystem::path version = folder / "version.txt";
  if (!std::filesystem::exists(version))
    Fail(version.string(), 0, "is missing; it gives the library's version record (FileVersion<TAB>a.b.c.d)");
  // A std::invalid_argument raised while the record is built does not know the file, so it is
  // rethrown as a source error that names version.txt.
  try {
    resources.push_back({ResourceKind::Version, kVersionResourceNumber,
                         BuildVersionRecord(ParseNamedValues(ReadText(version), version.string()))});
  } catch (const std::invalid_argument& error) {
    Fail(version.string(), 0, error.what());
  }

  for (const Folder& kind : kFolders)
    CollectFolder(folder, kind, resources);

  // Directory listings come in no fixed order, so the sort makes the result the same on every run
  // and gives WriteLibrarySource the order it requires. Pairs of kind and number are unique by
  // now, which leaves no ties to settle.
  std::sort(resources.begin(), resources.end(), [](const CompiledResource& a, const CompiledResource& b) {
    return std::make_pair(a.kind, a.number) < std::make_pair(b.kind, b.number);
  });
  return resources;
}
