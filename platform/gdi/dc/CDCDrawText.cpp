// DrawText: text formatted into a rectangle (alignment, line breaks, word wrapping, tabs, mnemonic
// prefixes and ellipses), laid out with the device context's text measurer.

#include "gdi/dc/CDCImpl.h"

#include <algorithm>
#include <cmath>

namespace {

// Lays text out as a list of lines, then either measures them or draws them. The text is first
// reduced to a plain string by stripping prefixes, expanding tabs and replacing line breaks as the
// format flags ask. That string is cut into byte ranges, one per paragraph or, when wrapping, one
// per run of words that fits. Widths, line heights and positions are worked out in device pixels,
// and results for the caller are converted back to logical units at the end.
struct Line {
  std::size_t begin;  // byte range in the plain text
  std::size_t end;
  std::string text;  // what is shown (the range, or a shortened form with an ellipsis)
};

// Strips '&' prefixes ("&&" is a literal '&'); `underline` receives the byte offset of the character
// the first single '&' marks.
std::string StripPrefixes(std::string_view text, std::size_t& underline)
{
  std::string plain;
  underline = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      plain += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      plain += '&';
      ++i;
    } else if (i + 1 < text.size() && underline == std::string::npos) {
      // The mark is an offset in the stripped text: "Save &As" gives "Save As" and 5. A later
      // single '&', or one at the very end, is dropped without marking anything.
      underline = plain.size();
    }
  }
  return plain;
}

// Tabs become spaces up to the next multiple of eight characters in the line.
std::string ExpandTabs(std::string_view text)
{
  std::string expanded;
  std::size_t column = 0;
  for (std::size_t at = 0; at < text.size(); at = Utf8Next(text, at)) {
    const char c = text[at];
    if (c == '\t') {
      // After "ab" the column is 2, so the tab becomes 6 spaces; a tab already at column 8 adds a
      // full 8. Columns count characters, not bytes.
      const std::size_t spaces = 8 - column % 8;
      expanded.append(spaces, ' ');
      column += spaces;
      continue;
    }
    expanded.append(text.substr(at, Utf8Next(text, at) - at));
    column = (c == '\n' || c == '\r') ? 0 : column + 1;
  }
  return expanded;
}

}  // namespace

