// Fonts of the drawing context: heights in twips on scaled drawings, the default font of the
// shapes, and the line height that text layout steps by.

#include "core/base/MathUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
constexpr LONG kDefaultFontTwips = 200;

std::string ShapesTypeFace()
{
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals (tools, tests) the profile's setting as the globals would read it.
  return globals ? globals->GetGdiObjects().typeFaceShapes : IniReadString("Fonts", "TypeFaceShapes", "Arial");
}

// Metres per world unit as the font rule counts them: the unit kinds 1 to 6, 1.0 for others.
double MetresPerWorldUnit(std::int32_t worldUnit)
{
  return worldUnit >= 1 && worldUnit <= 6 ? kDgmScale::MetersPerUnit(worldUnit) : 1.0;
}
}  // namespace

void SDC::Qry_CurrentLogFont(LOGFONT& font)
{
  if (!m_currentFont) {
    LOGFONT record;
    record.lfHeight = kDefaultFontTwips;
    record.lfCharSet = DEFAULT_CHARSET;
    const std::string face = ShapesTypeFace();
    std::strncpy(record.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    m_fontRecord = record;
    SelectFontOfHeight(record, std::abs(m_scale.TwipsToLogical(kDefaultFontTwips)));
  }
  font = m_fontRecord;
}

void SDC::SelectFont(const LOGFONT& font)
{
  m_fontRecord = font;
  int height = font.lfHeight;
  if (height <= 0) {
    double twips = std::abs(static_cast<double>(font.lfHeight));
    const bool scaled =
        MetresPerWorldUnit(m_scale.Qry_WorldUnit()) != kDgmScale::MetersPerPageUnit(m_scale.Qry_PageUnit()) ||
        m_scale.Qry_Ratio() != 1.0;
    if (scaled)
      twips *= m_textScaleX;
    height = std::abs(m_scale.TwipsToLogical(RoundToInt(twips)));
  }
  SelectFontOfHeight(font, height);
  m_fontHeight = std::abs(height == 0 ? 1 : height);
  SetLineHeightFromFont();
}

void SDC::SetLineHeightFromFont()
{
  m_lineHeight = 0;
  TEXTMETRIC metrics;
  if (m_scale.Qry_PageUnit() == kDgmScale::kPagePixel && m_scale.Qry_WorldUnit() == kDgmScale::kPixel && m_attrib &&
      m_attrib->GetTextMetrics(metrics))
    m_lineHeight = metrics.tmHeight;
  if (m_lineHeight == 0) {
    // The height and a tenth of it (at least 2) in 64 bits: a stored font of any height saturates.
    const std::int64_t lead = std::max<std::int64_t>(2, static_cast<std::int64_t>(std::ceil(m_fontHeight / 10.0)));
    m_lineHeight = static_cast<int>(std::min<std::int64_t>(std::int64_t{m_fontHeight} + lead, INT_MAX));
  }
}

void SDC::SelectFontOfHeight(const LOGFONT& record, int height)
{
  LOGFONT selected = record;
  selected.lfHeight = height == 0 ? 1 : -height;
  if (CFont* font = m_fontCache.Lookup(selected)) {
    m_currentFont = font;
    ForEachDC([font](CDC& dc) { dc.SelectObject(*font); });
  }
}

BOOL SDC::CreateFontIndirect(CFont* font, LOGFONT* record)
{
  if (!font || !record)
    return 0;
  if (record->lfCharSet == 0)
    record->lfCharSet = DEFAULT_CHARSET;
  return font->CreateFontIndirect(*record) ? 1 : 0;
}
