/*
 * Turns a drag over the drawing window into drag events for its drawing and an exclusive-or
 * preview on the drop surface. Entering reads the data into texts and, for a symbol or a dimension
 * line, two shapes: one for the picture, one lent to the drawing. A move to a new pixel sends an
 * event, takes the old pictures off, sets angle, crosswalk width and anchor from the event's
 * answers and draws again. The drop sends a last event or runs the link command. An empty keyword
 * means idle, and an invalid bitmap means the preview must be rendered before it can show.
 */
#include "control/transfer/kEditWndDropTarget.h"

#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/transfer/IDropSurface.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/kDrawingEditCore.h"
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "core/display/DragRecord.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace edit_drop_target {

constexpr COLORREF kWhite = 0xFFFFFF;
// Pixels the preview bitmap reaches beyond the clone's redraw rectangle, and the margin its
// picture is fitted with.
constexpr int kPreviewBorder = 2;
constexpr int kPreviewFitMargin = 1;

// The crosswalk figure of a wrapped closed figure; null for any other shape.
cfCrossWalk* CrosswalkOf(kShape& shape)
{
  // Both casts work on pointers, so another kind of shape, or a wrap around another figure, gives
  // null and no exception.
  auto* wrap = dynamic_cast<kCfWrap*>(&shape);
  return wrap != nullptr ? dynamic_cast<cfCrossWalk*>(wrap->Qry_Figure()) : nullptr;
}

// The device rectangle with left <= right and top <= bottom.
RECT Normalized(const RECT& r)
{
  // A converted world rectangle can arrive with its edges swapped: top 40 and bottom 10 become 10
  // and 40. Callers subtract the edges and need extents that are not negative.
  return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
}

}  // namespace edit_drop_target

// The window and the surface are held by reference and must outlive the target.
kEditWndDropTarget::kEditWndDropTarget(kDrawingEditCore& window, IDropSurface& surface, DragFormats formats)
    : m_window(window), m_surface(surface), m_formats(formats)
{}

// Defined where kShape is complete, since the header only declares it and unique_ptr needs the
// whole type to delete it. Nothing is taken off the surface here; OnDragLeave does that.
kEditWndDropTarget::~kEditWndDropTarget() = default;

// Leaves the surface alone, so a preview or feedback that still shows must be erased first: the
// rectangle and bitmap size that locate the preview are lost here. The count of renderings goes
// on.
void kEditWndDropTarget::Reset()
{
  m_preview.reset();
  m_payload.reset();
  m_feedback.reset();
  m_bitmap = CBitmap();
  m_previewShown = false;
  m_angle = 0.0;
  m_crosswalkWidth = 0;
  m_anchor = SPoint();
  m_streetPath.clear();
  m_previewRect = SRect();
  m_lastPreviewPoint = SPoint();
  m_lastCursor.reset();
  for (std::string* text : {&m_keyword, &m_value1, &m_value2, &m_value3, &m_cursorName, &m_value4, &m_value6})
    text->clear();
}

// Past the first checks the old drag is reset before the data is read, so refused data leaves the
// keyword empty and the moves that follow answer kNone.
kEditWndDropTarget::Effect kEditWndDropTarget::OnDragEnter(const DragData& data, const POINT& client)
{
  const CCasebookDoc* document = m_window.Qry_Document();
  if (document == nullptr || document->IsReadOnly() || m_window.Qry_Drawing() == nullptr)
    return Effect::kNone;
  Reset();
  // The enter point counts as handled, so a first move on the same pixel sends no event. Reset
  // clears this point, hence the order.
  m_lastCursor = client;
  // The shape format wins when the data offers both; the record is then not read at all.
  if (data.Has(m_formats.shape))
    TakeSymbol(data.Qry_Block(m_formats.shape));
  else if (!data.Has(m_formats.record) || !TakeRecord(data.Qry_Block(m_formats.record)))
    return Effect::kNone;
  m_window.Exec_HideTemplatePanel();
  return Effect::kCopy;
}

void kEditWndDropTarget::TakeSymbol(const GlobalBlock& block)
{
  // Set before the block is parsed, so a block without a workbook still enters with both shapes
  // null. Later code has to check each pointer.
  m_keyword = "ADDSHAPE";
  const std::unique_ptr<kWrkBk> workbook = m_window.ParseSymbolDrag(block);
  if (!workbook)
    return;
  const kDgmScale& scale = m_window.Qry_DC().Qry_Scale();
  // Two separate shapes, because the preview may be scaled for display while the payload must
  // reach the drawing at its own size.
  m_preview = workbook->Qry_FirstDrawingDragSymbol(scale);
  m_payload = workbook->Qry_FirstDrawingSymbol(scale);
  IWindowDrawing& drawing = *m_window.Qry_Drawing();
  for (kShape* shape : {m_preview.get(), m_payload.get()})
    if (shape != nullptr)
      drawing.Exec_ApplyDropStyle(*shape);
  EnlargeSmallPreview();
}

