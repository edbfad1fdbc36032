// Text of the drawing context: measuring, breaking into lines for a box, splitting at the box's
// capacity, single texts at a point and blocks of lines at any angle. Widths are logical units as
// the attribute device measures them; character walks step over whole UTF-8 characters.

#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/text/TextMeasurer.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
// A box's width and height as 64-bit differences saturated to the coordinate range: a stored box may
// span the whole range.
int BoxWidth(const SRect& box)
{
  return SaturateCoordinate(std::int64_t{box.right} - box.left);
}

int BoxHeight(const SRect& box)
{
  // World y runs up, so the height is top minus bottom, and a box stored the other way round gives
  // a negative one.
  return SaturateCoordinate(std::int64_t{box.top} - box.bottom);
}

constexpr double kTextFullTurn = 6.28318531;
constexpr double kHalfDegree = 0.0087266465;
constexpr BYTE kClipAngles = 16;  // CLIP_LH_ANGLES
constexpr int kNormaliseSteps = 4;

bool IsWhite(char c)
{
  // Plain comparisons, so the bytes of multi-byte UTF-8 characters do not match, whatever the sign
  // of char.
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string TrimRight(std::string_view text)
{
  std::size_t end = text.size();
  while (end > 0 && IsWhite(text[end - 1]))
    --end;
  return std::string(text.substr(0, end));
}

std::size_t SkipBlanks(const std::string& text, std::size_t at)
{
  while (at < text.size() && text[at] == ' ')
    ++at;
  return at;
}

// Pieces between runs of line feeds, each without its trailing white space (a lone CR becomes an
// empty line).
void SplitAtLineFeeds(const std::string& text, std::vector<std::string>& lines)
{
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t feed = text.find('\n', start);
    const std::size_t end = feed == std::string::npos ? text.size() : feed;
    lines.push_back(TrimRight(std::string_view(text).substr(start, end - start)));
    if (feed == std::string::npos)
      break;
    // Skips the whole run of feeds. The text a, CR LF, CR LF, b gives "a", an empty line and "b",
    // because the second CR stands between the feeds; with bare line feeds it gives only "a" and
    // "b".
    start = text.find_first_not_of('\n', feed);
    if (start == std::string::npos)
      break;
  }
}

std::string HyphenText()
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::string hyphen = globals ? globals->GetHyphen() : std::string();
  // An empty hyphen would match at every position in the search that WrapParagraphs makes.
  return hyphen.empty() ? std::string("-") : hyphen;
}

// Into [0, full turn] by at most four turns; within half a degree of either end, or still out of
// range, it is 0.
double NormaliseTextAngle(double angle)
{
  // A quarter turn backwards, about -1.571, becomes about 4.712.
  for (int step = 0; step < kNormaliseSteps && (angle < 0.0 || angle > kTextFullTurn); ++step)
    angle += angle < 0.0 ? kTextFullTurn : -kTextFullTurn;
  if (angle < 0.0 || angle > kTextFullTurn)
    return 0.0;
  if (angle < kHalfDegree || kTextFullTurn - angle < kHalfDegree)
    return 0.0;
  return angle;
}

UINT HorizontalAlignment(BYTE align)
{
  if (align == 0)
    return TA_LEFT;
  return align == 2 ? TA_RIGHT : TA_CENTER;
}
}  // namespace

SIZE SDC::Qry_TextExtent(std::string_view text) const
{
  SIZE size{1, 1};
  if (!m_attrib || !m_attrib->GetTextExtentPoint32(text, size))
    return SIZE{1, 1};
  return size;
}

// Works the line height out only while the cached one is 0. BlockSize reads m_lineHeight directly,
// so Exec_WrapText calls this before it.
int SDC::Qry_LayoutLineHeight()
{
  if (m_lineHeight != 0)
    return m_lineHeight;
  LOGFONT record;
  Qry_CurrentLogFont(record);
  // lfHeight may be negative, which asks for a character height instead of a cell height, so its
  // magnitude counts.
  if (m_fontHeight == 0 && m_currentFont)
    m_fontHeight = std::max(1, static_cast<int>(std::abs(m_currentFont->GetLogFont().lfHeight)));
  SetLineHeightFromFont();
  return m_lineHeight;
}

