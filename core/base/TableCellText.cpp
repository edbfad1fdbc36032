/*
 * Makes cell values harmless to the table format around them: SYLK doubles or blanks the bytes
 * that carry structure, while tabbed and RTF text share one blanking step.
 */
#include "core/base/TableCellText.h"

#include "richtext/RtfWriter.h"

namespace table_cell_text {
constexpr char kSylkEscape = '\x1b';

// The text with every one of the characters as a blank.
std::string Blanked(std::string_view text, std::string_view characters)
{
  std::string blanked(text);
  for (char& c : blanked)
    if (characters.find(c) != std::string_view::npos)
      c = ' ';
  return blanked;
}
}  // namespace table_cell_text

std::string SylkCellText(std::string_view text)
{
  std::string safe;
  safe.reserve(text.size());
  for (const char c : text) {
    if (c == ';')
      safe += ";;";
    else if (c == '\r' || c == '\n' || c == table_cell_text::kSylkEscape)
      safe += ' ';
    else
      safe += c;
  }
  return safe;
}

std::string SylkCellRecord(int row, int column, std::string_view text)
{
  // Row 2, column 3 and the text a;b give C;Y2;X3;K"a;;b" and a line end.
  return "C;Y" + std::to_string(row) + ";X" + std::to_string(column) + ";K\"" + SylkCellText(text) + "\"\r\n";
}

std::string TabbedCellText(std::string_view text)
{
  return table_cell_text::Blanked(text, "\t\r\n");
}

std::string RtfCellText(std::string_view text)
{
  std::string rtf;
  // Blanked before escaping, so the RTF writer receives no line breaks to translate.
  richtext::AppendRtfText(rtf, table_cell_text::Blanked(text, "\r\n"));
  return rtf;
}
