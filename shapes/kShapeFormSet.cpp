// The form set's table of item texts: an object's text properties written into and read back from
// the form-set XML document under sceneList/form/layerList/layer/itemList/<class name>/propertyList.
//
// Elements are found by walking the children and comparing their "name" attributes with the names
// as they are, never by pasting names into a path expression: names come from casebook content and
// may hold quotes or path syntax.
#include "afx/CRuntimeClass.h"
#include "core/base/StringHelpers.h"
#include "core/seams/ICasebookDocument.h"
#include "core/seams/IDrawing.h"
#include "core/tables/DocPropertyInt.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/ZerurizProperties.h"
#include "geometry/figures/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/IActiveLayerDrawing.h"
#include "shapes/RowKeyServices.h"
#include "shapes/kLayerColl.h"
#include "shapes/kShape.h"

#include <span>
#include <string_view>

namespace {
constexpr int kDocTypeCasebook = 7;

// One step of a path below the root element: an element name and, when given, its "name" value.
struct PathStep {
  std::string_view element;
  const std::string* name = nullptr;
};

int DocType(const kParentResources& resources)
{
  if (resources.document == nullptr)
    return 0;
  const int stored = Qry_DocPropertyInt(*resources.document, kDocPropDocType);
  return stored != 0 ? stored : resources.document->DetectDocType();
}

// Walks main's children that match the steps, depth first in document order. On a full match the
// last matched element is main; otherwise the cursor is back where it started.
bool Descend(XmlCursor& xml, std::span<const PathStep> steps)
{
  if (steps.empty())
    return true;
  xml.ResetChild();
  while (xml.FindChild(steps.front().element)) {
    if (steps.front().name != nullptr && xml.ChildAttribute("name") != *steps.front().name)
      continue;
    xml.Enter();
    if (Descend(xml, steps.subspan(1)))
      return true;
    xml.Leave();
  }
  return false;
}

// The first match of the steps below any top-level element, as main.
bool FindPath(XmlCursor& xml, std::span<const PathStep> steps)
{
  xml.Reset();
  while (xml.FindNext())
    if (Descend(xml, steps))
      return true;
  return false;
}

// Main's first child of that name, added as its last child when there is none; it becomes main.
void EnterOrAddChild(XmlCursor& xml, std::string_view name)
{
  xml.ResetChild();
  if (!xml.FindChild(name))
    xml.AddChild(name);
  xml.Enter();
}

// Moves inside main: main becomes the parent, with no main.
void EnterEmpty(XmlCursor& xml)
{
  xml.ResetChild();
  xml.Enter();
}
}  // namespace

bool kShape::Qry_ZerurizItemElement(const kParentResources& resources, const std::string& layerName,
                                    XmlCursor& document, bool create) const
{
  const int docType = DocType(resources);
  const std::string itemName =
      docType != kDocTypeZeruriz && layerName == "Form Entry" ? Qry_SavedProperty(kPropName) : Qry_Property(kPropName);
  if (itemName.empty() || AsciiUpper(itemName) == "SLIDESELECTOR" || resources.drawing == nullptr)
    return false;
  const std::string formName =
      docType == kDocTypeZeruriz ? resources.drawing->GetName() : resources.drawing->Qry_Property(kPropZerurizName);
  const std::string className = GetRuntimeClass()->m_lpszClassName;
  const PathStep itemPath[] = {{"sceneList"}, {"form", &formName},    {"layerList"},   {"layer", &layerName},
                               {"itemList"},  {className, &itemName}, {"propertyList"}};
  const std::span<const PathStep> formPath(itemPath, 2);
  const std::span<const PathStep> layerPath(itemPath, 4);

  if (!create) {
    if (!FindPath(document, itemPath))
      return false;
    EnterEmpty(document);
    return true;
  }
  if (!FindPath(document, layerPath)) {
    if (!FindPath(document, formPath))
      return false;
    EnterOrAddChild(document, "layerList");
    document.ResetChild();
    if (!document.AddChild("layer") || !document.SetChildAttribute("name", layerName) || !FindPath(document, layerPath))
      return false;
  }
  EnterOrAddChild(document, "itemList");
  document.ResetChild();
  if (!document.AddChild(className) || !document.SetChildAttribute("name", Qry_Property(kPropName)))
    return false;
  document.Enter();
  EnterEmpty(document);
  document.AddComment(Qry_TypeName());
  if (!document.AddElement("propertyList"))
    return false;
  EnterEmpty(document);
  return true;
}

void kShape::Exec_WriteZerurizTexts(const kParentResources& resources, const std::string& layerName,
                                    XmlCursor& document) const
{
  std::vector<WORD> numbers;
  Qry_TextPropertyIds(numbers);
  if (numbers.empty() || !Qry_ZerurizItemElement(resources, layerName, document, true))
    return;
  for (const WORD number : numbers) {
    const std::string name = PropertyKeyName(number);
    if (name.empty())
      continue;
    const std::string text = Qry_Property(number);
    document.AddElement(name);
    document.SetAttribute("FsetText", text);
    document.AddChild("LocText", text);
  }
}

void kShape::Exec_ReadZerurizTexts(const kParentResources& resources, const std::string& layerName, XmlCursor& document,
                                   const std::map<std::string, std::string>& texts, bool applyAll)
{
  if (!Qry_ZerurizItemElement(resources, layerName, document, false))
    return;
  const RowKeyServices forms = g_rowKeyServices.Get();
  const bool keepShapeText = DocType(resources) == kDocTypeCasebook && forms.isFormItem && forms.isFormItem(*this);
  while (document.FindNext()) {
    document.ResetChild();
    if (!document.FindChild("LocText"))
      continue;
    const std::string text = document.ChildData();
    const auto entry = text.empty() ? texts.end() : texts.find(text);
    if (entry == texts.end() && !applyAll)
      continue;
    const std::string& value = entry != texts.end() ? entry->second : text;
    const WORD number = PropertyKeyIdOrZero(document.Name());
    if (number == 0 || (number == kPropShapeText && keepShapeText))
      continue;
    if (number != kPropShapeText) {
      SetProperty(number, value);
      continue;
    }
    auto* drawing = dynamic_cast<IActiveLayerDrawing*>(resources.drawing);
    kShape* layer = nullptr;
    if (drawing != nullptr && drawing->Qry_LayerColl().LookupByName(layerName, layer))
      SetText(resources.drawing, {layer->Qry_Id(), Qry_Id()}, value);
  }
}
