#include "shapes-symbols/lists/kCustomList.h"

#include "core/base/SerializeByte.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "richtext/RtfWriter.h"

#include <array>
#include <vector>

IMPLEMENT_SERIAL(kCustomList, CObject, SerialSchemaOf("kCustomList"))

namespace {

constexpr UINT kColumnTitles = 8945;

// The four column titles of the string, split at commas; missing ones are empty.
std::array<std::string, 4> ColumnTitles()
{
  std::array<std::string, 4> titles;
  const std::string text = LoadResString(kColumnTitles);
  std::size_t start = 0;
  for (std::string& title : titles) {
    if (start > text.size())
      break;
    const std::size_t comma = text.find(',', start);
    title = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    start = comma == std::string::npos ? text.size() + 1 : comma + 1;
  }
  return titles;
}

// One table row: the first cell centred in font 0 at 10 points, the others left-aligned. Every text
// is escaped, so that no name or code can close the table's groups or start a control word.
std::string RtfRow(const std::array<std::string, 4>& cells)
{
  std::string row = "\\qc \\f0\\fs20 \\cf ";
  richtext::AppendRtfText(row, cells[0]);
  row += "\\cell ";
  for (std::size_t i = 1; i < cells.size(); ++i) {
    row += "\\ql ";
    richtext::AppendRtfText(row, cells[i]);
    row += "\\cell ";
  }
  return row + "\\intbl \\row";
}

}  // namespace

void kCustomList::Exec_RemoveStaleItems()
{
  std::vector<std::string> stale;
  for (const std::unique_ptr<kCustomListItem>& item : m_items.Qry_Items())
    if (item->Qry_Stale() != 0)
      stale.push_back(item->Qry_Id());
  // Each by its id, as a look-up: the first item of that id goes.
  for (const std::string& id : stale)
    m_items.Exec_RemoveItem(kCustomListItem(id, {}, {}, {}));
}

std::string kCustomList::Qry_RtfTable() const
{
  std::string rtf = "{\\rtf1\\par ";
  richtext::AppendRtfText(rtf, Qry_Name());
  rtf += "\\par \\par ";
  rtf += "\\trowd \\trgaph30\\trleft-30\\trrh262\\cellx1500\\cellx2500\\cellx5000\\cellx16000\\intbl ";
  rtf += RtfRow(ColumnTitles());
  for (const std::unique_ptr<kCustomListItem>& item : m_items.Qry_Items())
    rtf += RtfRow({item->Qry_Id(), item->Qry_Code(), item->Qry_Name(), item->Qry_Description()});
  return rtf + "}";
}

void kCustomList::Serialize(CArchive& ar)
{
  SerializeByte(ar, 1);
  m_items.Serialize(ar);
  SerializeTexts(ar);
}
