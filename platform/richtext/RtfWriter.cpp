#include "richtext/RtfWriter.h"

#include "gdi/text/TextMeasurer.h"
#include "richtext/RtfText.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace richtext {

namespace rtf_writer {

// The Unicode code point of the UTF-8 sequence at text[i], advancing i past it; a malformed sequence
// is U+FFFD for its first byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i)
{
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  const int length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
  if (lead >= 0x80 && length == 1) {
    ++i;
    return 0xFFFD;
  }
  if (i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return code;
}

// \uN takes a signed 16-bit number; "?" is the fallback a reader without Unicode shows.
void AppendUnicodeUnit(std::string& out, std::uint16_t unit)
{
  out += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
}

// The words of a paragraph's format, starting from the plain paragraph; a list gets its definition
// group in the older form that every reader understands, after the words so that no blank follows it.
std::string ParagraphWords(const ParagraphFormat& paragraph)
{
  std::string words = "\\pard";
  switch (paragraph.alignment) {
  case ParagraphAlignment::Left:
    break;
  case ParagraphAlignment::Centre:
    words += "\\qc";
    break;
  case ParagraphAlignment::Right:
    words += "\\qr";
    break;
  case ParagraphAlignment::Justified:
    words += "\\qj";
    break;
  }
  if (paragraph.leftIndent != 0)
    words += "\\li" + std::to_string(paragraph.leftIndent);
  if (paragraph.firstLineIndent != 0)
    words += "\\fi" + std::to_string(paragraph.firstLineIndent);
  if (paragraph.rightIndent != 0)
    words += "\\ri" + std::to_string(paragraph.rightIndent);
  if (paragraph.spaceBefore != 0)
    words += "\\sb" + std::to_string(paragraph.spaceBefore);
  if (paragraph.spaceAfter != 0)
    words += "\\sa" + std::to_string(paragraph.spaceAfter);
  if (paragraph.inTable)
    words += "\\intbl";
  for (const int tab : paragraph.tabs)
    words += "\\tx" + std::to_string(tab);
  std::string list;
  switch (paragraph.list) {
  case ListKind::None:
    break;
  case ListKind::Bulleted:
    list = "{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}";
    break;
  case ListKind::Numbered:
    list = "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta.}}";
    break;
  }
  return words + " " + list;
}

// The words of a picture group: its kind, sizes and scale, then its data in hex, 64 bytes a line.
std::string PictureGroup(const RichPicture& picture)
{
  std::string group = "{\\pict";
  switch (picture.kind) {
  case PictureKind::Png:
    group += "\\pngblip";
    break;
  case PictureKind::Jpeg:
    group += "\\jpegblip";
    break;
  case PictureKind::EnhancedMetafile:
    group += "\\emfblip";
    break;
  case PictureKind::WindowsMetafile:
    group += "\\wmetafile" + std::to_string(picture.mapping);
    break;
  case PictureKind::DeviceIndependentBitmap:
    group += "\\dibitmap" + std::to_string(picture.mapping);
    break;
  }
  const auto word = [&](const char* name, int value, int omitted) {
    if (value != omitted)
      group += std::string("\\") + name + std::to_string(value);
  };
  word("picw", picture.width, 0);
  word("pich", picture.height, 0);
  word("picwgoal", picture.goalWidth, 0);
  word("pichgoal", picture.goalHeight, 0);
  word("picscalex", picture.scaleX, 100);
  word("picscaley", picture.scaleY, 100);
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (std::size_t i = 0; i < picture.bytes.size(); ++i) {
    if (i % 64 == 0)
      group += '\n';
    const auto byte = static_cast<unsigned char>(picture.bytes[i]);
    group += kDigits[byte >> 4];
    group += kDigits[byte & 0xF];
  }
  return group + "}";
}

// The cell edges of each table row of the document in order, one edge for each of its cells: a row
// whose end gives fewer edges (or none) has its further cells an inch wide each. A row the text
// leaves without its end counts as one, as the writer ends it.
std::vector<std::vector<int>> RowEdges(const RichDocument& document)
{
  std::vector<std::vector<int>> rows;
  std::size_t cells = 0;
  bool open = false;
  const auto endRow = [&](std::vector<int> edges) {
    edges.resize(std::min(edges.size(), std::max<std::size_t>(cells, 1)));
    while (edges.size() < std::max<std::size_t>(cells, 1))
      edges.push_back((edges.empty() ? 0 : edges.back()) + 1440);
    rows.push_back(std::move(edges));
    cells = 0;
    open = false;
  };
  for (const RichRun& run : document.Runs()) {
    if (!run.format.paragraph.inTable) {
      if (open)
        endRow({});
      continue;
    }
    for (const char c : run.text) {
      open = true;
      if (c == kCellEnd)
        ++cells;
      else if (c == kRowEnd)
        endRow(run.format.paragraph.cellEdges);
    }
  }
  if (open)
    endRow({});
  return rows;
}

// Text as RTF words; in a table a cell's and a row's end are the table's words, elsewhere they read
// as a TAB and a paragraph end.
void AppendText(std::string& out, std::string_view text, bool table)
{
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == kCellEnd || c == kRowEnd) {
      ++i;
      out += c == kCellEnd ? (table ? "\\cell " : "\\tab ") : (table ? "\\row\n" : "\\par\n");
      continue;
    }
    if (c == '\v' || c == '\f') {
      ++i;
      out += c == '\v' ? "\\line " : "\\page\n";
      continue;
    }
    if (c == '\r' || c == '\n') {
      // "\r\n" is one paragraph end.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      out += "\\par\n";
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      ++i;
      if (c == '\\' || c == '{' || c == '}')
        out += '\\';
      if (c == '\t')
        out += "\\tab ";
      else
        out += c;
      continue;
    }
    const char32_t code = NextCodePoint(text, i);
    if (code < 0x10000) {
      AppendUnicodeUnit(out, static_cast<std::uint16_t>(code));
    } else {
      const char32_t rest = code - 0x10000;
      AppendUnicodeUnit(out, static_cast<std::uint16_t>(0xD800 + (rest >> 10)));
      AppendUnicodeUnit(out, static_cast<std::uint16_t>(0xDC00 + (rest & 0x3FF)));
    }
  }
}

}  // namespace rtf_writer