// Scales m_preview only. A preview 10 pixels wide and 6 high has the extent 10 and grows by 30 /
// 10 = 3 to about 30 by 18.
void kEditWndDropTarget::EnlargeSmallPreview()
{
  if (!m_preview)
    return;
  const SRect bounds = m_preview->Qry_Bounds();
  const RECT device = edit_drop_target::Normalized(m_window.Qry_DC().WorldToDevice(bounds));
  // The larger device extent, in 64 bits against huge bounds.
  const std::int64_t extent =
      std::max(std::int64_t{device.right} - device.left, std::int64_t{device.bottom} - device.top);
  // An extent of zero would be divided by below, so such a preview keeps its size, as does one of
  // 30 pixels or more.
  if (extent <= 0 || extent >= kLeastPreviewExtent)
    return;
  // Scaled about the bounds' centre so the preview stays where it is.
  const double factor = static_cast<double>(kLeastPreviewExtent) / static_cast<double>(extent);
  SMatrix scaling;
  scaling.SetScaling(factor, factor, bounds.Qry_Center());
  m_preview->Exec_Transform(scaling);
}

// Keyword, value 1 and cursor name are upper-cased, so later comparisons such as the one with
// "LINKEV" need no care for case; the other texts pass on as they came.
bool kEditWndDropTarget::TakeRecord(const GlobalBlock& block)
{
  const std::optional<DragRecord> record = DragRecord::Read(block);
  if (!record)
    return false;
  // A dimension line is turned into a shape drag: from here on it runs under the keyword of a
  // symbol, with the new line as preview and a clone of it as payload.
  if (TextUtil::EqualsNoCase(record->keyword, "*dimline")) {
    m_preview = m_window.Qry_Drawing()->Exec_NewDimensionLine();
    if (m_preview)
      m_payload = m_preview->Clone();
    m_keyword = "ADDSHAPE";
    return true;
  }
  m_keyword = TextUtil::ToUpper(record->keyword);
  m_value1 = TextUtil::ToUpper(record->value1);
  m_cursorName = TextUtil::ToUpper(record->cursorName);
  m_value2 = record->value2;
  m_value3 = record->value3;
  m_value4 = record->value4;
  m_value6 = record->value6;
  return true;
}

// The order is the one the drag event receives. The cursor name is not among them; it goes only
// with the link command.
std::array<std::string, 5> kEditWndDropTarget::Qry_Texts() const
{
  return {m_value1, m_value2, m_value3, m_value4, m_value6};
}

kEditWndDropTarget::Effect kEditWndDropTarget::OnDragOver(const POINT& client)
{
  IWindowDrawing* drawing = m_window.Qry_Drawing();
  if (drawing == nullptr || m_keyword.empty())
    return Effect::kNone;
  // The same pixel again costs no event and no drawing, but the cursor must still show copy.
  if (m_lastCursor && m_lastCursor->x == client.x && m_lastCursor->y == client.y)
    return Effect::kCopy;

  const SPoint world = m_window.Qry_DC().DeviceToWorld(client);
  // The payload is lent to the event; m_payload goes on owning it during a move.
  event_OLEDrag event(&m_window.Qry_Context(), event_OLEDrag::kDragOver, world, m_payload.get(), m_keyword,
                      Qry_Texts());
  event.privateSource = true;
  drawing->Ntfy_OLEDrag(event);

  // Both go off before the setters below run, because they may drop the bitmap whose size tells
  // the erase which pixels to restore.
  ErasePreview();
  EraseFeedback();
  // The event never deletes the feedback it carries out.
  m_feedback.reset(event.Qry_Feedback());
  if (m_feedback)
    m_surface.DrawFeedback(*m_feedback);

  if (m_preview) {
    std::vector<DWORD> path;
    // Without a target path the preview turns upright and loses its street width, so nothing of a
    // street just left remains in the picture.
    if (event.Qry_TargetPath(path)) {
      FollowStreet(path, event.Qry_Point());
    } else {
      SetAngle(0.0);
      SetCrosswalkWidth(0);
    }
  }
  double angle = 0.0;
  // Asked after the street, so the event's own angle wins: a street at 0.5 and an event angle of
  // 1.0 give 1.0.
  if (event.Qry_Angle(angle))
    SetAngle(angle);
  if (m_preview)
    DrawPreview(event.Qry_Point());
  m_lastCursor = client;
  return Effect::kCopy;
}

