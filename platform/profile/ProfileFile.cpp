#include "profile/ProfileFile.h"

#include "afx/Codepage.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace profile {
namespace fs = std::filesystem;

namespace {

// The marker that opens a file in the UTF-8 form.
constexpr std::string_view kUtf8Marker = "\xEF\xBB\xBF";

// One line of the file in the file's own encoding without its line end, with what it means.
struct Line {
  enum Kind { Other, Section, Entry } kind = Other;
  std::string text;
  std::string name;   // section name or key, trimmed
  std::string value;  // entry value, trimmed, quotes kept
};

struct Document {
  std::vector<Line> lines;
  bool utf8 = false;  // the UTF-8 form, opened by kUtf8Marker; else Windows-1252

  // Text of the caller (UTF-8) as the file holds it, and back.
  std::string Stored(std::string_view text) const { return utf8 ? std::string(text) : Utf8ToCp1252(text); }
  std::string Shown(std::string_view text) const { return utf8 ? std::string(text) : Cp1252ToUtf8(text); }
};

struct CacheEntry {
  std::uintmax_t size = 0;
  fs::file_time_type mtime;
  std::shared_ptr<const Document> doc;
};

std::mutex g_mutex;
std::map<fs::path, CacheEntry> g_cache;
fs::path g_applicationProfile;

bool IsBlank(char c)
{
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
  while (!s.empty() && IsBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// Case folding for Windows-1252 bytes: ASCII letters, the accented Latin-1 capitals and the four
// capitals 1252 adds (Š Œ Ž Ÿ). In the UTF-8 form only ASCII letters fold: the other bytes are parts of
// characters.
unsigned char Fold(unsigned char c, bool utf8)
{
  if (c >= 'A' && c <= 'Z')
    return c + 32;
  if (utf8)
    return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
    return c + 32;
  switch (c) {
  case 0x8A:
    return 0x9A;
  case 0x8C:
    return 0x9C;
  case 0x8E:
    return 0x9E;
  case 0x9F:
    return 0xFF;
  default:
    return c;
  }
}

bool SameName(std::string_view a, std::string_view b, bool utf8)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(static_cast<unsigned char>(a[i]), utf8) != Fold(static_cast<unsigned char>(b[i]), utf8))
      return false;
  return true;
}

Line ParseLine(std::string text)
{
  Line line;
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '[') {
    auto close = t.find(']');
    line.kind = Line::Section;
    line.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? t.size() - 1 : close - 1)));
  } else if (!t.empty() && t.front() != ';') {
    line.kind = Line::Entry;
    auto eq = t.find('=');
    line.name = std::string(Trim(t.substr(0, eq)));
    if (eq != std::string_view::npos)
      line.value = std::string(Trim(t.substr(eq + 1)));
  }
  line.text = std::move(text);
  return line;
}

std::shared_ptr<const Document> Parse(const std::string& bytes)
{
  auto doc = std::make_shared<Document>();
  doc->utf8 = bytes.starts_with(kUtf8Marker);
  std::size_t pos = doc->utf8 ? kUtf8Marker.size() : 0;
  while (pos < bytes.size()) {
    auto nl = bytes.find('\n', pos);
    std::size_t end = nl == std::string::npos ? bytes.size() : nl;
    std::size_t stop = end;
    if (stop > pos && bytes[stop - 1] == '\r')
      --stop;
    doc->lines.push_back(ParseLine(bytes.substr(pos, stop - pos)));
    pos = end + 1;
  }
  return doc;
}

// The parsed file; an empty document when it does not exist, null when it exists but cannot be read
// (so that a write never replaces a file it could not read). Caller holds g_mutex.
std::shared_ptr<const Document> Load(const fs::path& file)
{
  std::error_code ec;
  auto size = fs::file_size(file, ec);
  if (ec) {
    g_cache.erase(file);
    return fs::exists(file, ec) ? nullptr : std::make_shared<Document>();
  }
  auto mtime = fs::last_write_time(file, ec);
  auto it = g_cache.find(file);
  if (!ec && it != g_cache.end() && it->second.size == size && it->second.mtime == mtime)
    return it->second.doc;
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto doc = Parse(bytes);
  if (!ec)
    g_cache[file] = CacheEntry{size, mtime, doc};
  return doc;
}

// Writes the lines with CR LF through a temporary file that replaces the target. Caller holds g_mutex.
bool Save(const fs::path& file, const Document& doc)
{
  g_cache.erase(file);
  std::error_code ec;
  fs::path target = file;
  if (fs::is_symlink(fs::symlink_status(file, ec))) {
    target = fs::weakly_canonical(file, ec);
    if (ec)
      return false;
  }
  std::string bytes(doc.utf8 ? kUtf8Marker : std::string_view());
  for (const auto& line : doc.lines) {
    bytes += line.text;
    bytes += "\r\n";
  }
  static std::mt19937_64 rng{std::random_device{}()};
  fs::path temp = target;
  temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(rng() & 0xFFFFFF);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
      return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0)
    ::chmod(temp.c_str(), st.st_mode & 07777);
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

// Index of the first section line with this name, or lines.size().
std::size_t FindSection(const Document& doc, std::string_view section)
{
  for (std::size_t i = 0; i < doc.lines.size(); ++i)
    if (doc.lines[i].kind == Line::Section && SameName(doc.lines[i].name, section, doc.utf8))
      return i;
  return doc.lines.size();
}

// One past the last line that belongs to the section starting at index start.
std::size_t SectionEnd(const Document& doc, std::size_t start)
{
  std::size_t i = start + 1;
  while (i < doc.lines.size() && doc.lines[i].kind != Line::Section)
    ++i;
  return i;
}