void AppendRtfText(std::string& out, std::string_view text)
{
  rtf_writer::AppendText(out, text, false);
}

RtfWriter::RtfWriter(std::string fontFace, int pointSize) : m_fontFace(std::move(fontFace)), m_pointSize(pointSize) {}

void RtfWriter::SetMargins(int left, int top, int right, int bottom)
{
  m_margins[0] = left;
  m_margins[1] = top;
  m_margins[2] = right;
  m_margins[3] = bottom;
}

std::size_t RtfWriter::ColourIndex(Colorref colour)
{
  // Index 0 of the table is the automatic colour; black is entry 1.
  const auto it = std::find(m_colours.begin() + 1, m_colours.end(), colour);
  if (it != m_colours.end())
    return static_cast<std::size_t>(it - m_colours.begin());
  m_colours.push_back(colour);
  return m_colours.size() - 1;
}

std::size_t RtfWriter::FontIndex(const std::string& face)
{
  if (face.empty() || face == m_fontFace)
    return 0;
  const auto it = std::ranges::find(m_fonts, face);
  if (it != m_fonts.end())
    return static_cast<std::size_t>(it - m_fonts.begin()) + 1;
  m_fonts.push_back(face);
  return m_fonts.size();
}

std::string RtfWriter::FormatWords(const RtfFormat& format)
{
  RichFormat rich;
  rich.bold = format.bold;
  rich.italic = format.italic;
  rich.underline = format.underline;
  rich.halfPoints = format.halfPoints > 0 ? format.halfPoints : m_pointSize * 2;
  rich.colour = format.colour;
  return FormatWords(rich);
}

std::string RtfWriter::FormatWords(const RichFormat& format)
{
  std::string words = "\\plain\\f" + std::to_string(FontIndex(format.face)) + "\\fs" +
                      std::to_string(format.halfPoints) + (format.bold ? "\\b" : "") + (format.italic ? "\\i" : "") +
                      (format.underline ? "\\ul" : "") + (format.strike ? "\\strike" : "");
  switch (format.script) {
  case Script::Normal:
    break;
  case Script::Super:
    words += "\\super";
    break;
  case Script::Sub:
    words += "\\sub";
    break;
  }
  words += "\\cf" + std::to_string(ColourIndex(format.colour));
  if (format.background)
    words += "\\highlight" + std::to_string(ColourIndex(*format.background));
  return words + " ";
}