// Writes only what differs and returns the output device's former values, which the caller hands
// to PutBackDeviceTextColours after drawing. m_output must not be null.
SDC::DeviceTextColours SDC::SetDeviceTextColours(bool transparent)
{
  const DeviceTextColours before{m_output->GetTextColor(), m_output->GetBkColor(), m_output->GetBkMode()};
  const COLORREF shown = Qry_TextDisplayColor();
  if (shown != before.text)
    ForEachDC([shown](CDC& dc) { dc.SetTextColor(shown); });
  if (transparent) {
    if (before.mode != TRANSPARENT)
      ForEachDC([](CDC& dc) { dc.SetBkMode(TRANSPARENT); });
    return before;
  }
  if (before.mode != OPAQUE)
    ForEachDC([](CDC& dc) { dc.SetBkMode(OPAQUE); });
  const COLORREF background = Qry_DisplayColor(m_textBkColor);
  if (background != before.background)
    ForEachDC([background](CDC& dc) { dc.SetBkColor(background); });
  return before;
}

void SDC::PutBackDeviceTextColours(const DeviceTextColours& before)
{
  // The alignment is not among the saved values; it goes back to TA_LEFT.
  m_output->SetTextAlign(TA_LEFT);
  ForEachDC([&before](CDC& dc) {
    if (dc.GetBkMode() != before.mode)
      dc.SetBkMode(before.mode);
    if (dc.GetBkColor() != before.background)
      dc.SetBkColor(before.background);
    if (dc.GetTextColor() != before.text)
      dc.SetTextColor(before.text);
  });
}

BOOL SDC::TextOut(int x, int y, std::string_view text)
{
  if (!m_output || !m_attrib)
    return 0;
  const DeviceTextColours before = SetDeviceTextColours(m_textBkColor == kNoColor);
  BOOL result = 0;
  if (m_vertAlign == 1) {
    TEXTMETRIC metrics;
    if (m_attrib->GetTextMetrics(metrics)) {
      int height = metrics.tmHeight;
      int ascent = metrics.tmAscent;
      int descent = metrics.tmDescent;
      // Metrics without a height fall back on a measured sample: with no ascent either, 16 high
      // splits into ascent 12 and descent 4.
      if (height == 0) {
        height = Qry_TextExtent("Xj").cy;
        if (ascent == 0) {
          descent = height / 4;
          ascent = height - descent;
        }
      }
      // With ascent 12, descent 4 and y 100 the baseline is 100 + 4 - 8 = 96, so the cell runs
      // from 108 down to 92.
      m_output->SetTextAlign(static_cast<UINT>(m_readingOrder) | TA_BASELINE | HorizontalAlignment(m_horzAlign));
      // The baseline so that the middle of the cell (ascent above, descent below) lies on y, y up.
      result = m_output->TextOut(x, y + descent - (ascent + descent) / 2, text) ? 1 : 0;
    }
  } else {
    const UINT vertical = m_vertAlign == 2 ? TA_BOTTOM : HorizontalAlignment(m_horzAlign);
    m_output->SetTextAlign(static_cast<UINT>(m_readingOrder) | vertical);
    result = m_output->TextOut(x, y, text) ? 1 : 0;
  }
  // Reached on failed metrics too, so the devices get their colours back even when nothing was
  // drawn.
  PutBackDeviceTextColours(before);
  return result;
}

SIZE SDC::BlockSize(const std::vector<std::string>& lines)
{
  SIZE size{0, 0};
  for (const std::string& line : lines)
    size.cx = std::max(size.cx, static_cast<LONG>(Qry_TextExtent(line).cx));
  // A stored font may give a line height near the int range: the block's height saturates.
  size.cy = SaturateCoordinate(std::int64_t{m_lineHeight} * static_cast<std::int64_t>(lines.size()));
  return size;
}

