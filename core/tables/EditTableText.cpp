/*
 * Parses table text into an EditTableMap and reads text files as UTF-8. ReadEditTableLines goes
 * through the lines once, keeping a pointer to the table that the last "[" line opened; entries go
 * there until the next such line. ReadTextFileUtf8 judges the encoding by the bytes: content that
 * fails IsUtf8 is converted from Windows-1252.
 */
#include "core/tables/EditTableText.h"

#include "afx/Codepage.h"
#include "afx/TextUtil.h"
#include "core/tables/kEditTable.h"

#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view kBlanks = " ";

bool IsUtf8(std::string_view text)
{
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The top bits of the first byte give the number of bytes that follow: 0xC3 >> 5 is 6, so one.
    // A lone 0xE9 asks for two, and a blank after it fails the test of the top two bits, so the
    // text is not UTF-8.
    int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (follow < 0 || i + static_cast<std::size_t>(follow) >= text.size())
      return false;
    for (int k = 1; k <= follow; ++k)
      if ((static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) >> 6) != 0x2)
        return false;
    i += static_cast<std::size_t>(follow) + 1;
  }
  return true;
}

}  // namespace

void ReadEditTableLines(const std::vector<std::string>& lines, EditTableComments comments, EditTableMap& tables)
{
  kEditTable* current = nullptr;
  for (const std::string& raw : lines) {
    std::string_view line = raw;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      std::string name = TextUtil::TrimRight(TextUtil::TrimLeft(line.substr(1), kBlanks), " ]");
      current = nullptr;
      if (name.empty())
        continue;
      auto found = tables.find(name);
      if (found == tables.end())
        found = tables.emplace(name, std::make_shared<kEditTable>(name)).first;
      // The map's shared pointer keeps the table alive, so this plain pointer stays valid as
      // further tables are added.
      current = found->second.get();
      continue;
    }
    // Only blanks are trimmed: a leading TAB stands for an empty code.
    std::string entry = TextUtil::Trim(line, kBlanks);
    if (entry.empty() || !current)
      continue;
    if (comments == EditTableComments::Semicolon && entry.front() == ';')
      continue;
    std::size_t tab = entry.find('\t');
    if (tab == std::string::npos) {
      current->AddEntry({}, entry, {});
      continue;
    }
    std::string code = entry.substr(0, tab);
    std::size_t secondTab = entry.find('\t', tab + 1);
    // With code "10", text "Paved" and modifier "A" the TABs are at 2 and 8, so the text is the 8
    // - 2 - 1 = 5 characters from 3.
    std::string text = entry.substr(tab + 1, secondTab == std::string::npos ? std::string::npos : secondTab - tab - 1);
    std::string modifier;
    if (secondTab != std::string::npos) {
      std::size_t thirdTab = entry.find('\t', secondTab + 1);
      modifier =
          entry.substr(secondTab + 1, thirdTab == std::string::npos ? std::string::npos : thirdTab - secondTab - 1);
    }
    current->AddEntry(std::move(code), std::move(text), std::move(modifier));
  }
}

bool ReadTextFileUtf8(const std::string& path, std::string& text)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
    bytes.erase(0, 3);
  text = IsUtf8(bytes) ? std::move(bytes) : Cp1252ToUtf8(bytes);
  return true;
}
