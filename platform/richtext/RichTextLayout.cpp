#include "richtext/RichTextLayout.h"

#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CFont.h"
#include "gdi/text/TextMeasurer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>

namespace richtext {

namespace {
constexpr int kTwipsPerInch = 1440;
// A tab is drawn as this many blanks.
constexpr std::string_view kTabBlanks = "    ";

// Twips to device units at the resolution, in 64 bits so that no page size overflows on the way.
int TwipsToDevice(int twips, int dpi)
{
  return static_cast<int>(std::int64_t{twips} * dpi / kTwipsPerInch);
}

// One line being filled and the page it goes to, with the metrics of the fonts used.
class LineBuilder {
public:
  LineBuilder(CDC& dc, const std::string& face, int dpi, int width, int pageHeight)
      : m_dc(dc), m_face(face), m_dpi(dpi), m_width(width), m_pageHeight(pageHeight)
  {}

  // Adds one paragraph's runs (text without line ends) starting at a character position.
  void Paragraph(const std::vector<RichRun>& runs, std::size_t start, const RichFormat& endFormat)
  {
    m_line = {};
    m_line.start = start;
    m_x = 0;
    m_position = start;
    for (const RichRun& run : runs)
      AddRun(run);
    // An empty paragraph still takes the height of its format.
    if (m_line.pieces.empty())
      Measure(endFormat);
    FinishLine();
  }

  std::vector<RichTextLayout::Page> TakePages()
  {
    if (!m_page.lines.empty())
      m_pages.push_back(std::move(m_page));
    return std::move(m_pages);
  }

private:
  // Selects the format's font and widens the line's height and ascent to it.
  void Measure(const RichFormat& format)
  {
    Select(format);
    TEXTMETRIC metrics{};
    m_dc.GetTextMetrics(metrics);
    m_line.height = std::max<int>(m_line.height, metrics.tmHeight + metrics.tmExternalLeading);
    m_line.ascent = std::max<int>(m_line.ascent, metrics.tmAscent);
  }

  void Select(const RichFormat& format)
  {
    CFont font;
    font.CreateFontIndirect(FontOf(format, m_face, m_dpi));
    m_dc.SelectObject(font);
  }

  int Width(std::string_view text) { return m_dc.GetTextExtent(text).cx; }

  // Words with the blanks after them, each placed on the line or, when it does not fit, on the next.
  void AddRun(const RichRun& run)
  {
    std::string text;
    for (const char c : run.text) {
      if (c == '\t' || c == kCellEnd)
        text += kTabBlanks;
      else
        text += c;
    }
    Select(run.format);
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t wordEnd = text.find(' ', at);
      if (wordEnd == std::string::npos)
        wordEnd = text.size();
      const std::size_t end = std::min(text.find_first_not_of(' ', wordEnd), text.size());
      AddWord(std::string_view(text).substr(at, end - at), wordEnd - at, run.format);
      at = end;
    }
  }

  // `word` carries its trailing blanks after `visible` bytes; the blanks may hang over the edge.
  void AddWord(std::string_view word, std::size_t visible, const RichFormat& format)
  {
    Select(format);
    int visibleWidth = Width(word.substr(0, visible));
    if (m_x + visibleWidth > m_width && !m_line.pieces.empty()) {
      FinishLine();
      Select(format);
    }
    // A word wider than the whole line is cut where the characters stop fitting.
    while (visibleWidth > m_width && visible > 0) {
      int fit = 0;
      m_dc.GetTextExtentExPoint(word.substr(0, visible), m_width - m_x, &fit, nullptr, nullptr);
      const std::size_t bytes = Utf8Offset(word, static_cast<std::size_t>(std::max(fit, 1)));
      Place(word.substr(0, bytes), format);
      word.remove_prefix(bytes);
      visible -= std::min(visible, bytes);
      if (word.empty())
        return;
      FinishLine();
      Select(format);
      visibleWidth = Width(word.substr(0, visible));
    }
    if (!word.empty())
      Place(word, format);
  }

  void Place(std::string_view text, const RichFormat& format)
  {
    Measure(format);
    if (!m_line.pieces.empty() && m_line.pieces.back().format == format)
      m_line.pieces.back().text += text;
    else
      m_line.pieces.push_back({m_x, std::string(text), format});
    m_x += Width(text);
    m_position += Utf8Length(text);
  }