// Breaks the text into lines and returns the block's size. kWrapCutWords and kWrapBalance measure
// against the box's width; other modes split only at line breaks, and a CR is what marks text as
// having any. kWrapBalance wraps to the width first and gives that limit up only when the block is
// taller than the box.
SIZE SDC::Exec_WrapText(std::string_view text, std::vector<std::string>& lines, const SRect& box, int mode)
{
  lines.clear();
  const std::string whole = TrimRight(text);
  if (whole.empty())
    return SIZE{0, 0};
  Qry_LayoutLineHeight();
  const bool breaks = whole.find('\r') != std::string::npos;
  const int boxWidth = BoxWidth(box);
  if (mode != kWrapCutWords && mode != kWrapBalance) {
    if (!breaks) {
      lines.push_back(whole);
      return Qry_TextExtent(whole);
    }
    SplitAtLineFeeds(whole, lines);
    return BlockSize(lines);
  }
  if (!breaks && Qry_TextExtent(whole).cx <= boxWidth) {
    lines.push_back(whole);
    return Qry_TextExtent(whole);
  }
  // A negative width would cut pieces of no characters: it counts as 0, one character a line.
  WrapParagraphs(whole, lines, mode == kWrapCutWords ? std::max(0, boxWidth) : boxWidth, mode);
  const SIZE size = BlockSize(lines);
  if (mode == kWrapCutWords || size.cy <= BoxHeight(box))
    return size;
  // The wrapped lines are dropped: text with breaks keeps its own lines, and other text is spread
  // over the rows the box can hold.
  lines.clear();
  if (breaks)
    SplitAtLineFeeds(whole, lines);
  else
    BalanceLines(whole, lines, box);
  return BlockSize(lines);
}

// Walks each paragraph from blank to blank, keeping in `kept` the longest prefix that fits; the
// first prefix that is too wide ends the line at `kept`. At 10 units a character and width 50, "aa
// bbb" measures 20 at the first blank and 60 at the end, so "aa" and "bbb" become two lines.
void SDC::WrapParagraphs(const std::string& text, std::vector<std::string>& lines, int width, int mode)
{
  std::string rest;
  rest.reserve(text.size());
  // Line feeds are dropped, so a CR LF pair ends one paragraph, not two.
  for (char c : text) {
    if (c != '\n')
      rest += c;
  }
  const std::string hyphen = HyphenText();
  std::size_t from = 0;
  while (from < rest.size()) {
    const std::size_t cr = rest.find('\r', from);
    const std::size_t end = cr == std::string::npos ? rest.size() : cr;
    // The added blank closes the last word, so that it is measured like the others.
    const std::string paragraph = rest.substr(from, end - from) + ' ';
    from = cr == std::string::npos ? rest.size() : cr + 1;
    const std::size_t linesBefore = lines.size();
    std::size_t start = 0;
    std::size_t kept = 0;  // bytes of the longest fitting prefix ending before a blank
    std::size_t at = 0;
    while (at < paragraph.size()) {
      if (paragraph[at] != ' ' || at == start) {
        at = Utf8Next(paragraph, at);
        continue;
      }
      const int w = Qry_TextExtent(std::string_view(paragraph).substr(start, at - start)).cx;
      if (w <= width) {
        kept = at - start;
        at = SkipBlanks(paragraph, at);
        continue;
      }
      std::size_t taken = kept;
      // Not even the first word fits. Balancing keeps it whole and lets it stick out; cutting
      // tries the last hyphen that fits, then whole characters.
      if (taken == 0 && mode == kWrapBalance) {
        taken = at - start;
      } else if (taken == 0) {
        const std::string_view word = std::string_view(paragraph).substr(start, at - start);
        // Goes through the hyphens from the right. A hyphen at 0 ends the search, because h - 1
        // would wrap round to the largest position.
        for (std::size_t h = word.rfind(hyphen); h != std::string_view::npos && taken == 0;
             h = h == 0 ? std::string_view::npos : word.rfind(hyphen, h - 1))
        {
          if (Qry_TextExtent(word.substr(0, h + hyphen.size())).cx <= width)
            taken = h + hyphen.size();
        }
        if (taken == 0) {
          // The longest run of whole characters that fits, at least one.
          taken = Utf8Next(word, 0);
          while (taken < word.size()) {
            const std::size_t next = Utf8Next(word, taken);
            if (Qry_TextExtent(word.substr(0, next)).cx > width)
              break;
            taken = next;
          }
        }
      }
      lines.push_back(paragraph.substr(start, taken));
      // Blanks at the break belong to neither line. `taken` covers at least one character, so the
      // walk moves on even at width 0.
      start = SkipBlanks(paragraph, start + taken);
      kept = 0;
      at = start;
    }
    if (kept > 0)
      lines.push_back(paragraph.substr(start, kept));
    // An empty paragraph still takes up a line.
    if (lines.size() == linesBefore)
      lines.emplace_back();
  }
}

