#pragma once
// Rich text (RTF) written directly: a document in one font face at one size, runs of text in plain or
// bold and in any colour, tables of fixed cell widths, page breaks and page margins. The text reader
// (RtfText.h) reads back what it writes.

#include "richtext/RichDocument.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace richtext {

// A colour as a COLORREF: red in the low byte, then green, then blue.
using Colorref = std::uint32_t;

struct RtfFormat {
  bool bold = false;
  Colorref colour = 0;
  bool italic = false;
  bool underline = false;
  int halfPoints = 0;  // the font size in half points; 0 for the document's size
};

// Appends the text as 7-bit RTF text: a backslash and the braces escaped, a TAB as the tab word,
// CR LF, LF and CR each as a paragraph end, "\v" as a line break, "\f" as a page break, a cell end as a
// tab and a row end as a paragraph end (outside a table they are no more), characters beyond ASCII as
// Unicode escapes (\uN?), so no text can close a group or start a control word of its own.
void AppendRtfText(std::string& out, std::string_view text);

// A rich-text document as a whole RTF document in the face and size given to the writer.
std::string RichDocumentToRtf(const RichDocument& document, std::string fontFace = "Arial", int pointSize = 12);

class RtfWriter {
public:
  // The document's one font (its face name) and size in points.
  RtfWriter(std::string fontFace, int pointSize);

  // The page margins, in twips (1/1440 inch).
  void SetMargins(int left, int top, int right, int bottom);

  // A run of text: "\r\n", "\n" and "\r" end a paragraph, a TAB is a tab; characters beyond ASCII
  // are written as Unicode escapes.
  void Write(std::string_view text, const RtfFormat& format);

  // One table row: cell i is widths[i] twips wide and holds texts[i] (a missing text is empty).
  void WriteRow(const std::vector<int>& widths, const std::vector<std::string>& texts, const RtfFormat& format);
  // As above with cell i in formats[i]; cells beyond the formats take the last one (plain black when
  // there is none).
  void WriteRow(const std::vector<int>& widths, const std::vector<std::string>& texts,
                const std::vector<RtfFormat>& formats);

  // The document's runs in their character and paragraph formats, its table rows (each defined by its
  // cell edges before its first cell) and its bookmarks and pictures where they stand; its headers and
  // footers go before the text.
  void Write(const RichDocument& document);

  // The text that follows starts on a new page.
  void PageBreak();

  // The whole document: header with font table (the document's font, then every other face used) and
  // colour table (the automatic colour, then every colour used, each in the order of first use), the
  // margins, then the body.
  std::string Document() const;

private:
  // The colour's index in the colour table (1 is the first entry after the automatic colour).
  std::size_t ColourIndex(Colorref colour);
  // The font's index in the font table (0, the document's font, for an empty face).
  std::size_t FontIndex(const std::string& face);
  // The control words that select the format, ending in a blank.
  std::string FormatWords(const RtfFormat& format);
  std::string FormatWords(const RichFormat& format);

  std::string m_fontFace;
  int m_pointSize;
  int m_margins[4] = {1800, 1440, 1800, 1440};
  std::vector<Colorref> m_colours{0};
  std::vector<std::string> m_fonts;  // the font table's faces after the document's own
  std::string m_body;
  std::string m_sections;  // the headers and footers written so far
};

}  // namespace richtext
