// The drawing viewport in the casebook XML: its element carries the scene it shows, as Base64 of the
// scene's archive object (a web-editor scene adds its own document), and loading appends that scene
// to the workbook and shows it.
#include "core/app/PlenwickAppX.h"
#include "core/seams/IWorkbook.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiDrView.h"
#include "geometry/figures/kParentResources.h"
#include "markup/XmlCursor.h"

#include <memory>
#include <string>

namespace {
constexpr const char* kFormOnlyScope = "formOnly";
}  // namespace

void fiDrView::CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  const PlenwickAppX* app = GetPlenwickApp();
  Exec_StoreXmlScoped(xml, resources, app != nullptr ? app->GetExportScope() : std::string());
}

void fiDrView::Exec_StoreXmlScoped(XmlCursor& xml, kParentResources& resources, const std::string& scope)
{
  if (scope == kFormOnlyScope || !FormItemXml::AddItemElement(xml, *this))
    return;
  const kDrawing* shown = Qry_ShownDrawing(resources, false);
  if (shown == nullptr)
    return;
  std::string svgMarkup;
  std::string streamText;
  if (shown->Qry_SvgDrawing(svgMarkup, streamText)) {
    xml.Enter();
    xml.AddElement("diagramSvg");
    xml.Enter();
    xml.AddMarkup(svgMarkup);
    xml.Leave();
    xml.AddElement("drawingStream", streamText);
    xml.Leave();
    return;
  }
  if (const std::string text = FormItemXml::DrawingStreamText(*shown); !text.empty())
    xml.AddChild("drawingStream", text);
}

void fiDrView::CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  auto* workbook = dynamic_cast<kWrkBk*>(resources.workbook);
  const auto* form = dynamic_cast<const kDrawing*>(resources.drawing);
  if (workbook == nullptr || form == nullptr)
    return;
  // The last "drawingStream" holds the scene.
  std::string text;
  xml.ResetChild();
  while (xml.FindChild("drawingStream"))
    text = xml.ChildData();
  if (FormItemXml::AddViewedDrawing(FormItemXml::DrawingFromStreamText(text), *this, *form, *workbook) != nullptr)
    Ntfy_valueChanged(resources);
}
