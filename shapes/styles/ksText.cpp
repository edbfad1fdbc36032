/*
 * Holds a shape's text and its settings, and decides when the cached layout must go. Five settings
 * have an include bit that the setters mark; CopyInto passes on only marked settings, and
 * InheritFrom fills in only unmarked ones, so the two complement each other along a style chain.
 * Text, margin and break mode have no bit and are simply carried over. Setters for the text, font
 * and alignments drop the layout, because the line breaks or drawn corners depend on them.
 */
#include "shapes/styles/ksText.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/StyleColourRecord.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_SERIAL(ksText, kBaseStyle, SerialSchemaOf("ksText"))

namespace {
// Lowest point height that scaling leaves: 4 points.
constexpr std::int32_t kMinPointHeight = 80;

}  // namespace

ksText::ksText()
{
  InitDefaultLogFont(m_font);
}

ksText::ksText(const LOGFONT& font, BYTE horzAlign, BYTE vertAlign, const viColor& textColour, const viColor& bkColour,
               std::int16_t margin)
    : m_font(font),
      m_textColour(textColour),
      m_bkColour(bkColour),
      m_horzAlign(horzAlign),
      m_vertAlign(vertAlign),
      m_margin(margin)
{
  // With all five bits set, a later InheritFrom takes no value from the other component.
  SetIncludeBits(kIncludeTextColour | kIncludeBkColour | kIncludeHorzAlign | kIncludeVertAlign | kIncludeFont);
}

// With no bit set, Qry_LogFont returns this font while Qry_Font answers false, and InheritFrom may
// replace the font and both alignments.
ksText::ksText(const LOGFONT& font, BYTE horzAlign, BYTE vertAlign)
    : m_font(font), m_horzAlign(horzAlign), m_vertAlign(vertAlign)
{}

// The default constructor runs first because CopyInto passes on only marked settings; an unmarked
// font or colour of the other therefore ends up as the default here, not as the other's value.
ksText::ksText(const ksText& other) : ksText()
{
  other.CopyInto(*this);
}

ksText::~ksText() = default;

void ksText::Exec_Scale(double factor)
{
  // A logical height of 100 scaled by 1.5 becomes 150; a negative height is in points and does not
  // follow the size of the shape.
  if (m_font.lfHeight > 0)
    m_font.lfHeight = std::abs(RoundToInt(m_font.lfHeight * factor));
  DropLayout();
  kBaseStyle::Exec_Scale(factor);
}

void ksText::Exec_DropHandleCache()
{
  DropLayout();
  kBaseStyle::Exec_DropHandleCache();
}

void ksText::Exec_CopyTo(kBaseStyle& target) const
{
  // The font and alignments passed here only seed a newly made component and stay unmarked there;
  // CopyInto then marks just those that are marked here.
  CopyInto(*target.Exec_EnsureText(m_font, m_horzAlign, m_vertAlign));
  kBaseStyle::Exec_CopyTo(target);
}

void ksText::SetText(std::string text)
{
  // Returning early keeps the cached lines when the same text is set again.
  if (text == m_text)
    return;
  m_text = std::move(text);
  DropLayout();
}

void ksText::SetTextColor(const viColor& colour)
{
  // The layout stays, since a colour changes neither the line breaks nor the corners.
  m_textColour = colour;
  SetIncludeBits(kIncludeTextColour);
}

void ksText::SetTextBkColor(const viColor& colour)
{
  m_bkColour = colour;
  SetIncludeBits(kIncludeBkColour);
}

void ksText::SetHorzAlign(BYTE align)
{
  m_horzAlign = align;
  SetIncludeBits(kIncludeHorzAlign);
  DropLayout();
}

void ksText::SetVertAlign(BYTE align)
{
  m_vertAlign = align;
  SetIncludeBits(kIncludeVertAlign);
  DropLayout();
}

void ksText::SetFont(const LOGFONT& font)
{
  m_font = font;
  SetIncludeBits(kIncludeFont);
  DropLayout();
}

void ksText::SetDefaultFont(const LOGFONT& font)
{
  m_font = font;
  // Unmarked, the font serves as a fallback that InheritFrom may replace and CopyInto does not
  // pass on.
  ClearIncludeBits(kIncludeFont);
  DropLayout();
}

bool ksText::Qry_TextColor(viColor& colour) const
{
  if (!Qry_IncludeBits(kIncludeTextColour))
    return false;
  colour = m_textColour;
  return true;
}

bool ksText::Qry_BkColor(viColor& colour) const
{
  if (!Qry_IncludeBits(kIncludeBkColour))
    return false;
  colour = m_bkColour;
  return true;
}