// Ends a line at the first blank where its width reaches the total divided by the rows: 900 units
// in 3 rows break at the first blank at or past 300. A line can therefore be wider than the box.
void SDC::BalanceLines(const std::string& text, std::vector<std::string>& lines, const SRect& box)
{
  const int lineHeight = Qry_LayoutLineHeight();
  // 64 bits: the magnitude of the most negative height does not fit an int.
  const int rows = static_cast<int>(std::clamp<std::int64_t>(std::llabs(std::int64_t{BoxHeight(box)} / lineHeight), 1,
                                                             std::numeric_limits<int>::max()));
  const int target = Qry_TextExtent(text).cx / rows;
  const std::string walked = text + ' ';
  std::size_t start = 0;
  std::size_t at = Utf8Next(walked, 0);
  while (at < walked.size()) {
    if (walked[at] == ' ' && Qry_TextExtent(std::string_view(walked).substr(start, at - start)).cx >= target) {
      lines.push_back(walked.substr(start, at - start));
      start = SkipBlanks(walked, at);
      at = start;
      continue;
    }
    at = Utf8Next(walked, at);
  }
  if (start < walked.size())
    lines.push_back(walked.substr(start));
}

// Splits the text into the part the box holds and the rest. Text of nothing but white space
// returns early and leaves `fitting`, `rest` and `lines` untouched.
void SDC::Exec_SplitToFit(std::string_view text, const SRect& box, std::string& fitting, std::string& rest,
                          std::vector<std::string>* lines)
{
  const std::string whole = TrimRight(text);
  if (whole.empty())
    return;
  const int lineHeight = Qry_LayoutLineHeight();
  const int capacity = BoxHeight(box) / lineHeight;
  const int width = BoxWidth(box);
  std::size_t at = 0;
  int count = 0;
  std::size_t split = whole.size();
  std::size_t last = 0;
  std::vector<std::string> accepted;
  while (capacity >= 0 && at < whole.size()) {
    const std::size_t cr = whole.find('\r', at);
    const std::size_t end = cr == std::string::npos ? whole.size() : cr;
    std::size_t lineEnd = 0;
    if (end == at) {
      accepted.emplace_back();
      lineEnd = at + 1;
    } else {
      const std::string_view line = std::string_view(whole).substr(at, end - at);
      int fit = 0;
      // Without a measurement a character is taken to be as wide as a line is high. The result
      // counts characters, so Utf8Offset turns it into bytes.
      if (!m_attrib || !m_attrib->GetTextExtentExPoint(line, width, &fit, nullptr, nullptr))
        fit = width / lineHeight;
      // At least one character, so that every line moves on.
      const std::size_t fitBytes = std::max(Utf8Offset(line, static_cast<std::size_t>(std::max(0, fit))),
                                            std::min(line.size(), Utf8Next(line, 0)));
      if (fitBytes < line.size()) {
        // The search includes the byte just past the fit, so a word ending exactly there stays on
        // the line. A blank before `at` belongs to an earlier line.
        const std::size_t blank = whole.rfind(' ', at + fitBytes);
        if (blank != std::string::npos && blank >= at) {
          lineEnd = blank + 1;
        } else {
          lineEnd = at + fitBytes;
          last = at;
        }
      } else {
        lineEnd = end;
      }
      accepted.push_back(whole.substr(at, lineEnd - at));
      // A line ending at its CR moves past the CR LF pair.
      if (lineEnd == end && cr != std::string::npos)
        lineEnd = std::min(whole.size(), end + 2);
    }
    ++count;
    // Overflow shows only at the line after the last one with room, and the split goes back to the
    // start of that last line. With capacity 3 and lines at bytes 0, 10, 20 and 30, broken at
    // blanks, it falls at 20 and two lines are kept.
    if (count > capacity) {
      split = last;
      break;
    }
    last = at;
    at = lineEnd;
    if (at < whole.size() && whole[at] == '\n')
      ++at;
  }
  if (split < whole.size()) {
    fitting = whole.substr(0, split);
    rest = whole.substr(split);
    accepted.resize(static_cast<std::size_t>(std::max(0, capacity - 1)));
  } else {
    fitting = whole;
    rest.clear();
  }
  if (lines)
    *lines = std::move(accepted);
}

