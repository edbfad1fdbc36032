// The drawing viewport in the casebook XML: its element carries the scene it shows, as Base64 of the
// scene's archive object (a web-editor scene adds its own document), and loading appends that scene
// to the workbook and shows it.
#include "afx/CRuntimeClass.h"
#include "core/app/PlenwickAppX.h"
#include "core/base/GuidText.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiDrView.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"

#include <memory>
#include <string>

namespace drview_xml {
constexpr const char* kFormOnlyScope = "formOnly";
// The form's group name and number, which the scenes it shows take along; a web-editor scene's type.
constexpr const char* kWebSceneType = "3";

// The text of the element's first child of that name; empty without one.
std::string ChildText(XmlCursor& xml, const char* name)
{
  xml.ResetChild();
  return xml.FindChild(name) ? xml.ChildData() : std::string();
}

// The markup of the first element inside the element's current child; empty without one.
std::string ChildDocument(XmlCursor& xml)
{
  std::string markup;
  xml.Enter();
  if (xml.Enter()) {
    if (xml.FindNext())
      markup = xml.Markup();
    xml.Leave();
  }
  xml.Leave();
  return markup;
}
}  // namespace drview_xml

void fiDrView::CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  const PlenwickAppX* app = GetPlenwickApp();
  Exec_StoreXmlScoped(xml, resources, app != nullptr ? app->GetExportScope() : std::string());
}

void fiDrView::Exec_StoreXmlScoped(XmlCursor& xml, kParentResources& resources, const std::string& scope)
{
  if (scope == drview_xml::kFormOnlyScope || !FormItemXml::AddItemElement(xml, *this))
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
  if (IniReadInt("WorkbookManager", "UseZarnikDgmEditor", 0) != 0) {
    Exec_LoadWebScenes(xml, resources, *workbook, *form);
    return;
  }
  // The last "drawingStream" holds the scene.
  std::string text;
  xml.ResetChild();
  while (xml.FindChild("drawingStream"))
    text = xml.ChildData();
  if (FormItemXml::AddViewedDrawing(FormItemXml::DrawingFromStreamText(text), *this, *form, *workbook) != nullptr)
    Ntfy_valueChanged(resources);
}

void fiDrView::Exec_LoadWebScenes(XmlCursor& xml, kParentResources& resources, kWrkBk& workbook, const kDrawing& form)
{
  const std::string guid = drview_xml::ChildText(xml, "imageGuid");
  const std::string stream = drview_xml::ChildText(xml, "drawingStream");
  xml.ResetChild();
  while (xml.FindChild("diagramSvg")) {
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("kSvgDrawing"));
    auto* made = dynamic_cast<kDrawing*>(object.get());
    if (made == nullptr)
      return;
    object.release();
    std::unique_ptr<kDrawing> scene(made);
    if (!scene->Exec_SetSvgDrawing(guid.empty() ? CreateGuidString() : guid, drview_xml::ChildDocument(xml), stream))
      return;
    SetProperty(kPropLinkScene, scene->GetName());
    scene->SetProperty(kPropFormGroupName, form.Qry_Property(kPropFormGroupName));
    scene->SetProperty(kPropFormGroupId, form.Qry_Property(kPropFormGroupId));
    scene->SetProperty(kPropSceneType, drview_xml::kWebSceneType);
    const kDrawing* added = workbook.Exec_AppendDrawing(std::move(scene));
    const SRect bounds = added->Qry_Bounds();
    SetProperty(kPropImageMarker, bounds.IsEmpty() ? std::string() : bounds.Format());
    Ntfy_valueChanged(resources);
  }
}
