#include "afx/TextUtil.h"
#include "core/xml/XmlExchange.h"
#include "geometry/kDgmScale.h"
#include "markup/XmlCursor.h"

#include <array>

namespace kDgmScaleXmlUnits {
struct UnitRow {
  const char* name;
  std::int32_t pageUnit;
  std::int32_t worldUnit;
};

constexpr std::array<UnitRow, 4> kUnitRows{{{"Centimeter", 3, 5}, {"Meter", 0, 3}, {"Inch", 2, 4}, {"Foot", 0, 2}}};

// The name of the last row whose code (of the kind `code` picks) matches; empty when none does.
std::string UnitName(std::int32_t unit, std::int32_t UnitRow::*code)
{
  std::string name;
  for (const UnitRow& row : kUnitRows)
    if (row.*code == unit)
      name = row.name;
  return name;
}

// The code of the first row of that name; the unit unchanged when there is none.
void ReadUnit(const std::string& name, std::int32_t& unit, std::int32_t UnitRow::*code)
{
  for (const UnitRow& row : kUnitRows)
    if (TextUtil::EqualsNoCase(row.name, name)) {
      unit = row.*code;
      return;
    }
}
}  // namespace kDgmScaleXmlUnits

void kDgmScale::XmlWrite(XmlCursor& xml, bool storing)
{
  using namespace kDgmScaleXmlUnits;
  if (!XmlEnterElement(xml, storing, "Scale"))
    return;
  std::uint32_t version = 1;
  XmlExchangeUInt32(xml, storing, "Version", version);
  std::string pageName = UnitName(m_pageUnit, &UnitRow::pageUnit);
  std::string worldName = UnitName(m_worldUnit, &UnitRow::worldUnit);
  XmlExchangeText(xml, storing, "PaperUnitType", pageName);
  XmlExchangeText(xml, storing, "WorldUnitType", worldName);
  XmlExchangeDouble(xml, storing, "WorldUnitsPerPaperUnit", m_ratio);
  XmlExchangeInt16(xml, storing, "LogicalUnitsPerWorldUnit", m_resolution);
  if (!storing) {
    ReadUnit(pageName, m_pageUnit, &UnitRow::pageUnit);
    ReadUnit(worldName, m_worldUnit, &UnitRow::worldUnit);
  }
  xml.Leave();
}