void RtfWriter::Write(const RichDocument& document)
{
  // Headers and footers go before the text, in the same font and colour tables; a kind the reader
  // does not know is no word to write.
  for (const auto& [kind, section] : document.Sections()) {
    if (!IsSectionKind(kind))
      continue;
    std::string text = std::exchange(m_body, std::string());
    Write(section);
    m_sections += "{\\" + kind + " " + std::exchange(m_body, std::move(text)) + "}\n";
  }
  // The bookmarks and pictures by position, each written where the text reaches it.
  std::multimap<std::size_t, std::string> marks;
  for (const auto& [name, at] : document.Bookmarks())
    marks.emplace(at, name);
  auto mark = marks.begin();
  auto picture = document.Pictures().begin();
  const auto writeMarksAt = [&](std::size_t position) {
    for (; mark != marks.end() && mark->first <= position; ++mark) {
      m_body += "{\\*\\bkmkstart ";
      AppendRtfText(m_body, mark->second);
      m_body += "}{\\*\\bkmkend ";
      AppendRtfText(m_body, mark->second);
      m_body += "}";
    }
    for (; picture != document.Pictures().end() && picture->first <= position; ++picture)
      m_body += rtf_writer::PictureGroup(picture->second);
  };
  const auto nextMark = [&] {
    std::size_t next = SIZE_MAX;
    if (mark != marks.end())
      next = mark->first;
    if (picture != document.Pictures().end())
      next = std::min(next, picture->first);
    return next;
  };
  // A table row is defined before its first cell's text; the row ends with its end's words.
  const std::vector<std::vector<int>> rows = rtf_writer::RowEdges(document);
  std::size_t row = 0;
  bool inRow = false;
  const auto endRow = [&] {
    m_body += "\\row\n";
    inRow = false;
    ++row;
  };
  std::size_t position = 0;
  for (const RichRun& run : document.Runs()) {
    const bool table = run.format.paragraph.inTable;
    if (inRow && !table)
      endRow();
    const std::string paragraphWords = rtf_writer::ParagraphWords(run.format.paragraph);
    std::string_view text = run.text;
    // The run is cut where a bookmark or picture stands inside it, and after a row's end.
    while (!text.empty()) {
      if (table && !inRow) {
        m_body += "\\trowd\\trgaph108";
        for (const int edge : row < rows.size() ? rows[row] : std::vector<int>{})
          m_body += "\\cellx" + std::to_string(edge);
        m_body += "\n";
        inRow = true;
      }
      writeMarksAt(position);
      const std::size_t length = Utf8Length(text);
      const std::size_t next = nextMark();
      std::size_t piece = next < position + length ? next - position : length;
      std::size_t bytes = Utf8Offset(text, piece);
      const std::size_t rowEnd = table ? text.find(kRowEnd) : std::string_view::npos;
      const bool endsRow = rowEnd < bytes;
      if (endsRow) {
        bytes = rowEnd + 1;
        piece = Utf8Length(text.substr(0, bytes));
      }
      m_body += "{" + FormatWords(run.format) + paragraphWords;
      rtf_writer::AppendText(m_body, text.substr(0, bytes), table);
      m_body += "}";
      if (endsRow) {
        inRow = false;
        ++row;
      }
      text.remove_prefix(bytes);
      position += piece;
    }
  }
  if (inRow)
    endRow();
  writeMarksAt(position);
}

std::string RichDocumentToRtf(const RichDocument& document, std::string fontFace, int pointSize)
{
  RtfWriter writer(std::move(fontFace), pointSize);
  writer.Write(document);
  return writer.Document();
}

void RtfWriter::Write(std::string_view text, const RtfFormat& format)
{
  m_body += "{" + FormatWords(format);
  AppendRtfText(m_body, text);
  m_body += "}";
}

void RtfWriter::WriteRow(const std::vector<int>& widths, const std::vector<std::string>& texts, const RtfFormat& format)
{
  WriteRow(widths, texts, std::vector<RtfFormat>{format});
}

void RtfWriter::WriteRow(const std::vector<int>& widths, const std::vector<std::string>& texts,
                         const std::vector<RtfFormat>& formats)
{
  m_body += "\\trowd\\trgaph108";
  // \cellx gives each cell's right edge from the row's left: the running sum of the widths.
  long long edge = 0;
  for (const int width : widths) {
    edge += width;
    m_body += "\\cellx" + std::to_string(edge);
  }
  m_body += "\n\\pard\\intbl";
  for (std::size_t cell = 0; cell < widths.size(); ++cell) {
    const RtfFormat format = cell < formats.size() ? formats[cell] : formats.empty() ? RtfFormat{} : formats.back();
    m_body += "{" + FormatWords(format);
    if (cell < texts.size())
      AppendRtfText(m_body, texts[cell]);
    m_body += "}\\cell ";
  }
  m_body += "\\row\n\\pard ";
}

void RtfWriter::PageBreak()
{
  m_body += "\\page\n";
}

std::string RtfWriter::Document() const
{
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss ";
  AppendRtfText(rtf, m_fontFace);
  rtf += ";}";
  for (std::size_t i = 0; i < m_fonts.size(); ++i) {
    rtf += "{\\f" + std::to_string(i + 1) + "\\fnil ";
    AppendRtfText(rtf, m_fonts[i]);
    rtf += ";}";
  }
  rtf += "}\n{\\colortbl;";
  for (std::size_t i = 1; i < m_colours.size(); ++i) {
    const Colorref c = m_colours[i];
    rtf += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
           std::to_string((c >> 16) & 0xFF) + ";";
  }
  rtf += "}\n\\margl" + std::to_string(m_margins[0]) + "\\margt" + std::to_string(m_margins[1]) + "\\margr" +
         std::to_string(m_margins[2]) + "\\margb" + std::to_string(m_margins[3]) + "\n" + m_sections + "\\pard ";
  rtf += m_body;
  rtf += "}\n";
  return rtf;
}

}  // namespace richtext
