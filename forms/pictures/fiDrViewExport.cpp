// The drawing viewport in the Save-as-XML export: the scene as an image, inline as Base64 or as a
// file of the work folder, with an image map of its link symbols in the image's pixels.
#include "afx/CRuntimeClass.h"
#include "casebook/xml/SaveAsXmlOptions.h"
#include "core/display/kImageConversionSettings.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/TempWorkFile.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "drawing/rows/FormRowServices.h"
#include "forms/pictures/fiDrView.h"
#include "markup/XmlCursor.h"
#include "shapes/events/kBroadcastResources.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace drview_export {
constexpr const char* kImageSection = "ImageConversion_DgmInXml";
constexpr const char* kDefaultFormat = "gif";
constexpr int kDefaultPixels = 800;
constexpr int kDefaultColourBits = 8;
constexpr const char* kExportOptions = "Compress=1;FitToDrawing=1";
constexpr double kUnitsPerInch = 2540.0;

// Pixel positions of the image map round exact halves away from zero (12.5 gives 13); values
// beyond the int range saturate.
int RoundPixel(double value)
{
  if (std::isnan(value))
    return 0;
  return static_cast<int>(
      std::clamp(std::round(value), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// "Link" elements for the link symbols with a target: "Id" and a "Polygon" of the four corners of the
// symbol's rectangle in the image's pixels, y counted down from the image's top.
void AddLinkList(XmlCursor& xml, kDrawing& scene, const SRect& covered, const SIZE& pixels)
{
  const CRuntimeClass* linkClass = CRuntimeClass::FromName("kLinkSymb");
  std::vector<kShape*> links;
  if (linkClass != nullptr)
    scene.Qry_ShapesOfClass(linkClass, links);
  if (links.empty())
    return;
  const LayerShapeServices services = GetLayerShapeServices();
  xml.AddElement("LinkList");
  xml.Enter();
  for (const kShape* link : links) {
    const std::string target = services.linkTarget ? services.linkTarget(*link) : std::string();
    if (target.empty() || !services.linkCorners || covered.right <= covered.left || covered.top <= covered.bottom)
      continue;
    xml.AddElement("Link");
    xml.Enter();
    xml.AddElement("Id", target);
    xml.AddElement("Polygon");
    xml.Enter();
    for (const SPoint& corner : services.linkCorners(*link)) {
      const POINT point = fiDrView::Qry_ImageMapPoint(corner, covered, pixels);
      xml.AddElement("Point");
      xml.SetAttribute("x", std::to_string(point.x));
      xml.SetAttribute("y", std::to_string(point.y));
    }
    xml.Leave();
    xml.Leave();
  }
  xml.Leave();
}
}  // namespace drview_export

POINT fiDrView::Qry_ImageMapPoint(const SPoint& corner, const SRect& covered, const SIZE& pixels)
{
  // Each quotient times the side is rounded before y is turned to count from the top.
  const double width = static_cast<double>(covered.right) - covered.left;
  const double height = static_cast<double>(covered.top) - covered.bottom;
  return POINT{
      drview_export::RoundPixel((static_cast<double>(corner.x) - covered.left) / width * pixels.cx),
      pixels.cy - drview_export::RoundPixel((static_cast<double>(corner.y) - covered.bottom) / height * pixels.cy)};
}

void fiDrView::Exec_StoreXmlExport(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing, const std::string&,
                                   XmlPathWriteState& state)
{
  if (!Qry_Property(kPropLinkIntermed).empty() || document == nullptr || document->GetWrkBk() == nullptr)
    return;
  auto* scene = dynamic_cast<kDrawing*>(document->GetWrkBk()->LookupByName(Qry_Property(kPropLinkScene)));
  if (scene == nullptr || scene->Qry_Bounds().IsEmpty())
    return;
  kBroadcastResources markers;
  scene->Ntfy_broadcast("FMPRINT_MARKERS", IniReadInt("PrintMeasurements", "InclFmMarkers", 0) != 0 ? "1" : "0",
                        markers);

  kImageConversionSettings settings;
  settings.Load(drview_export::kImageSection, drview_export::kDefaultFormat, drview_export::kDefaultPixels,
                drview_export::kDefaultColourBits);
  // The requested side: ResolutionPixels at ResolutionDpi, in 1/2540 inch.
  const int side = settings.dotsPerInch > 0
                       ? static_cast<int>(std::trunc(static_cast<double>(settings.pixelLimit) / settings.dotsPerInch *
                                                     drview_export::kUnitsPerInch))
                       : 0;
  const auto colourBits = static_cast<short>(settings.colorBits);
  const auto dpi = static_cast<short>(std::clamp(settings.dotsPerInch, 0, int{std::numeric_limits<short>::max()}));
  const bool toFile = SaveAsXmlOptions::DiagramFileDelivery(state.contentSelection);
  std::string error;
  std::string path;
  std::string bits;
  SRect covered;
  SIZE pixels{0, 0};
  const bool made =
      toFile ? MakeTempWorkFileName(settings.extension, path, error) &&
                   scene->Exec_ExportImage(path, colourBits, dpi, drview_export::kExportOptions, side, side, 0, error,
                                           &covered, &pixels)
             : scene->Exec_ExportImageToBase64(bits, settings.extension, colourBits, dpi, drview_export::kExportOptions,
                                               side, side, 0, error, &covered, &pixels);
  if (!made) {
    state.errors[drawing.Qry_DisplayLabel() + "::" + Qry_Property(kPropName)] = error;
    return;
  }
  xml.AddElement("DiagramId", scene->GetName());
  xml.AddElement("Format", settings.extension);
  xml.AddElement("SizeX", std::to_string(pixels.cx));
  xml.AddElement("SizeY", std::to_string(pixels.cy));
  if (toFile) {
    xml.AddElement("ImageFile", path);
  } else {
    xml.AddElement("ImageBits", bits);
    xml.SetAttribute("encoding", "base64");
  }
  drview_export::AddLinkList(xml, *scene, covered, pixels);
}
