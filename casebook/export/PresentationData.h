#pragma once
// The presentation data file that the presentation generator reads: an INI file of the casebook's
// cover-page texts, form items, diagrams with their link areas, photographs with their metadata,
// custom images and the logo, with the image and rich-text files it points to beside it in the work
// folder. The rules that do not need a casebook are here; CCasebookDoc::WritePresentationData writes
// the file.

#include "afx/WinTypes.h"
#include "geometry/SRect.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class kDrawing;
class IWorkbook;
class ICasebookDocument;

// How the diagram images are made: [PowerPoint_Dgm], else [Export], of the application profile.
// Lengths are in 1/2540 inch.
struct DiagramImageSettings {
  short colorBits = 8;
  short resolution = 200;
  int width = 15240;
  int height = 15240;
  int margin = 254;
  // "1" when [PrintMeasurements] InclFmMarkers is not 0, else "0": the "FMPRINT_MARKERS" argument.
  std::string formMarkers = "0";
};
DiagramImageSettings ReadDiagramImageSettings();

// What the writer uses beyond the casebook; empty functions take the system's.
struct PresentationServices {
  // Exports the diagram as a PNG file with the settings (kDrawing::Exec_ExportImage with "Compress=1;
  // FitToDrawing=1"), giving the image's pixel size and the drawing area it shows.
  std::function<bool(kDrawing& diagram, const std::string& path, const DiagramImageSettings& settings, SIZE& pixels,
                     SRect& area)>
      exportDiagram;
  // The monotonic clock of the progress dialog's delay.
  std::function<std::chrono::steady_clock::time_point()> now;
  // The closing pause, so that the progress dialog is seen at 100 %.
  std::function<void(std::chrono::milliseconds)> pause;
};
// Installs the services and returns the ones they replace.
PresentationServices SetPresentationServices(PresentationServices services);
// The installed services; empty while none are.
PresentationServices GetPresentationServices();

// The image margin in pixels: margin / width x image width, rounded with exact halves away from zero;
// 0 for a width that is not positive.
int PresentationPixelMargin(int margin, int width, int imageWidth);

// A link symbol's bounds as a rectangle of image pixels with the origin at the image's top-left: the
// bounds moved by minus the area's bottom-left corner, then scaled into the image inside the pixel
// margin (exact halves rounded away from zero), y flipped.
RECT PresentationLinkRect(const SRect& bounds, const SRect& area, SIZE image, int pixelMargin);

// The area's width-to-height ratio as "%f" with the decimal separator in place of '.'.
std::string PresentationAspectText(const SRect& area, const std::string& decimalSeparator);

// The text with every CR LF pair replaced by "<br />".
std::string PresentationItemText(const std::string& text);

// One "Item" element of the "BRIEFING_ITEMS_GET" answer.
struct BriefingItem {
  std::string name;
  std::string itemType;
  std::string label;
  std::string text;
  int outputType = 0;
  std::string classificationCode;
  std::string classificationText;
  std::string linkId;
  std::string richText;
  std::string row;
  std::string column;
  std::string tableName;
  // The diagrams the item's viewports show ("DgmLink").
  std::vector<std::string> diagramLinks;
};

// Broadcasts "BRIEFING_ITEMS_GET" to the workbook with a fresh "Briefing" document (its cursor in the
// record's value) and the document in the record, and reads the "Item" elements the items add.
std::vector<BriefingItem> CollectBriefingItems(IWorkbook& workbook, ICasebookDocument* document);
