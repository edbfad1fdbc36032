#pragma once
// The rich-text document laid out on pages: paragraphs wrapped at blanks into lines of the page's
// width, lines stacked into pages of the page's height, measured on a reference device context in
// its own device units (MM_TEXT), so the same context gives the same pages everywhere. A page is drawn
// onto a context of the reference's resolution (a recording made for it, replayed at any size).

#include "richtext/RichDocument.h"

#include <cstddef>
#include <string>
#include <vector>

class CDC;
struct LOGFONT;

namespace richtext {

// The resolution of the reference context every layout is made on, whatever the device shows it:
// that of the PDF surfaces, so screen, print and page output break the text at the same places.
inline constexpr int kReferenceDpi = 600;
// A reference context: a recording surface at the reference resolution in MM_TEXT.
CDC MakeReferenceContext();

// The font of a format at a resolution (pixels per inch): the face, the size as a character height.
LOGFONT FontOf(const RichFormat& format, const std::string& face, int dpi);

class RichTextLayout {
public:
  struct Piece {
    int x = 0;  // from the page's left, in device units
    std::string text;
    RichFormat format;
  };
  struct Line {
    int top = 0;  // from the page's top
    int height = 0;
    int ascent = 0;
    std::size_t start = 0;  // the character position of the line's first character
    std::vector<Piece> pieces;
  };
  struct Page {
    int height = 0;  // the height its lines use
    std::size_t start = 0;
    std::vector<Line> lines;
  };

  // Lays the document out on pages `widthTwips` x `heightTwips` (1/1440 inch) on the reference
  // context in the face given; the page count (0 for an empty document). A page holds at least one
  // line, however high; a word wider than the page breaks between characters.
  int Layout(const RichDocument& document, CDC& reference, int widthTwips, int heightTwips, const std::string& face);
  int PageCount() const { return static_cast<int>(m_pages.size()); }
  const std::vector<Page>& Pages() const { return m_pages; }

  // Draws the page with its top-left corner at (left, top) in the context's logical units, black text
  // on a transparent background; the height the page's lines use, 0 for a page that does not exist.
  int DrawPage(CDC& dc, int page, int left, int top) const;

private:
  std::vector<Page> m_pages;
  std::string m_face;
  int m_dpi = 0;
};

}  // namespace richtext
