// The drawing viewport in PDF output: the scene as a bitmap at the item's rectangle, and a link over
// every link symbol of the scene, placed where the bitmap shows it.
#include "afx/CRuntimeClass.h"
#include "afx/GlobalBlock.h"
#include "afx/TextUtil.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layerservices/LayerShapeServices.h"
#include "forms/pictures/fiDrView.h"
#include "pdf/PdfEngine.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace drview_pdf {
constexpr const char* kPdfSection = "ImageConversion_Pdf";
constexpr int kDefaultPdfDpi = 200;
constexpr int kBitmapColourBits = 24;
// Points per 1/2540 inch.
constexpr double kPointsPerUnit = 72.0 / 2540.0;
// Links reach this many units (1/2540 inch) beyond the symbol on every side.
constexpr std::int32_t kLinkGrowth = 2;
// Link targets are cut to this many characters.
constexpr int kMostTargetChars = 259;

// A rectangle of the page (1/2540 inch, y up from the page's top edge, so negative below it) in
// points from the page's top left corner: the vertical values are taken as absolute values.
PdfRect Points(double left, double top, double right, double bottom)
{
  return PdfRect{left * kPointsPerUnit, std::abs(top) * kPointsPerUnit, right * kPointsPerUnit,
                 std::abs(bottom) * kPointsPerUnit};
}

// The factor that fits the extent into the item: the smaller of the two sides' ratios, a side of no
// length left out; none when both have none.
std::optional<double> FitFactor(const SRect& item, const SRect& extent)
{
  std::optional<double> factor;
  if (extent.Width() > 0)
    factor = static_cast<double>(item.Width()) / extent.Width();
  if (extent.Height() > 0) {
    const double vertical = static_cast<double>(item.Height()) / extent.Height();
    factor = factor ? std::min(*factor, vertical) : vertical;
  }
  return factor;
}
}  // namespace drview_pdf

void fiDrView::Draw_Pdf(SDC& dc, const SRect& itemRect, const SIZE& size, kDrawing& drawing)
{
  PdfEngine* engine = dc.Qry_PdfEngine();
  if (engine == nullptr)
    return;
  const std::optional<SRect> view = Qry_ViewRect(drawing);
  const int dpi = IniReadInt(drview_pdf::kPdfSection, "ResolutionDpi", drview_pdf::kDefaultPdfDpi);
  SRect extent;
  const GlobalBlock bitmap = drawing.Qry_Bitmap(drview_pdf::kBitmapColourBits, dpi, size.cx, size.cy, 0, false, &extent,
                                                view ? &*view : nullptr);
  if (bitmap.IsNull())
    return;
  engine->DrawImage(bitmap, drview_pdf::Points(itemRect.left, itemRect.top, itemRect.right, itemRect.bottom));

  const CRuntimeClass* linkClass = CRuntimeClass::FromName("kLinkSymb");
  std::vector<kShape*> links;
  if (linkClass != nullptr)
    drawing.Qry_ShapesOfClass(linkClass, links);
  const std::optional<double> factor = drview_pdf::FitFactor(itemRect, extent);
  if (links.empty() || extent.IsEmpty() || !factor)
    return;
  // The extent and the symbols, scaled by the factor as one picture and centred on the item: a point
  // moves from the picture's centre to the item's.
  SRect picture = extent;
  for (const kShape* link : links)
    picture.Union(link->Qry_Bounds());
  const SPoint from = picture.Qry_Center();
  const SPoint to = itemRect.Qry_Center();
  const auto placedX = [&](std::int32_t x) { return (static_cast<double>(x) - from.x) * *factor + to.x; };
  const auto placedY = [&](std::int32_t y) { return (static_cast<double>(y) - from.y) * *factor + to.y; };
  const LayerShapeServices services = GetLayerShapeServices();
  for (const kShape* link : links) {
    const std::string target = services.linkTarget ? services.linkTarget(*link) : std::string();
    if (target.empty())
      continue;
    const SRect bounds = link->Qry_Bounds();
    engine->AddLink(drview_pdf::Points(placedX(bounds.left) - drview_pdf::kLinkGrowth,
                                       placedY(bounds.top) + drview_pdf::kLinkGrowth,
                                       placedX(bounds.right) + drview_pdf::kLinkGrowth,
                                       placedY(bounds.bottom) - drview_pdf::kLinkGrowth),
                    TextUtil::Left(target, drview_pdf::kMostTargetChars));
  }
}