// Without a street at the path, the angle, width and anchor of the last move stay. A street that
// is not snapped still gives a crosswalk its width and anchor, but no angle.
void kEditWndDropTarget::FollowStreet(const std::vector<DWORD>& path, const SPoint& point)
{
  IWindowDrawing& drawing = *m_window.Qry_Drawing();
  m_streetPath = path;
  const IWindowDrawing::StreetSnap street = drawing.Qry_StreetSnap(path, point);
  if (street.street == nullptr)
    return;
  const bool crosswalk = edit_drop_target::CrosswalkOf(*m_preview) != nullptr;
  if (street.snapped) {
    // A crosswalk lies across the street; a symbol may ask for whole degrees more.
    double angle = street.angle;
    if (crosswalk)
      angle += kPi / 2;
    // Text that is no number counts as 0 degrees. For a street at 0.5, "90" gives 0.5 + 1.57 =
    // 2.07 radians.
    const std::string extra = m_payload ? m_payload->Qry_Property(kRotateExtra) : std::string();
    if (!extra.empty())
      angle += std::atoi(extra.c_str()) * kPi / 180.0;
    SetAngle(angle);
  }
  if (crosswalk) {
    // A total width of 400 with a path value of 40 leaves 360 for the crosswalk.
    SetCrosswalkWidth(street.totalWidth - drawing.Qry_PathStyleShape(path));
    SetAnchor(street.onAxis);
  }
}

// Only a changed angle costs a new rendering; with the same one the bitmap stays and DrawPreview
// just shifts it.
void kEditWndDropTarget::SetAngle(double angle)
{
  if (angle != m_angle)
    m_bitmap = CBitmap();
  m_angle = angle;
}

void kEditWndDropTarget::SetCrosswalkWidth(std::int32_t width)
{
  if (width != m_crosswalkWidth)
    m_bitmap = CBitmap();
  m_crosswalkWidth = width;
}

// Drops the bitmap even for an equal anchor, so a crosswalk over a street is rendered at each
// handled move and not shifted with the pointer.
void kEditWndDropTarget::SetAnchor(const SPoint& anchor)
{
  m_bitmap = CBitmap();
  m_anchor = anchor;
}

// Expects the old preview to be off the surface already, since the rectangle is overwritten here.
// A valid bitmap moves by the world distance between the two points: from x 100 to x 130 its
// rectangle shifts by 30.
void kEditWndDropTarget::DrawPreview(const SPoint& point)
{
  if (m_bitmap.IsValid()) {
    // The rendered preview follows the pointer.
    m_previewRect.Offset(SaturateCoordinate(std::int64_t{point.x} - m_lastPreviewPoint.x),
                         SaturateCoordinate(std::int64_t{point.y} - m_lastPreviewPoint.y));
  } else if (!RenderPreview(point)) {
    // m_previewShown stays false, so the next erase has nothing to take off.
    return;
  }
  m_surface.XorPreview(m_bitmap, Qry_PreviewDeviceRect());
  m_previewShown = true;
  m_lastPreviewPoint = point;
}

// The size comes from the bitmap and not from the world rectangle, whose conversion could round
// differently from place to place; drawing and erasing thus cover the same pixels.
RECT kEditWndDropTarget::Qry_PreviewDeviceRect() const
{
  const POINT topLeft = m_window.Qry_DC().WorldToDevice(SPoint(m_previewRect.left, m_previewRect.top));
  return RECT{topLeft.x, topLeft.y, topLeft.x + m_bitmap.Width(), topLeft.y + m_bitmap.Height()};
}

