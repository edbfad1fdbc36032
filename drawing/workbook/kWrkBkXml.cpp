/*
 * Moves the workbook's core data to and from XML and builds a page holding a single rich text
 * item. One routine serves both directions: the storing flag is passed through the shared exchange
 * calls, and just the drawing list has a separate writer and reader. The page is put together from
 * the inside, item, layer and drawing, and joins the workbook when it is complete.
 */
#include "afx/TextUtil.h"
#include "core/tables/PropertyListXml.h"
#include "core/tables/ShapeProperties.h"
#include "core/xml/XmlExchange.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/closed/cfRect.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeListXml.h"

#include <memory>

namespace kWrkBkXmlPages {
constexpr char kZerurizTablesPage[] = "Zeruriz Tables";
constexpr char kEditRulesPage[] = "Edit Rules";
constexpr char kRichTextItemClass[] = "fiRichText";
constexpr char kFormEntryLayer[] = "Form Entry";
constexpr std::uint16_t kPropShowTitle = 1203;

// The pages the zeruriz's edit tables and rules are read into are never written.
bool IsZerurizDataPage(const kShape& drawing)
{
  const std::string name = drawing.GetName();
  return TextUtil::EqualsNoCase(name, kZerurizTablesPage) || TextUtil::EqualsNoCase(name, kEditRulesPage);
}
}  // namespace kWrkBkXmlPages

void kWrkBk::XmlWrite(XmlCursor& xml, bool storing)
{
  // If the element cannot be entered, nothing is exchanged and Leave is not called either, which
  // keeps the cursor's depth balanced.
  if (!XmlEnterElement(xml, storing, "WorkbookCore"))
    return;
  std::uint32_t version = kSchema;
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeText(xml, storing, "Description", m_name);
  XmlExchangePropertyList(xml, storing, "WbPropertyList", m_properties);
  if (storing)
    XmlWriteShapeList(xml, {"DrawingList", "Drawing"}, m_drawings, kWrkBkXmlPages::IsZerurizDataPage);
  else
    XmlReadShapeList(xml, {"DrawingList", "Drawing"}, m_drawings, RUNTIME_CLASS(kDrawing));
  xml.Leave();
}

void kWrkBk::Exec_AddRichTextPage(const std::string& drawingName, const std::string& itemName,
                                  const std::string& richText)
{
  // The item is created by its class name at run time. If that yields no kShape, the method
  // returns without adding a page.
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(kWrkBkXmlPages::kRichTextItemClass));
  auto* item = dynamic_cast<kShape*>(object.get());
  if (!item)
    return;
  // For a moment both pointers own the item, so nothing that can return or throw may come between
  // these two statements, or it would be deleted twice.
  std::unique_ptr<kShape> owned(item);
  object.release();
  // Inch paper and world units, one world unit per paper unit.
  auto drawing = std::make_unique<kDrawing>(drawingName, kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 14400));
  drawing->SetProperty(kPropSceneType, "1");
  kLayer* layer = drawing->Exec_AddLayer(kWrkBkXmlPages::kFormEntryLayer);
  item->SetProperty(kPropName, itemName);
  item->SetProperty(kWrkBkXmlPages::kPropShowTitle, "1");
  if (auto* framed = dynamic_cast<kCfWrap*>(item))
    framed->Exec_SetFigure(cfRect(SRect(14400, -14400, 100800, -144000)));
  SetRichTextItemText(*item, richText);
  layer->Qry_Shapes().AddTail(std::move(owned));
  Exec_AppendDrawing(std::move(drawing));
}