  // The line goes onto the page, or starts the next page when the page is full.
  void FinishLine()
  {
    if (!m_page.lines.empty() && m_page.height + m_line.height > m_pageHeight) {
      m_pages.push_back(std::move(m_page));
      m_page = {};
    }
    if (m_page.lines.empty())
      m_page.start = m_line.start;
    m_line.top = m_page.height;
    m_page.height += m_line.height;
    m_page.lines.push_back(std::move(m_line));
    m_line = {};
    m_line.start = m_position;
    m_x = 0;
  }

  CDC& m_dc;
  const std::string& m_face;
  int m_dpi;
  int m_width;
  int m_pageHeight;
  RichTextLayout::Line m_line;
  RichTextLayout::Page m_page;
  std::vector<RichTextLayout::Page> m_pages;
  int m_x = 0;
  std::size_t m_position = 0;
};
}  // namespace

CDC MakeReferenceContext()
{
  return CDC::ForRecording(1, 1, kReferenceDpi);
}

LOGFONT FontOf(const RichFormat& format, const std::string& face, int dpi)
{
  LOGFONT font{};
  // Half points to device units: points are 1/72 inch.
  font.lfHeight = -static_cast<LONG>((std::int64_t{format.halfPoints} * dpi + 72) / 144);
  font.lfWeight = format.bold ? FW_BOLD : FW_NORMAL;
  font.lfItalic = format.italic ? 1 : 0;
  font.lfUnderline = format.underline ? 1 : 0;
  std::strncpy(font.lfFaceName, face.c_str(), sizeof(font.lfFaceName) - 1);
  return font;
}

int RichTextLayout::Layout(const RichDocument& document, CDC& reference, int widthTwips, int heightTwips,
                           const std::string& face)
{
  m_pages.clear();
  m_face = face;
  m_dpi = reference.GetDeviceCaps(LOGPIXELSY);
  if (document.Empty())
    return 0;
  const int saved = reference.SaveDC();
  LineBuilder builder(reference, m_face, m_dpi, std::max(1, TwipsToDevice(widthTwips, m_dpi)),
                      std::max(1, TwipsToDevice(heightTwips, m_dpi)));
  // The runs cut into lines at each paragraph end, line break and page break; a final one starts no
  // line of its own.
  std::vector<RichRun> paragraph;
  std::size_t start = 0;
  std::size_t position = 0;
  RichFormat last;
  for (const RichRun& run : document.Runs()) {
    last = run.format;
    std::string_view text = run.text;
    // A table row's end ends its paragraph as well.
    constexpr std::string_view kBreaks = "\n\v\f\x1E";
    static_assert(kBreaks[3] == kRowEnd);
    for (std::size_t end = text.find_first_of(kBreaks); end != std::string_view::npos;
         end = text.find_first_of(kBreaks)) {
      if (end > 0)
        paragraph.push_back({std::string(text.substr(0, end)), run.format});
      position += Utf8Length(text.substr(0, end)) + 1;
      builder.Paragraph(paragraph, start, run.format);
      paragraph.clear();
      start = position;
      text.remove_prefix(end + 1);
    }
    if (!text.empty()) {
      paragraph.push_back({std::string(text), run.format});
      position += Utf8Length(text);
    }
  }
  if (!paragraph.empty())
    builder.Paragraph(paragraph, start, last);
  m_pages = builder.TakePages();
  reference.RestoreDC(saved);
  return PageCount();
}

int RichTextLayout::DrawPage(CDC& dc, int page, int left, int top) const
{
  if (page < 0 || page >= PageCount())
    return 0;
  const int saved = dc.SaveDC();
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(0);
  dc.SetTextAlign(TA_BASELINE | TA_LEFT);
  const Page& drawn = m_pages[static_cast<std::size_t>(page)];
  for (const Line& line : drawn.lines) {
    const int baseline = top + line.top + line.ascent;
    for (const Piece& piece : line.pieces) {
      CFont font;
      font.CreateFontIndirect(FontOf(piece.format, m_face, m_dpi));
      dc.SelectObject(font);
      dc.TextOut(left + piece.x, baseline, piece.text);
    }
  }
  dc.RestoreDC(saved);
  return drawn.height;
}

}  // namespace richtext
