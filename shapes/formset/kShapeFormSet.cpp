// The form set's table of item texts: an object's text properties written into and read back from
// the form-set XML document under sceneList/form/layerList/layer/itemList/<class name>/propertyList
// (found as FormSetXml.h finds paths).
#include "afx/CRuntimeClass.h"
#include "core/base/StringHelpers.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IDrawing.h"
#include "core/tables/DocPropertyInt.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/ZerurizProperties.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/collections/kLayerColl.h"
#include "shapes/formset/FormSetXml.h"
#include "shapes/seams/IActiveLayerDrawing.h"
#include "shapes/seams/RowKeyServices.h"
#include "shapes/shape/kShape.h"

#include <span>
#include <string_view>

namespace {
constexpr int kDocTypeCasebook = 7;

// A type stored in the document's properties wins, and a stored 0 counts as not set, so the
// document is then asked to detect its type. Without a document the answer is 0, which is not the
// casebook type.
int DocType(const kParentResources& resources)
{
  if (resources.document == nullptr)
    return 0;
  const int stored = Qry_DocPropertyInt(*resources.document, kDocPropDocType);
  return stored != 0 ? stored : resources.document->DetectDocType();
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
  // With no current child, entering leaves the cursor before the first child: FindNext then starts
  // at the first one, and AddElement adds inside the entered element.
  xml.ResetChild();
  xml.Enter();
}
}  // namespace

// On success the cursor stands inside propertyList with no main, ready for FindNext when reading
// or AddElement when writing. Without `create` the whole path must exist already. With it, only
// the form must exist: a missing layerList or layer is added, and a new item element is added on
// each call.
bool kShape::Qry_ZerurizItemElement(const kParentResources& resources, const std::string& layerName,
                                    XmlCursor& document, bool create) const
{
  const int docType = DocType(resources);
  // Outside a zeruriz document, an item on the "Form Entry" layer goes by the saved copy of its
  // name, so one now called "Renamed" and saved as "Item1" is still found as "Item1".
  const std::string itemName =
      docType != kDocTypeZeruriz && layerName == "Form Entry" ? Qry_SavedProperty(kPropName) : Qry_Property(kPropName);
  if (itemName.empty() || AsciiUpper(itemName) == "SLIDESELECTOR" || resources.drawing == nullptr)
    return false;
  const std::string formName =
      docType == kDocTypeZeruriz ? resources.drawing->GetName() : resources.drawing->Qry_Property(kPropZerurizName);
  const std::string className = GetRuntimeClass()->m_lpszClassName;
  // The steps point at formName, layerName and itemName and view className, so these must outlive
  // every search below. The first two steps reach the form, the first four the layer.
  const FormSetPathStep itemPath[] = {{"sceneList"}, {"form", &formName},    {"layerList"},   {"layer", &layerName},
                                      {"itemList"},  {className, &itemName}, {"propertyList"}};
  const std::span<const FormSetPathStep> formPath(itemPath, 2);
  const std::span<const FormSetPathStep> layerPath(itemPath, 4);

  if (!create) {
    if (!FindFormSetPath(document, itemPath))
      return false;
    EnterEmpty(document);
    return true;
  }
  // The longer path is tried first, so an existing layer is reused. When only the form is found,
  // the layer is added under it.
  if (!FindFormSetPath(document, layerPath)) {
    if (!FindFormSetPath(document, formPath))
      return false;
    EnterOrAddChild(document, "layerList");
    document.ResetChild();
    // The new layer is only a child of main here; the repeated search makes it main, the same
    // position as when it existed before.
    if (!document.AddChild("layer") || !document.SetChildAttribute("name", layerName) ||
        !FindFormSetPath(document, layerPath))
      return false;
  }
  EnterOrAddChild(document, "itemList");
  // There is no search for an item of the same name, so writing an object twice gives two
  // elements.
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

// The text numbers are asked for first, because Qry_ZerurizItemElement already adds elements: an
// object without text properties must leave the document as it was.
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
    // The text is stored twice, but reading takes only the LocText child; the FsetText attribute
    // is not read back.
    document.SetAttribute("FsetText", text);
    document.AddChild("LocText", text);
  }
}

void kShape::Exec_ReadZerurizTexts(const kParentResources& resources, const std::string& layerName, XmlCursor& document,
                                   const std::map<std::string, std::string>& texts, bool applyAll)
{
  if (!Qry_ZerurizItemElement(resources, layerName, document, false))
    return;
  const bool keepShapeText = DocType(resources) == kDocTypeCasebook && IsFormItemShape(*this);
  while (document.FindNext()) {
    const std::optional<std::string> found = FormSetLocText(document, texts, applyAll);
    if (!found)
      continue;
    const std::string& value = *found;
    const WORD number = PropertyKeyIdOrZero(document.Name());
    if (number == 0 || (number == kPropShapeText && keepShapeText))
      continue;
    if (number != kPropShapeText) {
      SetProperty(number, value);
      continue;
    }
    // Shape text is set through the path of layer id and object id, so it needs a drawing that
    // lists its layers and has one of this name; otherwise the text is skipped.
    auto* drawing = dynamic_cast<IActiveLayerDrawing*>(resources.drawing);
    kShape* layer = nullptr;
    if (drawing != nullptr && drawing->Qry_LayerColl().LookupByName(layerName, layer))
      SetText(resources.drawing, {layer->Qry_Id(), Qry_Id()}, value);
  }
}
