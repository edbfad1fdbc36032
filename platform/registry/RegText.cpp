/*
 * Converts registry text to a RegTree and back. Reading goes through the text one logical line at
 * a time: the first line that is neither blank nor a comment must be the header, a bracketed line
 * selects the current key, and any other line sets a value on that key. The first line that breaks
 * these rules ends the parse with an exception, so no partial tree is returned. Writing walks the
 * tree recursively from the three roots and emits the same forms, with the backslash and quote
 * escapes the reader accepts.
 */
#include "registry/RegText.h"

#include "afx/TextUtil.h"
#include "registry/RegError.h"

#include <algorithm>
#include <boost/locale/encoding_utf.hpp>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";

class Parser {
public:
  Parser(std::string_view text, std::string_view source) : text_(text), source_(source) {}

  RegTree Run()
  {
    std::string line;
    bool headerSeen = false;
    // Text with nothing but blank lines and comments never reaches the header check and gives an
    // empty tree.
    while (NextLine(line)) {
      if (line.empty() || line.front() == ';')
        continue;
      if (!headerSeen) {
        if (line != kHeader)
          Fail("not a registry file");
        headerSeen = true;
      } else if (line.front() == '[') {
        OpenKey(line);
      } else {
        ReadValue(line);
      }
    }
    // RegTree can only be moved, and a member is not moved implicitly on return. The parser's tree
    // is spent afterwards, so Run works once per Parser.
    return std::move(tree_);
  }

private:
  [[noreturn]] void Fail(const std::string& what) const
  {
    throw RegistryError(ERROR_BADDB, std::string(source_) + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  // The next logical line without its end, joined with its continuation lines, blanks trimmed.
  bool NextLine(std::string& line)
  {
    line.clear();
    bool any = false;
    while (pos_ < text_.size()) {
      any = true;
      size_t end = text_.find('\n', pos_);
      if (end == std::string_view::npos)
        end = text_.size();
      std::string_view part = text_.substr(pos_, end - pos_);
      // After a last line without a line break this is one past the size; the loop test stops
      // before the position is used again.
      pos_ = end + 1;
      ++lineNumber_;
      if (!part.empty() && part.back() == '\r')
        part.remove_suffix(1);
      line += TextUtil::Trim(part, " \t");
      // Only lines with "=hex" in them are joined, so a backslash ending some other line stays in
      // it. `"Data"=hex:01,\` followed by `  02` becomes `"Data"=hex:01,02`. Since lineNumber_
      // counts physical lines, an error in a joined value names its last one.
      if (!line.empty() && line.back() == '\\' && line.find("=hex") != std::string::npos) {
        line.pop_back();
        continue;
      }
      return true;
    }
    // Reached at the end of the text. It is true when the text stopped right after a continuation
    // mark, so that what was gathered is still parsed.
    return any;
  }

  void OpenKey(std::string_view line)
  {
    // The minimum of three characters rejects "[]" and so guarantees that path.front() below has a
    // character to read.
    if (line.back() != ']' || line.size() < 3)
      Fail("malformed key line");
    const std::string_view path = line.substr(1, line.size() - 2);
    if (path.front() == '-')
      Fail("key deletion lines are not part of a registry file");
    // For `[HKCR\A\B]` the cut is at 4, giving the root "HKCR" and the path `A\B`. Without a
    // backslash the whole text is the root's name and the path is empty.
    const size_t cut = path.find('\\');
    const auto root = RootFromName(path.substr(0, cut));
    if (!root)
      Fail("unknown root key");
    // Create reports an overlong name as ERROR_INVALID_PARAMETER; it is thrown again as
    // ERROR_BADDB with source and line, like other parse errors.
    try {
      // The pointer stays valid while more keys are added, because nodes are held by unique_ptr
      // and do not move. A key listed twice is reopened, and its values are merged.
      key_ = &tree_.Create(*root, cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1));
    } catch (const RegistryError& e) {
      Fail(e.what());
    }
  }

  // A quoted string starting at text[pos]; pos ends after the closing quote.
  std::string QuotedString(std::string_view text, size_t& pos) const
  {
    if (pos >= text.size() || text[pos] != '"')
      Fail("expected '\"'");
    std::string out;
    for (++pos; pos < text.size(); ++pos) {
      char c = text[pos];
      if (c == '"') {
        ++pos;
        return out;
      }
      if (c == '\\') {
        if (++pos >= text.size())
          break;
        c = text[pos];
        // Just these two characters may be escaped, matching what Quoted writes: `a\\b` is read as
        // `a\b`.
        if (c != '\\' && c != '"')
          Fail("unknown escape in string");
      }
      out += c;
    }
    Fail("unterminated string");
  }

  std::vector<BYTE> HexBytes(std::string_view list) const
  {
    std::vector<BYTE> bytes;
    while (!list.empty()) {
      const size_t comma = list.find(',');
      const std::string item = TextUtil::Trim(list.substr(0, comma), " ");
      unsigned value = 0;
      const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value, 16);
      // from_chars stops at the first character that is no hex digit, so the end must be compared
      // as well. At most two digits means the value fits a byte: "ff" gives 255. An empty item
      // between commas fails, while a single trailing comma is accepted because the list is then
      // empty.
      if (item.empty() || item.size() > 2 || ec != std::errc{} || end != item.data() + item.size())
        Fail("malformed hex byte list");
      bytes.push_back(static_cast<BYTE>(value));
      if (comma == std::string_view::npos)
        break;
      list.remove_prefix(comma + 1);
    }
    return bytes;
  }

