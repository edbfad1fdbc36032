#pragma once
// What the core and the casebook document ask of the drawing subsystem beyond a workbook's own
// operations: new drawings, and the workbook and drawing operations that assemble a new casebook. The
// drawing subsystem installs it at start-up; tests install fakes. An unset function does nothing (or
// answers null, 0 or false).

#include <functional>
#include <map>
#include <memory>
#include <string>

class ICasebookDocument;
class IDrawing;
class IWorkbook;
class XmlCursor;
struct kBroadcastResources;

struct DrawingServices {
  // A new drawing with the standard layers of the scene type (3: a site drawing); null when it
  // cannot be made.
  std::function<std::unique_ptr<IDrawing>(int sceneType)> createForSceneType;
  // The workbook's next drawing sequence number (kWrkBk::Exec_NextDrawingNumber).
  std::function<int(IWorkbook& workbook)> nextDrawingNumber;
  // Appends copies of all the source's drawings to the target, in order (kWrkBk::Exec_AppendCopies).
  std::function<void(IWorkbook& target, IWorkbook& source)> appendCopies;
  // Conforms the drawing's layers under the name with the scene type (kDrawing::Exec_ConformLayers).
  std::function<void(IDrawing& drawing, const std::string& name, int sceneType)> conformLayers;
  // Makes the target a copy of the source (kDrawing::operator=).
  std::function<void(IDrawing& target, const IDrawing& source)> copyDrawing;
  // Recalculates the intersections of the drawing's street layer of that name with the options
  // (kStrtLayer::RecalcIntersections); nothing when the drawing has no street layer of that name.
  std::function<void(IDrawing& drawing, const std::string& layerName,
                     const std::map<std::string, std::string>& options)>
      recalcStreetIntersections;
  // Gives the workbook's drawings their names and labels and prepares its diagrams for the document
  // (kWrkBk::Exec_AssignDrawingNames, then each diagram sets the viewports that show it:
  // kWrkBk::Exec_SetDrViewImagesAll).
  std::function<void(IWorkbook& workbook, ICasebookDocument& document)> nameAndInitDrawings;
  // Hands the named notification with its argument to the drawing (kDrawing::Ntfy_broadcast).
  std::function<void(IDrawing& drawing, const std::string& name, const std::string& argument,
                     kBroadcastResources& resources)>
      notifyDrawing;
  // Fills the form from implicit casebook XML: the cursor's main element is the form element's first
  // child (kDrawing::LoadFormFromXmlImplicit).
  std::function<void(IDrawing& form, XmlCursor& xml, kBroadcastResources& resources)> loadFormFromXml;
  // Replaces every diagram of the workbook by a web-editor drawing of the same name that takes over
  // its content (kWrkBk::ConvertDiagramsToSvg).
  std::function<void(IWorkbook& workbook)> convertDiagramsToSvg;
};

// Installs the services and returns the ones they replace.
DrawingServices SetDrawingServices(DrawingServices services);
// The installed services; empty while none are.
DrawingServices GetDrawingServices();
// A new drawing of the scene type; null while the drawing subsystem is not installed.
std::unique_ptr<IDrawing> CreateDrawingForSceneType(int sceneType);
// The workbook's next drawing sequence number; 0 while the drawing subsystem is not installed.
int NextDrawingNumber(IWorkbook& workbook);
// These do nothing while the drawing subsystem is not installed.
void AppendDrawingCopies(IWorkbook& target, IWorkbook& source);
void ConformDrawingLayers(IDrawing& drawing, const std::string& name, int sceneType);
void CopyDrawingOnto(IDrawing& target, const IDrawing& source);
void RecalcDrawingStreetIntersections(IDrawing& drawing, const std::string& layerName,
                                      const std::map<std::string, std::string>& options);
void NameAndInitDrawings(IWorkbook& workbook, ICasebookDocument& document);
void NotifyDrawing(IDrawing& drawing, const std::string& name, const std::string& argument,
                   kBroadcastResources& resources);
void LoadFormFromImplicitXml(IDrawing& form, XmlCursor& xml, kBroadcastResources& resources);
void ConvertWorkbookDiagramsToSvg(IWorkbook& workbook);
