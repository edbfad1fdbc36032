/*
 * Writes the tables of an EditTableMap as XML in two ways. EditTablesXml builds a tree through
 * XmlCursor, while EditTablesXsd joins text by hand and so has to pass names, codes and texts
 * through XmlEscape itself. Both follow the map's order, sorted by table name, and skip entries
 * without a code.
 */
#include "core/tables/EditTableExport.h"

#include "core/base/StringHelpers.h"
#include "core/tables/kEditTable.h"
#include "markup/XmlCursor.h"
#include "markup/XmlEscaped.h"

namespace {

// Values go into attributes in double quotes and into element content.
std::string XmlEscape(std::string_view text)
{
  return markup::XmlEscaped(text, markup::EscapedQuotes::Double);
}

}  // namespace

std::string EditTablesXml(const EditTableMap& tables)
{
  XmlCursor xml;
  xml.AddElement("TableList");
  for (const auto& [name, table] : tables) {
    xml.AddChild("Table");
    xml.SetChildAttribute("Name", name);
    // Makes the Table the parent of the items added next; Leave goes back up so that the next
    // Table becomes its sibling.
    xml.Enter();
    for (int i = 0; i < table->GetCount(); ++i) {
      const std::string& code = table->GetCode(i);
      if (code.empty())
        continue;
      xml.AddChild("Item");
      xml.SetChildAttribute("Code", code);
      xml.SetChildAttribute("Text", table->GetText(i));
      // Looked up by code, not by row, so entries that share a code get the same modifier.
      const std::string modifier = table->Qry_ModifierForCode(code);
      if (!modifier.empty())
        xml.SetChildAttribute("Modifier", modifier);
    }
    xml.Leave();
  }
  return xml.Text();
}

std::string EditTablesXsd(const EditTableMap& tables)
{
  std::string out;
  for (const auto& [name, table] : tables) {
    // Table "Road Type" becomes the type "RoadTypeType".
    out += "<xs:simpleType name=\"" + XmlEscape(RemoveChar(name, ' ')) + "Type\">\r\n";
    out += "  <xs:restriction base=\"xs:string\">\r\n";
    for (int i = 0; i < table->GetCount(); ++i) {
      const std::string& code = table->GetCode(i);
      if (code.empty())
        continue;
      out += "    <xs:enumeration value=\"" + XmlEscape(code) + "\">\r\n";
      const std::string& text = table->GetText(i);
      if (!text.empty()) {
        out += "      <xs:annotation>\r\n";
        out += "        <xs:documentation>" + XmlEscape(text) + "</xs:documentation>\r\n";
        out += "      </xs:annotation>\r\n";
      }
      out += "    </xs:enumeration>\r\n";
    }
    out += "  </xs:restriction>\r\n";
    out += "</xs:simpleType>\r\n";
  }
  return out;
}
