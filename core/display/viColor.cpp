#include "core/display/viColor.h"

#include "afx/CArchive.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(viColor, CObject, SerialSchemaOf("viColor"))

void viColor::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << BYTE{1} << static_cast<std::int32_t>(m_rgb) << m_brightness << m_flags;
    return;
  }
  BYTE schema = 0;
  std::int32_t rgb = 0;
  ar >> schema >> rgb >> m_brightness >> m_flags;
  m_rgb = static_cast<COLORREF>(rgb);
}
