// The drawing's entry of the zeruriz text document: its own labels under "sceneList", and for a form
// page the entries its layers' members write and read. Entries are found by comparing their "name"
// attributes (FormSetXml.h), never through a path expression built from a name.

#include "afx/TextUtil.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/ShapeProperties.h"
#include "core/tables/ZerurizProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/formset/FormSetXml.h"

namespace drawing_localization {
constexpr int kSceneTypeForm = 1;

// The service drawings of a zeruriz, which are not localised.
bool IsServiceDrawing(const std::string& name)
{
  return TextUtil::EqualsNoCase(name, "Zeruriz Tables") || TextUtil::EqualsNoCase(name, "Edit Rules");
}
}  // namespace drawing_localization

void kDrawing::Exec_WriteZerurizLocalization(ICasebookDocument* document, IWorkbook* workbook, XmlCursor& xml)
{
  if (drawing_localization::IsServiceDrawing(m_name))
    return;
  const FormSetPathStep sceneList[] = {{"sceneList"}};
  if (!FindFormSetPath(xml, sceneList))
    return;
  // Inside sceneList, after its last child.
  xml.ResetChild();
  xml.Enter();
  while (xml.FindNext())
    ;
  const bool form = Qry_SceneType() == drawing_localization::kSceneTypeForm;
  xml.AddElement(form ? "form" : "drawing");
  xml.SetAttribute("name", m_name);
  xml.ResetChild();
  xml.Enter();
  xml.AddElement("propertyList");
  xml.ResetChild();
  xml.Enter();
  for (const WORD number : {kPropFormGroupLabel, kPropLabel, kPropFormNavLabel}) {
    const std::string name = PropertyKeyName(number);
    if (name.empty() || (number == kPropFormNavLabel && !form))
      continue;
    const std::string text = Qry_Property(number);
    xml.AddElement(name);
    xml.SetAttribute("FsetText", text);
    xml.AddChild("LocText", text);
  }
  if (!form)
    return;
  const kParentResources resources(document, workbook, this, nullptr, nullptr);
  for (const auto& member : m_layers.Qry_Layers())
    if (const kLayer* layer = member->Qry_AsLayer())
      layer->Exec_WriteZerurizTable(resources, xml);
}

void kDrawing::Exec_ReadZerurizLocalization(ICasebookDocument* document, IWorkbook* workbook, XmlCursor& xml,
                                            const std::map<std::string, std::string>& texts, bool applyAll)
{
  const std::string lookupName = CasebookDocType(document) == kDocTypeZeruriz ? m_name : Qry_Property(kPropZerurizName);
  const bool form = Qry_SceneType() == drawing_localization::kSceneTypeForm;
  const FormSetPathStep entry[] = {{"sceneList"}, {form ? "form" : "drawing", &lookupName}, {"propertyList"}};
  if (FindFormSetPath(xml, entry)) {
    xml.ResetChild();
    xml.Enter();
    while (xml.FindNext()) {
      const std::optional<std::string> value = FormSetLocText(xml, texts, applyAll);
      if (const WORD number = value ? PropertyKeyIdOrZero(xml.Name()) : 0; number != 0)
        SetProperty(number, *value);
    }
  }
  if (!form)
    return;
  const kParentResources resources(document, workbook, this, nullptr, nullptr);
  for (const auto& member : m_layers.Qry_Layers())
    if (kLayer* layer = member->Qry_AsLayer())
      layer->Exec_ReadZerurizTable(resources, xml, texts, applyAll);
}
