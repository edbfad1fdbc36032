// The drawing's painting passes: its layers in order with the inactive ones greyed, the form entry
// overlay of form pages and the blue alignment lines.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {
constexpr const char* kFormEntryLayer = "Form Entry";
constexpr const char* kFieldMeasurementsLayer = "Field Measurements";
constexpr const char* kDragImageLayer = "Drag Image";
// Flag set 2, bit 8: the alignment lines are shown.
constexpr DWORD kShowAlignLines = 8;
constexpr WORD kVerticalLinesProperty = 1004;
constexpr WORD kHorizontalLinesProperty = 1005;
// The alignment lines are blue: line colour 0xFF0000 (red in the low byte).
constexpr COLORREF kAlignmentBlue = 0xFF0000;
// A form page's alignment lines span a fixed letter page, whatever its size properties say.
constexpr std::string_view kFormPageWidth = "8.5 in";
constexpr std::string_view kFormPageHeight = "11 in";
// Lines of other drawings span the whole coordinate range.
constexpr std::int32_t kCoordinateLimit = 2147483647;
// Raster operation of the dragged picture: inverting.
constexpr int kInvertRop = 6;
constexpr double kTwipsPerInch = 1440.0;

// Whether the layer paints greyed: a layer is active, this one is another and it is not the field
// measurement layer.
bool Greyed(DWORD activeLayer, const kShape& layer)
{
  return activeLayer != 0 && layer.Qry_Id() != activeLayer && GetLayerName(layer) != kFieldMeasurementsLayer;
}

// Appends every ";"-separated piece of the text that parses as a length, negated when asked.
void AppendLengths(const kDgmScale& scale, const std::string& text, bool negate, std::vector<std::int32_t>& values)
{
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(';', start);
    const std::string_view piece =
        std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
    int logical = 0;
    if (!piece.empty() && scale.ParseLengthText(piece, logical, false))
      values.push_back(negate ? -logical : logical);
    if (end == std::string::npos)
      break;
    start = end + 1;
  }
}

// Cuts the extent to the area the device shows, grown by two pixels: the same pixels are painted
// without the device walking lines across the whole coordinate range.
void CutToVisibleArea(SDC& dc, std::int32_t& left, std::int32_t& top, std::int32_t& right, std::int32_t& bottom)
{
  CDC* output = dc.Qry_OutputDC();
  RECT box;
  if (output == nullptr)
    return;
  const int complexity = output->GetClipBox(box);
  if (complexity == NULLREGION || complexity == RGN_ERROR)
    return;
  // Two pixels in world units, at least one unit; 64-bit sums held to the coordinate range.
  const std::int64_t pad = static_cast<std::int64_t>(2 * dc.Qry_WorldUnitsPerPixel()) + 1;
  const auto held = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -kCoordinateLimit, kCoordinateLimit));
  };
  left = std::max(left, held(std::int64_t{box.left} - pad));
  right = std::min(right, held(std::int64_t{box.right} + pad));
  // The box's top and bottom are its smaller and larger logical y; world y grows upwards.
  bottom = std::max(bottom, held(std::int64_t{std::min(box.top, box.bottom)} - pad));
  top = std::min(top, held(std::int64_t{std::max(box.top, box.bottom)} + pad));
}
}  // namespace

void kDrawing::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  Draw_Overlay(dc);
  for (const auto& layer : m_layers.Qry_Layers()) {
    if (!layer->Qry_VisibleForPass(dc))
      continue;
    const bool grey = dc.Qry_EditorFlag() && Greyed(m_activeLayer, *layer);
    dc.SetGrayMode(grey ? SDC::kGrayInactive : SDC::kGrayNone);
    layer->Draw(dc);
  }
  dc.SetGrayMode(SDC::kGrayNone);
  if (!dc.Qry_OutputFlag() && dc.Qry_EditorFlag() && (m_flags & kShowAlignLines) != 0)
    Draw_AlignmentLines(dc);
  guard.Restore();
}

void kDrawing::Draw_IfVisible(SDC& dc, const SRect& clip)
{
  kDCStateGuard guard(dc, Qry_Style());
  Draw_Overlay(dc);
  for (const auto& layer : m_layers.Qry_Layers()) {
    if (!layer->Qry_VisibleForPass(dc))
      continue;
    // Unlike Draw, the editor flag is not asked here.
    dc.SetGrayMode(Greyed(m_activeLayer, *layer) ? SDC::kGrayInactive : SDC::kGrayNone);
    layer->Draw_IfVisible(dc, clip);
  }
  dc.SetGrayMode(SDC::kGrayNone);
  if (!dc.Qry_OutputFlag() && dc.Qry_EditorFlag() && (m_flags & kShowAlignLines) != 0)
    Draw_AlignmentLines(dc);
  guard.Restore();
}

void kDrawing::Draw_Overlay(SDC& dc)
{
  if (Qry_SceneType() != kSceneForm || dc.Qry_EditorFlag())
    return;
  if (kLayer* formEntry = Qry_Layer(kFormEntryLayer))
    formEntry->Draw_Overlay(dc);
}

void kDrawing::Draw_SelectedIfVisible(SDC& dc, const SRect& clip)
{
  dc.SetGrayMode(SDC::kGrayNone);
  if (kLayer* active = Qry_ActiveLayer())
    active->Draw_SelectedIfVisible(dc, clip);
}