// Returns the text height in logical units, or 0 without a Cairo context. `rect` changes only
// under DT_CALCRECT, which returns before anything is drawn or recorded.
int CDC::DrawText(std::string_view text, RECT& rect, UINT format)
{
  Impl& d = *impl_;
  if (!d.cr)
    return 0;
  std::size_t underline = std::string::npos;
  std::string plain = (format & DT_NOPREFIX) ? std::string(text) : StripPrefixes(text, underline);
  if (format & DT_EXPANDTABS)
    plain = ExpandTabs(plain);
  if (format & DT_SINGLELINE)
    std::replace_if(
        plain.begin(), plain.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');

  const FontSpec font = d.Realise();
  TextMeasurer& measurer = d.Measurer();
  auto measure = [&](std::size_t begin, std::size_t end) {
    return measurer.Width(font, std::string_view(plain).substr(begin, end - begin));
  };
  const RECT box = d.ToDeviceRect(rect.left, rect.top, rect.right, rect.bottom);
  const double available = box.right - box.left;
  const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);

  std::vector<Line> lines;
  std::size_t paragraphStart = 0;
  // The `<=` lets an empty string, and the empty piece after a final line break, still yield a
  // line, so both count towards the height.
  while (paragraphStart <= plain.size()) {
    std::size_t paragraphEnd = plain.find_first_of("\r\n", paragraphStart);
    if (paragraphEnd == std::string::npos)
      paragraphEnd = plain.size();
    std::size_t start = paragraphStart;
    do {
      std::size_t end = paragraphEnd;
      if (wrap) {
        // The longest run of whole words from `start` that fits; a first word too long stands alone
        // (or, for edit-control text, is broken between characters).
        std::size_t best = std::string::npos;
        for (std::size_t i = start;;) {
          std::size_t j = plain.find(' ', i);
          if (j == std::string::npos || j > paragraphEnd)
            j = paragraphEnd;
          if (measure(start, j) > available)
            break;
          // With equally wide characters and room for seven, "aaa bbb ccc" tries the ends 3, 7 and
          // 11 and keeps 7; "ccc" then starts the next line at 8.
          best = j;
          if (j == paragraphEnd)
            break;
          i = j + 1;
        }
        if (best == std::string::npos || best == start) {
          std::size_t word = plain.find(' ', start);
          best = (word == std::string::npos || word > paragraphEnd) ? paragraphEnd : word;
          if (format & DT_EDITCONTROL) {
            // At least one character is taken even when none fits, so that `start` moves on and
            // the loop ends.
            std::size_t fit = Utf8Next(plain, start);
            while (fit < best && measure(start, Utf8Next(plain, fit)) <= available)
              fit = Utf8Next(plain, fit);
            best = std::min(best, fit);
          }
        }
        end = best;
      }
      lines.push_back({start, end, plain.substr(start, end - start)});
      start = end;
      // The spaces at a break belong to neither line. Skipping them also gets past a leading space
      // whose line came out empty, which would otherwise repeat for ever.
      while (start < paragraphEnd && plain[start] == ' ')
        ++start;
    } while (wrap && start < paragraphEnd);
    if (paragraphEnd >= plain.size())
      break;
    // "\r\n" ends one line, not two.
    paragraphStart =
        paragraphEnd +
        ((plain[paragraphEnd] == '\r' && paragraphEnd + 1 < plain.size() && plain[paragraphEnd + 1] == '\n') ? 2 : 1);
  }

  if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    for (Line& line : lines) {
      if (measurer.Width(font, line.text) <= available)
        continue;
      // Whole characters are cut from the end until the rest fits together with the dots; if none
      // fits, the dots stand alone even when too wide. `begin` and `end` keep the range of the
      // full line.
      std::string shortened = line.text;
      while (!shortened.empty() && measurer.Width(font, shortened + "...") > available)
        shortened.resize(Utf8Offset(shortened, Utf8Length(shortened) - 1));
      line.text = shortened + "...";
    }
  }

  const FontMetrics& metrics = d.RealisedMetrics();
  const double lineHeight =
      metrics.ascent + metrics.descent + ((format & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
  const double total = lineHeight * static_cast<double>(lines.size());
  const int logicalHeight = RoundNearest(total / d.ScaleY());

  if (format & DT_CALCRECT) {
    double widest = 0;
    for (const Line& line : lines)
      widest = std::max(widest, measurer.Width(font, line.text));
    // Wrapped text narrows the rectangle to its widest line as well as widening it.
    rect.right = rect.left + static_cast<LONG>(std::ceil(widest / d.ScaleX())) * (d.state.map.ScaleX() < 0 ? -1 : 1);
    // Rounding up keeps the rectangle from cutting the text, while the returned height goes to the
    // nearest unit: a total of 30.4 gives a rectangle 31 high and a result of 30.
    rect.bottom = rect.top + static_cast<LONG>(std::ceil(total / d.ScaleY())) * (d.state.map.ScaleY() < 0 ? -1 : 1);
    return logicalHeight;
  }

  // Vertical alignment applies to DT_SINGLELINE text alone; other text starts at the top of the
  // box.
  double y = box.top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = box.bottom - lineHeight;
  }
  const bool clip = !(format & DT_NOCLIP);
  if (clip) {
    // The box narrows the clip already in force, and the matching restore after the last line
    // brings that clip back.
    cairo_save(d.cr);
    cairo_rectangle(d.cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
    cairo_clip(d.cr);
  }
  for (const Line& line : lines) {
    const double width = measurer.Width(font, line.text);
    double x = box.left;
    if (format & DT_CENTER)
      x = box.left + (available - width) / 2;
    else if (format & DT_RIGHT)
      x = box.right - width;
    if (MetaRecords* r = d.Record()) {
      // Each line is recorded at its own top left point, already wrapped and aligned, so playback
      // need not repeat the layout.
      const POINT at = d.state.map.DPtoLP(POINT{RoundNearest(x), RoundNearest(y)});
      r->ExtTextOut(at.x, at.y, TA_LEFT | TA_TOP, 0, nullptr, line.text, {});
    }
    d.ShowText({x, y}, line.text, TA_LEFT | TA_TOP, {});
    // The last test keeps the offset inside the text of a line that an ellipsis has shortened.
    if (underline != std::string::npos && !(format & DT_HIDEPREFIX) && underline >= line.begin &&
        underline < line.end && underline - line.begin < line.text.size())
    {
      const std::string_view shown(line.text);
      const std::size_t at = underline - line.begin;
      const double x0 = x + measurer.Width(font, shown.substr(0, at));
      const double x1 = x + measurer.Width(font, shown.substr(0, Utf8Next(shown, at)));
      cairo_new_path(d.cr);
      // The rule is one pixel high, just under the baseline, and at least one pixel wide even for
      // a very narrow character.
      cairo_rectangle(d.cr, std::floor(x0), std::floor(y + metrics.ascent) + 1, std::max(1.0, std::round(x1 - x0)), 1);
      d.SetSourceColor(d.cr, d.state.textColor);
      cairo_fill(d.cr);
    }
    y += lineHeight;
  }
  if (clip)
    cairo_restore(d.cr);
  return logicalHeight;
}