// Cuts between characters and appends to `lines` without clearing it. At 20 units a character and
// width 50, "abcde" gives "ab", "cd" and "e".
void SDC::Exec_BreakWord(std::string_view text, int width, std::vector<std::string>& lines)
{
  if (Qry_TextExtent(text).cx <= width) {
    lines.emplace_back(text);
    return;
  }
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t next = Utf8Next(text, at);
    const std::string_view piece = text.substr(start, next - start);
    // The test at > start gives a character wider than the whole width a line of its own.
    if (at > start && Qry_TextExtent(piece).cx > width) {
      lines.emplace_back(text.substr(start, at - start));
      start = at;
    }
    at = next;
  }
  if (start < text.size())
    lines.emplace_back(text.substr(start));
}

int SDC::Qry_TextEscapement(double angle, bool mirrored)
{
  angle = NormaliseTextAngle(angle);
  // In tenths of a degree: a quarter turn gives -900, or 900 when mirrored.
  const int escapement = angle == 0.0 ? 0 : -10 * RadToDegInt(angle);
  return mirrored ? -escapement : escapement;
}

SQuad SDC::DrawTextBox(const std::vector<std::string>& lines, const SRect& box, double angle)
{
  // The pixel size is rounded up before doubling: 15.2 units per pixel give a growth of 32.
  return LayOutTextBox(lines, box, angle, true, 2 * static_cast<int>(std::ceil(m_unitsPerPixel)));
}

SQuad SDC::Qry_TextBox(const std::vector<std::string>& lines, const SRect& box, double angle, int marginPixels)
{
  // Rounded up after multiplying, so 2 pixels of 15.2 units give 31.
  const int growth = marginPixels == 0 ? 0 : static_cast<int>(std::ceil(marginPixels * m_unitsPerPixel));
  return LayOutTextBox(lines, box, angle, false, growth);
}

