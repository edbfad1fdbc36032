/*
 * Holds one document together with the plain text and the lines derived from it. Each change goes
 * to the document first and then through Refresh, which rebuilds both and discards the pages, so
 * Layout must run again before pages are counted, located or drawn. Callers give positions in
 * characters while the strings are indexed in bytes, so searching and cutting text convert between
 * the two.
 */
#include "richtext/RichTextConverter.h"

#include "gdi/text/TextMeasurer.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"

#include <algorithm>
#include <cctype>

namespace richtext {

namespace {

RichDocument DocumentOf(std::string_view text)
{
  // The signature must be the very first bytes: rich text after a leading blank is taken as plain
  // text.
  if (IsRtf(text))
    return ReadRtfDocument(text);
  RichDocument document;
  document.Append(NormalizeLineEnds(text), RichFormat());
  return document;
}

// ASCII letters in lower case; other bytes, UTF-8 sequences among them, stay as they are, so byte
// offsets keep their meaning.
std::string Lowered(std::string_view text)
{
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x80)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string NormalizeLineEnds(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // A CR LF pair counts as one end, so "a\r\n\rb" becomes "a\n\nb".
      if (i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void RichTextConverter::Load(std::string_view text)
{
  m_document = DocumentOf(text);
  Refresh();
}

void RichTextConverter::Clear()
{
  m_document.Clear();
  Refresh();
}

void RichTextConverter::DropBefore(std::size_t position)
{
  m_document.DropBefore(position);
  Refresh();
}

void RichTextConverter::Refresh()
{
  m_layout = RichTextLayout();
  m_text = m_document.PlainText();
  m_lines.clear();
  std::size_t start = 0;
  // "a\n\nb\n" gives "a", "" and "b"; start then equals the size, so the final line end adds no
  // empty line.
  while (start < m_text.size()) {
    std::size_t end = m_text.find('\n', start);
    if (end == std::string::npos)
      end = m_text.size();
    m_lines.emplace_back(m_text, start, end - start);
    start = end + 1;
  }
}

std::string RichTextConverter::Line(int index) const
{
  if (index < 0 || index >= LineCount())
    return {};
  return m_lines[static_cast<std::size_t>(index)];
}

int RichTextConverter::ContentCount() const
{
  // The cap keeps a huge length from turning negative in the cast.
  return static_cast<int>(std::min<std::size_t>(m_document.Length(), INT32_MAX));
}

void RichTextConverter::InsertTextAt(std::string_view text, const std::string& position)
{
  std::size_t at = m_document.Length();
  // The two keywords win over bookmarks of the same name. After a failed lookup the end is set
  // again, whatever the lookup left in at.
  if (position == "start")
    at = 0;
  else if (position != "end" && !m_document.Qry_Bookmark(position, at))
    at = m_document.Length();
  RichDocument inserted;
  if (IsRtf(text)) {
    inserted = ReadRtfDocument(text);
  } else {
    const std::string plain = NormalizeLineEnds(text);
    if (position == "start")
      inserted.Append(plain + "\n", RichFormat());
    else if (position == "end")
      inserted.Append("\n" + plain, RichFormat());
    else
      inserted.Append(plain, RichFormat());
  }
  m_document.Insert(at, inserted);
  Refresh();
}

std::string RichTextConverter::Rtf() const
{
  return RichDocumentToRtf(m_document, kFontFace);
}

int RichTextConverter::Layout(CDC& reference, int widthTwips, int heightTwips)
{
  return m_layout.Layout(m_document, reference, widthTwips, heightTwips, kFontFace);
}

std::optional<std::size_t> RichTextConverter::PageStart(int page) const
{
  if (page < 0 || page >= m_layout.PageCount())
    return std::nullopt;
  return m_layout.Pages()[static_cast<std::size_t>(page)].start;
}

std::optional<std::size_t> RichTextConverter::Find(std::string_view text, std::size_t from) const
{
  if (text.empty())
    return std::nullopt;
  // Lowering keeps each byte in place, so an offset found in the lowered copy also fits m_text. In
  // "Äb", "B" is found at byte 2 and returned as character 1, but "ä" does not match "Ä".
  const std::size_t found = Lowered(m_text).find(Lowered(text), Utf8Offset(m_text, from));
  if (found == std::string::npos)
    return std::nullopt;
  return Utf8Length(std::string_view(m_text).substr(0, found));
}

std::string RichTextConverter::TextRange(std::size_t from, std::size_t count) const
{
  const std::size_t start = Utf8Offset(m_text, from);
  const std::string_view rest = std::string_view(m_text).substr(start);
  // The count is converted within rest, because it runs from start and not from the beginning of
  // the text.
  return std::string(rest.substr(0, Utf8Offset(rest, count)));
}

}  // namespace richtext
