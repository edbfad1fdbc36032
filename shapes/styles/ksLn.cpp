/*
 * Keeps a shape's outline settings as plain values plus include bits: a setter stores a value and
 * marks it, a query answers only for a marked one, and copying replays the marked ones through the
 * target's own setters. Pattern and dash depend on each other, so the dash setter ends in the
 * pattern setter. Serialize carries all the values, marked or not, and the colour's form follows
 * the schema byte.
 */
#include "shapes/styles/ksLn.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/styles/StyleColourRecord.h"

IMPLEMENT_SERIAL(ksLn, kBaseStyle, SerialSchemaOf("ksLn"))

ksLn::ksLn() = default;

kBaseStyle* ksLn::SetLineColor(const viColor& colour)
{
  m_colour = colour;
  SetIncludeBits(kIncludeColour);
  return this;
}

kBaseStyle* ksLn::SetLineColor(COLORREF rgb, std::int16_t brightness)
{
  return SetLineColor(viColor(rgb, brightness));
}

kBaseStyle* ksLn::SetLinePattern(WORD pattern)
{
  m_pattern = pattern;
  SetIncludeBits(kIncludePattern);
  // The custom pattern leaves the dash bit as it was, which lets SetLineDash mark the dash first
  // and then come through here.
  if (pattern != kCustomPattern)
    ClearIncludeBits(kIncludeDash);
  return this;
}

kBaseStyle* ksLn::SetLineDash(WORD dash, WORD gap)
{
  SetIncludeBits(kIncludeDash);
  m_dash = dash;
  m_gap = gap;
  // Must come after the bit is set: dash 6 gives pattern 5 and keeps the bit, while dash 0 gives
  // pattern 0, which clears it again.
  return SetLinePattern(dash != 0 ? kCustomPattern : 0);
}

void ksLn::Exec_Scale(double factor)
{
  // A dash of 3 scaled by 1.5 is 4.5 and becomes 4.
  if (m_dash != 0)
    m_dash = static_cast<WORD>(RoundToInt(m_dash * factor));
  if (m_gap != 0)
    m_gap = static_cast<WORD>(RoundToInt(m_gap * factor));
  kBaseStyle::Exec_Scale(factor);
}

bool ksLn::Qry_LineColor(viColor& colour) const
{
  if (!Qry_IncludeBits(kIncludeColour))
    return false;
  colour = m_colour;
  return true;
}

bool ksLn::Qry_LinePattern(WORD& pattern) const
{
  if (!Qry_IncludeBits(kIncludePattern))
    return false;
  pattern = m_pattern;
  return true;
}

bool ksLn::Qry_LineDash(WORD& dash, WORD& gap) const
{
  if (!Qry_IncludeBits(kIncludeDash))
    return false;
  dash = m_dash;
  gap = m_gap;
  return true;
}

void ksLn::Exec_CopyTo(kBaseStyle& target) const
{
  if (Qry_IncludeBits(kIncludeColour))
    target.SetLineColor(m_colour);
  if (Qry_IncludeBits(kIncludePattern))
    target.SetLinePattern(m_pattern);
  if (Qry_IncludeBits(kIncludeDash))
    target.SetLineDash(m_dash, m_gap);
  kBaseStyle::Exec_CopyTo(target);
}

void ksLn::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  SerializeStyleColour(ar, m_colour, schema >= 2);
  if (ar.IsStoring())
    ar << m_pattern << m_dash << m_gap;
  else
    ar >> m_pattern >> m_dash >> m_gap;
  kBaseStyle::Serialize(ar);
}
