#include "shapes-symbols/lists/kCustomListItem.h"

#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"

IMPLEMENT_SERIAL(kCustomListItem, CObject, SerialSchemaOf("kCustomListItem"))

std::string kCustomListItem::Qry_ListLine() const
{
  // "%6s": blanks on the left up to six characters; a longer code stands in full.
  const std::string code = Qry_Code();
  const std::size_t padding = code.size() < 6 ? 6 - code.size() : 0;
  return std::string(padding, ' ') + code + "  /  " + Qry_Name() + "  /  " + Qry_Description();
}

void kCustomListItem::Serialize(CArchive& ar)
{
  SerializeByte(ar, 1);
  SerializeTexts(ar);
}