// A line break inside a name or value would end the line early and let the rest of the text pose as
// further entries or sections; each one is stored as a blank instead.
std::string OneLine(std::string text)
{
  for (char& c : text)
    if (c == '\r' || c == '\n')
      c = ' ';
  return text;
}

std::string Unquote(std::string_view value)
{
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// The value cut after `characters` characters: bytes in Windows-1252, whole UTF-8 sequences in the
// UTF-8 form.
void Cut(std::string& value, std::size_t characters, bool utf8)
{
  std::size_t at = 0;
  for (std::size_t counted = 0; at < value.size() && counted < characters; ++counted) {
    ++at;
    while (utf8 && at < value.size() && (static_cast<unsigned char>(value[at]) & 0xC0) == 0x80)
      ++at;
  }
  value.resize(at);
}

}  // namespace

std::optional<std::string> ReadString(const fs::path& file, std::string_view section, std::string_view key,
                                      std::size_t maxCharacters)
{
  std::lock_guard lock(g_mutex);
  auto doc = Load(file);
  if (!doc)
    return std::nullopt;
  const std::string sec = doc->Stored(section), k = doc->Stored(key);
  std::size_t start = FindSection(*doc, Trim(sec));
  if (start == doc->lines.size())
    return std::nullopt;
  std::size_t end = SectionEnd(*doc, start);
  for (std::size_t i = start + 1; i < end; ++i) {
    const Line& line = doc->lines[i];
    if (line.kind == Line::Entry && SameName(line.name, Trim(k), doc->utf8)) {
      std::string value = Unquote(line.value);
      Cut(value, maxCharacters, doc->utf8);
      return doc->Shown(value);
    }
  }
  return std::nullopt;
}

std::vector<std::string> ReadKeys(const fs::path& file, std::string_view section)
{
  std::lock_guard lock(g_mutex);
  auto doc = Load(file);
  std::vector<std::string> keys;
  if (!doc)
    return keys;
  std::size_t start = FindSection(*doc, Trim(doc->Stored(section)));
  if (start == doc->lines.size())
    return keys;
  std::size_t end = SectionEnd(*doc, start);
  for (std::size_t i = start + 1; i < end; ++i)
    if (doc->lines[i].kind == Line::Entry)
      keys.push_back(doc->Shown(doc->lines[i].name));
  return keys;
}

std::vector<std::string> ReadSections(const fs::path& file)
{
  std::lock_guard lock(g_mutex);
  auto doc = Load(file);
  std::vector<std::string> names;
  if (!doc)
    return names;
  for (const auto& line : doc->lines)
    if (line.kind == Line::Section)
      names.push_back(doc->Shown(line.name));
  return names;
}

bool IsStorableName(std::string_view section, std::string_view key)
{
  // The key as WriteString stores it: a line break becomes a blank, and blanks around it go.
  const std::string stored = OneLine(std::string(key));
  const std::string_view k = Trim(stored);
  return section.find(']') == std::string_view::npos && k.find('=') == std::string_view::npos && !k.starts_with('[') &&
         !k.starts_with(';');
}

bool WriteString(const fs::path& file, std::string_view section, std::string_view key,
                 std::optional<std::string_view> value)
{
  if (!IsStorableName(section, key))
    return false;
  std::lock_guard lock(g_mutex);
  auto loaded = Load(file);
  if (!loaded)
    return false;
  Document doc = *loaded;
  const std::string sec(Trim(OneLine(doc.Stored(section)))), k(Trim(OneLine(doc.Stored(key))));
  const std::string v = value ? OneLine(doc.Stored(*value)) : std::string();
  std::size_t start = FindSection(doc, sec);
  if (start == doc.lines.size()) {
    if (!value)
      return true;
    if (!doc.lines.empty() && !Trim(doc.lines.back().text).empty())
      doc.lines.push_back(ParseLine(""));
    doc.lines.push_back(ParseLine("[" + sec + "]"));
    doc.lines.push_back(ParseLine(k + "=" + v));
    return Save(file, doc);
  }
  std::size_t end = SectionEnd(doc, start);
  for (std::size_t i = start + 1; i < end; ++i) {
    Line& line = doc.lines[i];
    if (line.kind != Line::Entry || !SameName(line.name, k, doc.utf8))
      continue;
    if (value)
      line = ParseLine(line.name + "=" + v);
    else
      doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(i));
    return Save(file, doc);
  }
  if (!value)
    return true;
  std::size_t at = end;
  while (at > start + 1 && Trim(doc.lines[at - 1].text).empty())
    --at;
  doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(k + "=" + v));
  return Save(file, doc);
}

bool DeleteSection(const fs::path& file, std::string_view section)
{
  std::lock_guard lock(g_mutex);
  auto loaded = Load(file);
  if (!loaded)
    return false;
  Document doc = *loaded;
  const std::string sec(Trim(doc.Stored(section)));
  std::size_t start = FindSection(doc, sec);
  if (start == doc.lines.size())
    return true;
  std::size_t end = SectionEnd(doc, start);
  doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(start),
                  doc.lines.begin() + static_cast<std::ptrdiff_t>(end));
  return Save(file, doc);
}

int ParseInt(std::string_view text)
{
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      break;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  if (negative)
    value = 0u - value;
  return static_cast<int>(value);
}

bool CreateUtf8(const fs::path& file)
{
  std::lock_guard lock(g_mutex);
  Document doc;
  doc.utf8 = true;
  return Save(file, doc);
}

void SetApplicationProfile(const fs::path& file)
{
  std::lock_guard lock(g_mutex);
  g_applicationProfile = file;
}

fs::path ApplicationProfile()
{
  std::lock_guard lock(g_mutex);
  return g_applicationProfile;
}

}  // namespace profile
