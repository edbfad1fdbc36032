// The text component's layout in boxes: the margin inset, measuring, drawing through the cached
// layout, and shrinking the font until the text fits.
#include "core/base/MathUtil.h"
#include "geometry/DivisorCheck.h"
#include "geometry/SQuad.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr const char* kTextSource = "ksText";
// Where the fit divides by the context's text scale.
constexpr int kAtFitTextScale = 1;
constexpr int kMaxFitTries = 6;
// Each try shrinks a little more than the ratio asks, so that rounding does not stall the fit.
constexpr double kFitShrink = 0.95;
// The most a balanced over-wide line lets a try keep of the height.
constexpr double kMaxBlankLineShrink = 0.9;

bool IsBlankText(const std::string& text)
{
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The twips height of a logical height on the context, over its text scale x, as a negative
// (point) font height; nullopt after the divisor message when the text scale is 0.
std::optional<LONG> PointHeight(const SDC& dc, double logical)
{
  const double scale = dc.Qry_TextScaleX();
  if (!Divisible(scale, kTextSource, kAtFitTextScale))
    return std::nullopt;
  return -std::abs(RoundToInt(dc.Qry_Scale().LogicalToTwips(logical) / scale));
}
}  // namespace

SRect ksText::Qry_InsetBox(const SDC& dc, const SRect& box) const
{
  if (m_margin == 0)
    return box;
  const std::int64_t h = dc.Qry_TextExtent("A").cy;
  // Positive: a fifth of H across, a tenth up and down. Negative: |margin| percent of H all round.
  const std::int64_t across = m_margin > 0 ? h / 5 : std::abs(std::int64_t{m_margin}) * h / 100;
  const std::int64_t upDown = m_margin > 0 ? h / 10 : across;
  return SRect(SaturateCoordinate(box.left + across), SaturateCoordinate(box.top - upDown),
               SaturateCoordinate(box.right - across), SaturateCoordinate(box.bottom + upDown));
}

SRect ksText::Qry_TextBox(SDC& dc, const kBaseStyle& style, const SRect& box, double angle) const
{
  if (m_text.empty())
    return box;
  kDCStateGuard guard(dc, style);
  const SRect inset = Qry_InsetBox(dc, box);
  std::vector<std::string> lines;
  dc.Exec_WrapText(m_text, lines, inset, m_breakMode);
  const SRect bounds = lines.empty() ? SRect() : dc.Qry_TextBox(lines, inset, angle, 0).Qry_BoundingRect();
  guard.Restore();
  return bounds;
}

void ksText::Exec_Draw(SDC& dc, double angle, const SRect& box)
{
  if (IsBlankText(m_text))
    return;
  const SRect inset = Qry_InsetBox(dc, box);
  const SIZE sample = dc.Qry_TextExtent(kSampleText);
  if (m_layout && !m_layout->lines.empty() && m_layout->breakMode == m_breakMode &&
      m_layout->sampleExtent.cx == sample.cx && m_layout->sampleExtent.cy == sample.cy &&
      m_layout->boxWidth == box.Width())
  {
    m_layout->corners = dc.DrawTextBox(m_layout->lines, inset, angle).corners;
    return;
  }
  std::vector<std::string> lines;
  const SIZE size = dc.Exec_WrapText(m_text, lines, inset, m_breakMode);
  if (!lines.empty())
    DrawAndCache(dc, std::move(lines), inset, box.Width(), angle, m_breakMode, size.cx, sample);
}

void ksText::Exec_FitText(SDC& dc, double angle, bool keepSize, COLORREF textBkColour, const SRect& box)
{
  const std::int32_t boxWidth = box.Width();
  const std::int32_t boxHeight = box.Height();
  if (m_text.empty() || boxWidth <= 0 || boxHeight <= 0)
    return;
  const auto lineCount = 1 + std::count(m_text.begin(), m_text.end(), '\r');
  const std::optional<LONG> start = PointHeight(dc, static_cast<double>(boxHeight / lineCount));

  LOGFONT saved;
  dc.Qry_CurrentLogFont(saved);
  const COLORREF savedBk = dc.SetTextBkColor(textBkColour);
  LOGFONT work = saved;
  if (start) {
    if (work.lfHeight > 0)
      work.lfHeight = PointHeight(dc, work.lfHeight).value_or(work.lfHeight);
    if (!keepSize || std::abs(work.lfHeight) > std::abs(*start))
      work.lfHeight = *start;
    dc.SelectFont(work);
  }
  // Without a starting height the font stays and the first try draws.
  const int tries = start ? kMaxFitTries : 1;
  const SIZE sample = dc.Qry_TextExtent(kSampleText);
  for (int attempt = 1; attempt <= tries; ++attempt) {
    std::vector<std::string> lines;
    const SIZE size = dc.Exec_WrapText(m_text, lines, box, SDC::kWrapBalance);
    const bool wide = size.cx > boxWidth;
    const bool high = size.cy > boxHeight;
    if ((!wide && !high) || attempt == tries) {
      DrawAndCache(dc, std::move(lines), box, boxWidth, angle, SDC::kWrapBalance, size.cx, sample);
      break;
    }
    // A balanced line that still overflows at a blank would break again at a smaller size: the
    // height per line of one line more, as a share of the present height per line, bounds the fit.
    bool blankLine = false;
    double e = 1.0;
    if (size.cy > 0) {
      const double n = static_cast<double>(lines.size());
      for (const std::string& line : lines) {
        if (line.find(' ') != std::string::npos && dc.Qry_TextExtent(line).cx > boxWidth) {
          blankLine = true;
          e = std::min(kMaxBlankLineShrink, (boxHeight / (n + 1.0)) / (size.cy / n));
          break;
        }
      }
    }
    const double b = wide ? static_cast<double>(boxWidth) / size.cx : 1.0;
    const double c = high ? static_cast<double>(boxHeight) / size.cy : 1.0;
    double f = wide && high ? std::min(b, c) : (wide ? b : c);
    if (blankLine)
      f = std::max(e, f);
    work.lfHeight = -static_cast<LONG>(std::ceil(f * kFitShrink * std::abs(static_cast<double>(work.lfHeight))));
    dc.SelectFont(work);
  }
  dc.SelectFont(saved);
  dc.SetTextBkColor(savedBk);
}

void ksText::Exec_OffsetLayout(const SPoint& delta)
{
  if (!m_layout)
    return;
  for (SPoint& corner : m_layout->corners)
    corner.Offset(delta);
}

void ksText::DrawAndCache(SDC& dc, std::vector<std::string> lines, const SRect& box, std::int32_t boxWidth,
                          double angle, int breakMode, std::int32_t totalWidth, const SIZE& sample)
{
  const SQuad corners = dc.DrawTextBox(lines, box, angle);
  auto layout = std::make_unique<ksTextLayout>();
  layout->boxWidth = boxWidth;
  layout->breakMode = static_cast<BYTE>(breakMode);
  layout->totalWidth = totalWidth;
  layout->context = &dc;
  layout->sampleExtent = sample;
  layout->corners = corners.corners;
  layout->lines = std::move(lines);
  layout->fontHeight = dc.Qry_FontHeight();
  m_layout = std::move(layout);
}
