/*
 * Holds the drawing functions in one file-local slot and gives each a forwarder. A forwarder
 * copies the set, tests its own member and passes its arguments on by reference or value, so
 * drawings and workbooks stay owned by the caller. Operations without a result give no sign when
 * their function is unset.
 */
#include "core/seams/model/DrawingServices.h"

#include "core/seams/model/IDrawing.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<DrawingServices> gDrawingServices;
}  // namespace

// The set is replaced as a whole: a member left unset in the new one turns that operation off,
// even if the old set had it.
DrawingServices SetDrawingServices(DrawingServices services)
{
  return gDrawingServices.Exchange(std::move(services));
}

DrawingServices GetDrawingServices()
{
  return gDrawingServices.Get();
}

std::unique_ptr<IDrawing> CreateDrawingForSceneType(int sceneType)
{
  // The local copy keeps the function object alive during the call, even if the call itself
  // installs another set.
  const DrawingServices services = gDrawingServices.Get();
  return services.createForSceneType ? services.createForSceneType(sceneType) : nullptr;
}

int NextDrawingNumber(IWorkbook& workbook)
{
  const DrawingServices services = gDrawingServices.Get();
  return services.nextDrawingNumber ? services.nextDrawingNumber(workbook) : 0;
}

void AppendDrawingCopies(IWorkbook& target, IWorkbook& source)
{
  const DrawingServices services = gDrawingServices.Get();
  if (services.appendCopies)
    services.appendCopies(target, source);
}

void ConformDrawingLayers(IDrawing& drawing, const std::string& name, int sceneType)
{
  const DrawingServices services = gDrawingServices.Get();
  if (services.conformLayers)
    services.conformLayers(drawing, name, sceneType);
}

void CopyDrawingOnto(IDrawing& target, const IDrawing& source)
{
  const DrawingServices services = gDrawingServices.Get();
  // When this is skipped the target keeps its former content, so it must not be taken for a copy.
  if (services.copyDrawing)
    services.copyDrawing(target, source);
}

void RecalcDrawingStreetIntersections(IDrawing& drawing, const std::string& layerName,
                                      const std::map<std::string, std::string>& options)
{
  const DrawingServices services = gDrawingServices.Get();
  if (services.recalcStreetIntersections)
    services.recalcStreetIntersections(drawing, layerName, options);
}

void NameAndInitDrawings(IWorkbook& workbook, ICasebookDocument& document)
{
  const DrawingServices services = gDrawingServices.Get();
  if (services.nameAndInitDrawings)
    services.nameAndInitDrawings(workbook, document);
}

void NotifyDrawing(IDrawing& drawing, const std::string& name, const std::string& argument,
                   kBroadcastResources& resources)
{
  const DrawingServices services = gDrawingServices.Get();
  if (services.notifyDrawing)
    services.notifyDrawing(drawing, name, argument, resources);
}

void LoadFormFromImplicitXml(IDrawing& form, XmlCursor& xml, kBroadcastResources& resources)
{
  const DrawingServices services = gDrawingServices.Get();
  // The cursor is passed by reference and stays wherever the installed function leaves it; without
  // one it does not move.
  if (services.loadFormFromXml)
    services.loadFormFromXml(form, xml, resources);
}

void ConvertWorkbookDiagramsToSvg(IWorkbook& workbook)
{
  const DrawingServices services = gDrawingServices.Get();
  if (services.convertDiagramsToSvg)
    services.convertDiagramsToSvg(workbook);
}
