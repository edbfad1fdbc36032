/*
 * Each setter stores its value and raises the matching include bit, and copying forwards the
 * operation and mode through the target's own setters only when their bits are raised, so
 * untouched defaults do not overwrite the target's.
 */
#include "shapes/styles/ksDrwMod.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "shapes/styles/StyleColourRecord.h"

IMPLEMENT_SERIAL(ksDrwMod, kBaseStyle, SerialSchemaOf("ksDrwMod"))

ksDrwMod::ksDrwMod() = default;

kBaseStyle* ksDrwMod::SetRop2(int rop)
{
  // Only the low 8 bits are kept, matching the archived width; 256 would be stored as 0.
  m_rop = static_cast<BYTE>(rop);
  SetIncludeBits(kIncludeRop);
  return this;
}

kBaseStyle* ksDrwMod::SetBkMode(int mode)
{
  m_bkMode = static_cast<BYTE>(mode);
  SetIncludeBits(kIncludeBkMode);
  return this;
}

kBaseStyle* ksDrwMod::SetBkColor(const viColor& colour)
{
  m_bkColour = colour;
  SetIncludeBits(kIncludeBkColour);
  return this;
}

void ksDrwMod::Exec_CopyTo(kBaseStyle& target) const
{
  if (Qry_IncludeBits(kIncludeRop))
    target.SetRop2(m_rop);
  if (Qry_IncludeBits(kIncludeBkMode))
    target.SetBkMode(m_bkMode);
  kBaseStyle::Exec_CopyTo(target);
}

void ksDrwMod::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar << m_rop << m_bkMode;
  else
    ar >> m_rop >> m_bkMode;
  SerializeStyleColour(ar, m_bkColour, schema >= 2);
  kBaseStyle::Serialize(ar);
}