bool ksText::Qry_HorzAlign(BYTE& align) const
{
  if (!Qry_IncludeBits(kIncludeHorzAlign))
    return false;
  align = m_horzAlign;
  return true;
}

bool ksText::Qry_VertAlign(BYTE& align) const
{
  if (!Qry_IncludeBits(kIncludeVertAlign))
    return false;
  align = m_vertAlign;
  return true;
}

bool ksText::Qry_Font(LOGFONT& font) const
{
  if (!Qry_IncludeBits(kIncludeFont))
    return false;
  font = m_font;
  return true;
}

bool ksText::Qry_StringAt(int index, std::string& text) const
{
  if (index < 0 || index >= Qry_StringCount())
    return false;
  text = m_strings[static_cast<std::size_t>(index)];
  return true;
}

void ksText::InheritFrom(const ksText& other)
{
  DropLayout();
  // The bits stay clear after taking a value, so a second call with another component replaces the
  // inherited values again.
  if (!Qry_IncludeBits(kIncludeFont))
    m_font = other.m_font;
  if (!Qry_IncludeBits(kIncludeTextColour))
    m_textColour = other.m_textColour;
  if (!Qry_IncludeBits(kIncludeBkColour))
    m_bkColour = other.m_bkColour;
  if (!Qry_IncludeBits(kIncludeHorzAlign))
    m_horzAlign = other.m_horzAlign;
  if (!Qry_IncludeBits(kIncludeVertAlign))
    m_vertAlign = other.m_vertAlign;
}

void ksText::CopyInto(ksText& target) const
{
  if (Qry_IncludeBits(kIncludeFont))
    target.SetFont(m_font);
  if (Qry_IncludeBits(kIncludeTextColour))
    target.SetTextColor(m_textColour);
  if (Qry_IncludeBits(kIncludeBkColour))
    target.SetTextBkColor(m_bkColour);
  if (Qry_IncludeBits(kIncludeHorzAlign))
    target.SetHorzAlign(m_horzAlign);
  if (Qry_IncludeBits(kIncludeVertAlign))
    target.SetVertAlign(m_vertAlign);
  // These three have no include bit, so they overwrite the target's values even when the text here
  // is empty.
  target.m_breakMode = m_breakMode;
  target.m_text = m_text;
  target.m_margin = m_margin;
  // Text, margin and break mode were assigned directly, and with no bit set no setter has dropped
  // the target's layout yet.
  target.DropLayout();
}

void ksText::Exec_ScaleFontHeight(double factor)
{
  const std::int32_t height = m_font.lfHeight;
  if (height < 0) {
    // The height is made positive for rounding and the limit, then negative again: -200 scaled by
    // 0.3 gives 60, which is raised to 80 and stored as -80.
    m_font.lfHeight = -std::max(RoundToInt(-static_cast<double>(height) * factor), kMinPointHeight);
    return;
  }
  std::int32_t scaled = RoundToInt(height * factor);
  // Rounding could swallow a small growth: 3 scaled by 1.1 rounds back to 3, so it becomes 4 and
  // repeated enlarging still makes progress.
  if (factor > 1.0 && scaled <= height)
    scaled = height + 1;
  m_font.lfHeight = std::max(scaled, 1);
}

void ksText::SetFontHeight(std::int32_t height)
{
  m_font.lfHeight = height;
  DropLayout();
}

void ksText::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  LogFont_Serialize(m_font, ar);
  if (ar.IsStoring()) {
    ar.WriteCString(m_text);
    ar << static_cast<std::uint32_t>(m_strings.size());
    for (const std::string& text : m_strings)
      ar.WriteCString(text);
  } else {
    DropLayout();
    m_text = ar.ReadCString();
    // Cleared before the schema test, so a record below schema 4 leaves an empty list and not the
    // strings held before loading.
    m_strings.clear();
    if (schema >= 4) {
      std::uint32_t count = 0;
      ar >> count;
      // Checked before the reserve, so a damaged count is met before memory is requested for it.
      ar.RequireBytes(count);  // each string has a length prefix of at least one byte
      m_strings.reserve(count);
      for (std::uint32_t i = 0; i < count; ++i)
        m_strings.push_back(ar.ReadCString());
    }
  }
  SerializeStyleColour(ar, m_textColour, schema >= 3);
  SerializeStyleColour(ar, m_bkColour, schema >= 3);
  if (ar.IsStoring()) {
    ar << m_horzAlign << m_vertAlign << m_margin << m_breakMode;
  } else {
    ar >> m_horzAlign >> m_vertAlign >> m_margin;
    // Assigned before the schema test, so a schema 1 record also resets a mode set earlier on this
    // object.
    m_breakMode = 2;
    if (schema >= 2)
      ar >> m_breakMode;
  }
  kBaseStyle::Serialize(ar);
}