// Places the lines in the box, draws them if asked and returns the corners of the area they cover,
// turned with the text. Drawing and measuring share this one walk, so the area reported follows
// the same placement as the text drawn. With no lines it returns the box unturned.
SQuad SDC::LayOutTextBox(const std::vector<std::string>& lines, const SRect& box, double angle, bool draw, int growth)
{
  if (lines.empty())
    return SQuad(box);
  // Turned text gets its background as a polygon over the measured area, painted first, and is
  // itself drawn transparent. The inner call only measures, so the recursion stops there.
  if (draw && m_output && angle != 0.0 && m_textBkColor != kNoColor) {
    const SQuad back = Qry_TextBox(lines, box, angle, 0);
    CBrush brush(Qry_DisplayColor(m_textBkColor));
    const CPen previousPen = m_output->GetCurrentPen();
    const CBrush previousBrush = m_output->SelectObject(brush);
    m_output->SelectStockObject(NULL_PEN);
    const POINT corners[] = {{back.corners[0].x, back.corners[0].y},
                             {back.corners[1].x, back.corners[1].y},
                             {back.corners[2].x, back.corners[2].y},
                             {back.corners[3].x, back.corners[3].y}};
    m_output->Polygon(corners);
    // The former pen and brush go back in before the local brush goes out of scope.
    m_output->SelectObject(previousPen);
    m_output->SelectObject(previousBrush);
  }
  const SPoint centre = box.Qry_Center();
  TEXTMETRIC metrics;
  // Without metrics no line is placed or drawn, and the box stands for the text's area.
  if (!m_attrib || !m_attrib->GetTextMetrics(metrics)) {
    SQuad corners(box);
    if (angle != 0.0)
      corners.Rotate(angle, centre);
    return corners;
  }
  int ascent = metrics.tmAscent;
  int descent = metrics.tmDescent;
  if (metrics.tmHeight == 0) {
    const int height = Qry_TextExtent("Xj").cy;
    ascent = ascent != 0 ? ascent : height - height / 4;
    descent = height / 4;
  }
  const int count = static_cast<int>(lines.size());
  // In 64 bits, saturated to the world: a box at the far ends of the world stays there.
  const std::int64_t spare = (std::int64_t{box.top} - box.bottom) - std::int64_t{m_lineHeight} * count;
  // For a box from 1000 down to 0 and three lines of 200, `spare` is 400, so the block starts 0,
  // 200 or 400 below the top. If the block is taller than the box, `spare` is negative and middle
  // or bottom alignment lifts it above the top.
  const std::int64_t offset = m_vertAlign == 0 ? 0 : (m_vertAlign == 2 ? spare : spare / 2);
  const int x = m_horzAlign == 0   ? box.left
                : m_horzAlign == 2 ? box.right
                                   : SaturateCoordinate((std::int64_t{box.left} + box.right) / 2);
  const std::int64_t firstBaseline = std::int64_t{box.top} - (offset + ascent);
  // Angles close to 0 become exactly 0, which the comparisons with 0.0 below rely on.
  angle = NormaliseTextAngle(angle);

  DeviceTextColours before;
  if (draw && m_output) {
    before = SetDeviceTextColours(m_textBkColor == kNoColor || angle != 0.0);
    m_output->SetTextAlign(static_cast<UINT>(m_readingOrder) | TA_BASELINE | HorizontalAlignment(m_horzAlign));
  }

  // The device turns glyphs counter-clockwise as it shows them, while the anchors above turn with the
  // world: where the mapping runs y up the device, a world angle turns the same way on it, and the
  // glyphs take the escapement's other sign to follow their anchors.
  const bool yRunsUp = (m_mapping.windowExt.cy < 0) != (m_mapping.viewportExt.cy < 0);
  // Drawing with m_outputRecord set flips the sign, and so does y running up, so the two together
  // cancel.
  const int escapement = Qry_TextEscapement(angle, (draw && m_outputRecord) != yRunsUp);
  LOGFONT font;
  Qry_CurrentLogFont(font);
  const bool turned = font.lfEscapement != escapement || font.lfOrientation != escapement;
  if (turned) {
    LOGFONT turnedFont = font;
    turnedFont.lfEscapement = escapement;
    turnedFont.lfOrientation = escapement;
    turnedFont.lfClipPrecision = kClipAngles;
    SelectFont(turnedFont);
  }

  SRect extent;
  for (int k = 0; k < count; ++k) {
    const int baseline = SaturateCoordinate(firstBaseline - std::int64_t{k} * m_lineHeight);
    SPoint anchor(x, baseline);
    // The start of each line is turned on its own, while `extent` gathers the lines unturned and
    // is turned once at the end.
    if (angle != 0.0)
      anchor.RotateAbout(angle, centre);
    if (draw && m_output)
      m_output->TextOut(anchor.x, anchor.y, lines[static_cast<std::size_t>(k)]);
    const int w = Qry_TextExtent(lines[static_cast<std::size_t>(k)]).cx;
    const int left = SaturateCoordinate(m_horzAlign == 0   ? std::int64_t{x}
                                        : m_horzAlign == 2 ? std::int64_t{x} - w
                                                           : std::int64_t{x} - w / 2 - 1);
    const SRect line(left, SaturateCoordinate(std::int64_t{baseline} + ascent),
                     SaturateCoordinate(std::int64_t{left} + w), SaturateCoordinate(std::int64_t{baseline} - descent));
    if (k == 0) {
      extent = line;
    } else {
      extent.left = std::min(extent.left, line.left);
      extent.right = std::max(extent.right, line.right);
      // World y runs up, so the union takes the larger top and the smaller bottom.
      extent.top = std::max(extent.top, line.top);
      extent.bottom = std::min(extent.bottom, line.bottom);
    }
  }

  if (draw && m_output)
    PutBackDeviceTextColours(before);
  // Measuring selects the turned font as well, so the font goes back whether or not anything was
  // drawn.
  if (turned)
    SelectFont(font);

  // Grown before turning, so that the margin runs parallel to the edges of the text.
  extent.Inflate(growth, growth);
  SQuad corners(extent);
  if (angle != 0.0)
    corners.Rotate(angle, centre);
  return corners;
}
