/*
 * Connects the core's table of drawing services to kWrkBk and kDrawing. The installer copies the
 * current table, replaces entries with lambdas and stores the copy back. Since the core passes its
 * own interfaces, the lambdas that receive a workbook or drawing first cast it to the class used
 * here, and do nothing, or answer 0, when it is of another kind.
 */
#include "drawing/workbook/NewCaseDrawingServices.h"

#include "core/seams/model/DrawingServices.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/workbook/kWrkBk.h"

namespace newcasedrawingservices {

// The pointer form of dynamic_cast answers null for another IWorkbook implementation instead of
// throwing, so callers must test the result.
kWrkBk* AsWrkBk(IWorkbook& workbook)
{
  return dynamic_cast<kWrkBk*>(&workbook);
}

kDrawing* AsDrawing(IDrawing& drawing)
{
  return dynamic_cast<kDrawing*>(&drawing);
}

}  // namespace newcasedrawingservices

void InstallNewCaseDrawingServices()
{
  using namespace newcasedrawingservices;
  // Works on a copy of the installed table; starting from an empty one would drop the entries that
  // are not set below.
  DrawingServices services = GetDrawingServices();
  services.createForSceneType = [](int sceneType) -> std::unique_ptr<IDrawing> {
    return kDrawing::CreateForSceneType(sceneType);
  };
  services.nextDrawingNumber = [](IWorkbook& workbook) {
    kWrkBk* wrkbk = AsWrkBk(workbook);
    return wrkbk ? wrkbk->Exec_NextDrawingNumber() : 0;
  };
  services.appendCopies = [](IWorkbook& target, IWorkbook& source) {
    kWrkBk* to = AsWrkBk(target);
    kWrkBk* from = AsWrkBk(source);
    if (to && from)
      to->Exec_AppendCopies(*from);
  };
  // A scene type other than 0 is the drawing's before the conformance fills in a missing one.
  services.conformLayers = [](IDrawing& drawing, const std::string& name, int sceneType) {
    kDrawing* target = AsDrawing(drawing);
    if (!target)
      return;
    // A scene type of 0 means none was given and leaves the drawing's own property untouched.
    if (sceneType != 0)
      target->SetProperty(kPropSceneType, std::to_string(sceneType));
    target->Exec_Conform(name, 0);
  };
  services.copyDrawing = [](IDrawing& target, const IDrawing& source) {
    kDrawing* to = AsDrawing(target);
    // The source is const, which AsDrawing does not accept, so it is cast here.
    const auto* from = dynamic_cast<const kDrawing*>(&source);
    if (to && from)
      *to = *from;
  };
  services.recalcStreetIntersections = [](IDrawing& drawing, const std::string& layerName,
                                          const std::map<std::string, std::string>& options) {
    kDrawing* target = AsDrawing(drawing);
    // Without a target the layer is null as well, so the body can use target without testing it
    // again.
    if (kLayer* layer = target ? target->Qry_Layer(layerName) : nullptr)
      RecalcStreetIntersections(*layer, target->Qry_Scale(), options);
  };
  services.notifyDrawing = [](IDrawing& drawing, const std::string& name, const std::string& argument,
                              kBroadcastResources& resources) {
    if (kDrawing* target = AsDrawing(drawing))
      target->Ntfy_broadcast(name, argument, resources);
  };
  services.loadFormFromXml = [](IDrawing& form, XmlCursor& xml, kBroadcastResources& resources) {
    if (kDrawing* target = AsDrawing(form))
      target->LoadFormFromXmlImplicit(xml, resources);
  };
  // Preparing the diagrams for the document is the one workbook pass over every diagram with the
  // document: each sets the viewports of the forms that show it.
  services.nameAndInitDrawings = [](IWorkbook& workbook, ICasebookDocument& document) {
    if (kWrkBk* wrkbk = AsWrkBk(workbook)) {
      // Naming runs first because it can still rename drawings; the view images are set
      // afterwards.
      wrkbk->Exec_AssignDrawingNames(&document);
      wrkbk->Exec_SetDrViewImagesAll(&document);
    }
  };
  services.convertDiagramsToSvg = [](IWorkbook& workbook) {
    if (kWrkBk* wrkbk = AsWrkBk(workbook))
      wrkbk->ConvertDiagramsToSvg();
  };
  // The new entries take effect only with this call; until then they exist in the local copy.
  SetDrawingServices(services);
}