bool kEditWndDropTarget::RenderPreview(const SPoint& point)
{
  // Works on a clone, so m_preview stays unturned and the angle is applied once per rendering
  // instead of adding up.
  const std::unique_ptr<kShape> clone = m_preview->Clone();
  if (!clone)
    return false;
  clone->Exec_MoveTo(point);
  if (m_angle != 0.0)
    clone->Exec_Rotate(m_angle);
  cfCrossWalk* crosswalk = edit_drop_target::CrosswalkOf(*clone);
  if (crosswalk != nullptr && m_crosswalkWidth != 0) {
    // The axis keeps its direction and length with its middle on the street's axis; each half of
    // the street's width is rounded half away from zero.
    const olLn axis = crosswalk->Qry_Axis();
    const SPoint middle = axis.Qry_MidPoint();
    // With the axis from -100 to 100 and the anchor at x 30, dx is 30 and the axis runs from -70
    // to 130.
    const std::int64_t dx = std::int64_t{m_anchor.x} - middle.x;
    const std::int64_t dy = std::int64_t{m_anchor.y} - middle.y;
    const SPoint start(SaturateCoordinate(axis.Qry_Start().x + dx), SaturateCoordinate(axis.Qry_Start().y + dy));
    const SPoint end(SaturateCoordinate(axis.Qry_End().x + dx), SaturateCoordinate(axis.Qry_End().y + dy));
    // A width of 360 gives 180 on each side, 375 gives 188.
    const auto half = static_cast<std::int32_t>(std::lround(m_crosswalkWidth * 0.5));
    crosswalk->SetGeometry(crosswalk->Qry_BandWidth(), half, half, half, half, olLn(start, end));
    // The street is looked up again by its stored path; no street pointer is kept between calls.
    const IWindowDrawing::StreetSnap street = m_window.Qry_Drawing()->Qry_StreetSnap(m_streetPath, m_anchor);
    if (street.street != nullptr)
      crosswalk->FitToStreet(*street.street);
    crosswalk->TrimAxis();
  }

  SDC& window = m_window.Qry_DC();
  RECT device = edit_drop_target::Normalized(window.WorldToDevice(clone->Qry_InvalidBounds(window, 0)));
  device.left -= edit_drop_target::kPreviewBorder;
  device.top -= edit_drop_target::kPreviewBorder;
  device.right += edit_drop_target::kPreviewBorder;
  device.bottom += edit_drop_target::kPreviewBorder;
  const int width = device.right - device.left;
  const int height = device.bottom - device.top;
  // If no 32-bit bitmap can be made, one of depth 1 is tried. When both fail, the old rectangle
  // and bitmap are still untouched.
  CBitmap bitmap(width, height, 32);
  if (!bitmap.IsValid() && !bitmap.CreateBitmap(width, height, 1))
    return false;
  // Taken after the border was added, so the world rectangle covers the whole bitmap and its top
  // left corner leads back to the bitmap's place.
  m_previewRect = window.DeviceToWorld(device);

  const RECT all{0, 0, width, height};
  CDC dc = CDC::ForBitmap(bitmap);
  dc.FillSolidRect(all, edit_drop_target::kWhite);
  {
    SDC picture(&dc, window.Qry_Scale(), false);
    picture.Exec_CopySettings(window);
    picture.Exec_FitRect(all, clone->Qry_Bounds(), edit_drop_target::kPreviewFitMargin);
    picture.SetEditorFlag(true);
    clone->Draw_Print(picture);
  }
  // White becomes black, which leaves the window unchanged under an exclusive-or; the shape shows in
  // inverted colours.
  dc.InvertRect(all);
  m_bitmap = std::move(bitmap);
  ++m_renderings;
  return true;
}

// Needs the rectangle and bitmap size of the last drawing, so it must run before either changes. A
// second call does nothing.
void kEditWndDropTarget::ErasePreview()
{
  if (!m_previewShown)
    return;
  m_surface.ErasePreview(Qry_PreviewDeviceRect());
  m_previewShown = false;
}

// The surface gets the shape while it still exists; only then is it deleted.
void kEditWndDropTarget::EraseFeedback()
{
  if (m_feedback)
    m_surface.EraseFeedback(*m_feedback);
  m_feedback.reset();
}

bool kEditWndDropTarget::OnDrop(const POINT& client)
{
  IWindowDrawing* drawing = m_window.Qry_Drawing();
  if (drawing == nullptr || m_keyword.empty()) {
    Reset();
    return false;
  }
  ErasePreview();
  EraseFeedback();
  // The payload turns by the angle of the last move, as the street is not asked again at the drop.
  // The property counts as set with whatever text it holds.
  if (m_angle != 0.0 && m_payload && !m_payload->Qry_Property(kAlignToWall).empty())
    m_payload->Exec_Rotate(m_angle);
  if (m_keyword != "LINKEV") {
    // The drop's own position is used, and it is handled even on the pixel of the last move.
    const SPoint world = m_window.Qry_DC().DeviceToWorld(client);
    event_OLEDrag event(&m_window.Qry_Context(), event_OLEDrag::kDrop, world, m_payload.get(), m_keyword, Qry_Texts());
    event.privateSource = true;
    drawing->Ntfy_OLEDrag(event);
    // A drawing that placed the payload took it from the event; one it left goes with the reset.
    if (event.Qry_Shape() == nullptr)
      static_cast<void>(m_payload.release());
    // The event never deletes the feedback it carries out.
    delete event.Qry_Feedback();
    Reset();
    return true;
  }
  // The first two texts stay empty and the cursor name goes last.
  event_cmd command(&m_window.Qry_Context(), Commands::kPlaceLink, {"", "", m_value2, m_value3, m_cursorName});
  drawing->Exec_Command(command);
  return true;
}

// Erasing comes before the reset, which forgets where the preview lies and deletes the feedback
// shape.
void kEditWndDropTarget::OnDragLeave()
{
  ErasePreview();
  EraseFeedback();
  Reset();
}
