/*
 * Stores and scales one interval; because start, end and length are scaled together, the
 * interval's fractions of the stripe stay unchanged.
 */
#include "streets/stripes/kZone.h"

#include "afx/CArchive.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kZone, CObject, SerialSchemaOf("kZone"))

void kZone::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << m_start << m_end << m_length;
    return;
  }
  ar >> m_start >> m_end >> m_length;
  m_merge = 0;
}

void kZone::Scale(double factor)
{
  m_start *= factor;
  m_end *= factor;
  m_length *= factor;
}