void kDrawing::Draw_Handles(SDC& dc)
{
  dc.SetGrayMode(SDC::kGrayNone);
  if (kLayer* active = Qry_ActiveLayer())
    active->Draw_Handles(dc);
}

void kDrawing::Draw_Export(SDC& dc)
{
  Exec_RenderToDC(dc, SDC::kGrayMonochrome);
}

void kDrawing::Draw_OverlayPrint(SDC& dc)
{
  if (Qry_SceneType() != kSceneForm)
    return;
  kLayer* formEntry = Qry_Layer(kFormEntryLayer);
  if (formEntry != nullptr && formEntry->Qry_Printable(dc))
    formEntry->Draw_OverlayPrint(dc);
}

void kDrawing::Qry_PaintBounds(SRect& bounds, SDC& dc)
{
  bounds = SRect();
  kDCStateGuard guard(dc, Qry_Style());
  for (const auto& layer : m_layers.Qry_Layers())
    layer->Exec_UnionInvalidBounds(dc, 1, bounds);
  guard.Restore();
}

void kDrawing::Qry_PageRect(SRect& rect)
{
  if (Qry_SceneType() != kSceneForm) {
    rect = Qry_Bounds();
    return;
  }
  double width = 0;
  double height = 0;
  Qry_PageSize(width, height);
  // Inches to twips, then twips to world units at the drawing's scale.
  const int right = m_scale.TwipsToLogical(width * kTwipsPerInch);
  const int depth = m_scale.TwipsToLogical(height * kTwipsPerInch);
  rect = SRect(0, 0, right, -depth);
}

void kDrawing::Qry_AlignmentLines(std::vector<std::int32_t>& xs, std::vector<std::int32_t>& ys) const
{
  xs.clear();
  ys.clear();
  AppendLengths(m_scale, Qry_Property(kVerticalLinesProperty), false, xs);
  AppendLengths(m_scale, Qry_Property(kHorizontalLinesProperty), true, ys);
}

void kDrawing::Draw_AlignmentLines(SDC& dc)
{
  std::int32_t left = -kCoordinateLimit;
  std::int32_t right = kCoordinateLimit;
  std::int32_t top = kCoordinateLimit;
  std::int32_t bottom = -kCoordinateLimit;
  if (Qry_SceneType() == kSceneForm) {
    int width = 0;
    int height = 0;
    m_scale.ParseLengthTextInvariant(kFormPageWidth, width, false);
    m_scale.ParseLengthTextInvariant(kFormPageHeight, height, false);
    left = 0;
    right = width;
    top = 0;
    bottom = -height;
  } else {
    CutToVisibleArea(dc, left, top, right, bottom);
  }
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
  Qry_AlignmentLines(xs, ys);
  if (xs.empty() && ys.empty())
    return;
  kStyle lines;
  lines.SetLineColor(kAlignmentBlue, std::int16_t{0});
  lines.SetLinePattern(0);
  lines.SetProfile(0);
  kDCStateGuard guard(dc, lines);
  for (std::int32_t x : xs) {
    dc.MoveTo(x, top);
    dc.LineTo(x, bottom);
  }
  for (std::int32_t y : ys) {
    dc.MoveTo(left, y);
    dc.LineTo(right, y);
  }
  guard.Restore();
}

int kDrawing::Draw_Layer(SDC& dc, const std::string& layerName, const SPoint& offset)
{
  kLayer* layer = Qry_Layer(layerName);
  if (layer == nullptr)
    return 0;
  kDCStateGuard guard(dc, Qry_Style());
  dc.SetGrayMode(SDC::kGrayNone);
  // The dragged picture keeps its inverting raster operation afterwards.
  const bool dragImage = layerName == kDragImageLayer;
  if (dragImage)
    layer->Qry_Style().SetRop2(kInvertRop);
  if (offset.x != 0 || offset.y != 0)
    layer->Exec_MoveTo(offset);
  const bool wasDragImage = dc.Qry_DragImageFlag();
  dc.SetDragImageFlag(wasDragImage || dragImage);
  layer->Draw(dc);
  dc.SetDragImageFlag(wasDragImage);
  guard.Restore();
  return 1;
}

int kDrawing::Draw_LayerShapes(SDC& dc, const std::string& layerName, const std::vector<DWORD>& ids)
{
  kLayer* layer = Qry_Layer(layerName);
  if (layer == nullptr)
    return 0;
  kDCStateGuard guard(dc, Qry_Style());
  dc.SetGrayMode(SDC::kGrayNone);
  const int result = layer->Draw_ShapesById(dc, ids) ? 1 : 0;
  guard.Restore();
  return result;
}

bool kDrawing::Qry_SelectionBounds(SRect& bounds)
{
  kLayer* active = Qry_ActiveLayer();
  return active != nullptr && active->Qry_SelectionBounds(bounds);
}

void kDrawing::Exec_ArrangeLayersFitted(int columns, std::int32_t columnWidth, SDC& dc, int ignoredA, int ignoredB)
{
  kDCStateGuard guard(dc, Qry_Style());
  for (const auto& layer : m_layers.Qry_Layers())
    if (kLayer* asLayer = layer->Qry_AsLayer())
      asLayer->Exec_ArrangeFitted(ignoredA, ignoredB, columns, columnWidth, dc);
  guard.Restore();
}