  RegValue TypedValue(std::string_view data) const
  {
    if (data.starts_with("\"")) {
      size_t pos = 0;
      std::string text = QuotedString(data, pos);
      if (pos != data.size())
        Fail("text after a string value");
      return RegValue::String(std::move(text));
    }
    if (data.starts_with("dword:")) {
      const std::string_view digits = data.substr(6);
      DWORD value = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
      if (digits.empty() || digits.size() > 8 || ec != std::errc{} || end != digits.data() + digits.size())
        Fail("malformed dword value");
      return RegValue::Dword(value);
    }
    DWORD type = REG_BINARY;
    std::string_view list;
    if (data.starts_with("hex:")) {
      list = data.substr(4);
    } else if (data.starts_with("hex(")) {
      const size_t close = data.find("):");
      if (close == std::string_view::npos)
        Fail("malformed hex value");
      // In "hex(2):41,00" the closing bracket is at 5, so the digits are the one character at 4
      // and the list starts at 7.
      const auto digits = data.substr(4, close - 4);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), type, 16);
      if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size())
        Fail("malformed hex value type");
      list = data.substr(close + 2);
    } else {
      Fail("unknown value form");
    }
    std::vector<BYTE> bytes = HexBytes(list);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
      return RegValue::Binary(std::move(bytes), type);
    if (bytes.size() % 2 != 0)
      Fail("odd byte count in a UTF-16 string");
    std::u16string wide;
    // The low byte comes first: 41,00 gives 0x0041, the letter A.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      wide += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    // The terminating zero belongs to the stored form and not to the text, so lists with and
    // without it give the same string.
    while (!wide.empty() && wide.back() == u'\0')
      wide.pop_back();
    return RegValue::String(boost::locale::conv::utf_to_utf<char>(wide), type);
  }

  void ReadValue(std::string_view line)
  {
    if (!key_)
      Fail("value outside a key");
    std::string name;
    size_t pos = 0;
    if (line.front() == '@')
      pos = 1;
    else
      name = QuotedString(line, pos);
    // No blank is allowed before the equals sign, nor after it, where TypedValue expects the value
    // form to start at once.
    if (pos >= line.size() || line[pos] != '=')
      Fail("expected '='");
    RegValue value = TypedValue(line.substr(pos + 1));
    // When a name occurs twice under a key, the later value wins.
    key_->SetValue(name, std::move(value));
  }

  // Both are views, so the caller's text and source must outlive the parser.
  std::string_view text_;
  std::string_view source_;
  size_t pos_ = 0;
  int lineNumber_ = 0;
  RegTree tree_;
  RegKeyNode* key_ = nullptr;
};

std::string Quoted(std::string_view text)
{
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"')
      out += '\\';
    out += c;
  }
  return out + '"';
}

std::string HexList(const std::vector<BYTE>& bytes)
{
  std::string out;
  // Room for a comma, two digits and the terminating zero.
  char item[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(item, sizeof item, i ? ",%02x" : "%02x", bytes[i]);
    out += item;
  }
  return out;
}

std::string ValueText(const RegValue& value)
{
  if (const auto* number = std::get_if<DWORD>(&value.data))
    return TextUtil::Format("dword:%08x", *number);
  // Declared out here because bytes may point to it until the return.
  std::vector<BYTE> utf16;
  const std::vector<BYTE>* bytes = std::get_if<std::vector<BYTE>>(&value.data);
  if (const auto* text = std::get_if<std::string>(&value.data)) {
    // The quoted form carries no type and is read back as REG_SZ, so REG_EXPAND_SZ text takes the
    // hex form even when it is plain: "A" becomes hex(2):41,00,00,00.
    if (value.type == REG_SZ && !HasControlCharacter(*text))
      return Quoted(*text);
    std::u16string wide = boost::locale::conv::utf_to_utf<char16_t>(*text);
    wide += u'\0';
    for (char16_t c : wide) {
      utf16.push_back(static_cast<BYTE>(c & 0xFF));
      utf16.push_back(static_cast<BYTE>(c >> 8));
    }
    bytes = &utf16;
  }
  return (value.type == REG_BINARY ? std::string("hex:") : TextUtil::Format("hex(%x):", value.type)) + HexList(*bytes);
}

void WriteKey(const RegKeyNode& node, const std::string& path, bool isRoot, std::string& out)
{
  // A root without values needs no line, since a new RegTree already has all three roots; any
  // other key would be lost if it were left out.
  if (!isRoot || !node.values.empty()) {
    out += "[" + path + "]\n";
    for (const auto& [folded, entry] : node.values)
      out += (entry.first.empty() ? std::string("@") : Quoted(entry.first)) + "=" + ValueText(entry.second) + "\n";
    out += "\n";
  }
  for (const auto& [folded, child] : node.subkeys)
    WriteKey(*child, path + "\\" + child->name, false, out);
}

}  // namespace

bool HasControlCharacter(std::string_view text)
{
  // The cast matters where char is signed: the bytes of non-ASCII UTF-8 characters would be
  // negative there and count as control characters.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

RegTree ParseRegText(std::string_view text, std::string_view source)
{
  // Editors that save UTF-8 with a byte-order mark put one before the header.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark))
    text.remove_prefix(kByteOrderMark.size());
  return Parser(text, source).Run();
}

std::string FormatRegText(const RegTree& tree)
{
  // Appended rather than concatenated: GCC 12 warns falsely (-Warray-bounds) on the inlined concatenation
  // once the string header comes from a precompiled header.
  std::string out(kHeader);
  out += "\n\n";
  // A tree without keys and values yields just the header and a blank line, which parses back to
  // an empty tree.
  for (HKEY root : {HKEY::ClassesRoot, HKEY::CurrentUser, HKEY::LocalMachine})
    WriteKey(tree.Root(root), std::string(RootName(root)), true, out);
  return out;
}
