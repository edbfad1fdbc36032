// The structure's dimension lines as shapes: the cache built from the computed lines, the lines of
// one wall or element, their exclusive-or feedback on the window's overlay, and the printed lines.
#include "geometry/PointMath.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IFeedbackSurface.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksText.h"
#include "structures/dimlines/StructureDimLines.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace {
// Lines stand this many device pixels off the faces unless the caller asks for more.
constexpr double kOffsetPixels = 12.0;
// A printed label's text component lays its text out from the top left of the label's rectangle,
// which is made to the text's size.
constexpr BYTE kLabelAlign = 0;
// Printed lines are blue unless the structure's text has its own colour.
constexpr COLORREF kPrintBlue = 0xFF0000;

// The exclusive-or style of dimension line feedback.
DrawStyle DimLineFeedbackStyle()
{
  DrawStyle style;
  style.lineColour = 0x00FFFF;
  style.rasterOperation = 7;
  style.linePattern = 0;
  style.noFill = true;
  return style;
}

// A line shape for each computed line, with its wall, tags, key and unique flag; none while no
// maker is installed.
scStructure::DimLines MakeLines(const std::vector<DimLineDraft>& drafts)
{
  scStructure::DimLines lines;
  for (const DimLineDraft& draft : drafts) {
    std::unique_ptr<IStructDimLine> line = MakeStructDimLine(draft.start, draft.end);
    if (!line)
      continue;
    kShape& shape = line->Qry_LineShape();
    if (!draft.wallId.empty())
      shape.SetProperty(IStructDimLine::kWallId, draft.wallId);
    shape.SetProperty(IStructDimLine::kWallIdInt1, draft.tag1);
    shape.SetProperty(IStructDimLine::kWallIdInt2, draft.tag2);
    shape.SetFlag(1, IStructDimLine::kUniqueFlag, draft.unique);
    line->SetKey(draft.key);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Plain pointers to the lines, in order.
scStructure::DimLineRefs RefsOf(const scStructure::DimLines& lines)
{
  scStructure::DimLineRefs refs;
  for (const auto& line : lines)
    refs.push_back(line.get());
  return refs;
}

// In order, each line whose label finds no spot among the lines still kept is dropped.
scStructure::DimLineRefs Fitting(scStructure::DimLineRefs lines, bool printed, const StructDimLineObstacles& obstacles)
{
  for (std::size_t i = 0; i < lines.size();) {
    IStructDimLine* line = lines[i];
    scStructure::DimLineRefs others = lines;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
    const bool fits =
        printed ? line->FindFreeRotatedLabelSpot(others, obstacles) : line->FindFreeLabelSpot(others, obstacles);
    if (fits)
      ++i;
    else
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return lines;
}

// The id texts the lines name as their wall and their two tags.
std::string WallOf(IStructDimLine& line)
{
  return line.Qry_LineShape().Qry_Property(IStructDimLine::kWallId);
}
bool EndsAt(IStructDimLine& line, const std::string& id)
{
  return line.Qry_LineShape().Qry_Property(IStructDimLine::kWallIdInt1) == id ||
         line.Qry_LineShape().Qry_Property(IStructDimLine::kWallIdInt2) == id;
}
}  // namespace

void scStructure::Exec_BuildDimLines(double offset, SDC& dc, bool withText) const
{
  // 1. 12 device pixels unless an offset is given.
  if (offset == 0.0)
    offset = dc.Qry_WorldUnitsPerPixel() * kOffsetPixels;
  m_dimLines.clear();
  m_dimZoom = dc.Qry_Zoom();
  // 2. The lines of every wall, in the world, unique ones first.
  m_dimLines = MakeLines(BuildStructureDimLines(*this, offset, dc.Qry_Scale()));
  // 3. Labels and classification: the probe reaches twice the walls' width and height.
  const SRect bounds = m_members.Qry_WallBounds();
  const double probe = 2.0 * (static_cast<double>(bounds.Width()) + static_cast<double>(bounds.Height()));
  // 4. Exterior labels placed clear of all the structure's lines, walls, doors, handle and name. A
  // printed label is laid out by the line's text component: a line without one gets one of the
  // context's current font, or it would print no label at all.
  const DimLineRefs all = RefsOf(m_dimLines);
  const StructDimLineObstacles obstacles = Qry_DimLineObstacles(dc);
  LOGFONT font{};
  if (withText)
    dc.Qry_CurrentLogFont(font);
  for (const auto& line : m_dimLines) {
    if (withText) {
      line->Qry_LineShape().Qry_Style().Exec_EnsureText(font, kLabelAlign, kLabelAlign);
      line->LayoutRotatedLabel(dc);
    } else {
      line->PlaceLabel(dc);
    }
    line->Exec_TestOutside(m_refCopies, probe);
    if (line->Qry_Outside()) {
      if (withText)
        line->FindFreeRotatedLabelSpot(all, obstacles);
      else
        line->FindFreeLabelSpot(all, obstacles);
    }
  }
}

StructDimLineObstacles scStructure::Qry_DimLineObstacles(SDC& dc) const
{
  StructDimLineObstacles obstacles;
  obstacles.walls = m_refCopies;
  // Hinged doors (kinds 1 and 2) keep labels off their door lines.
  for (const auto& member : m_members.Qry_Members())
    if (const auto* element = dynamic_cast<const seWallElement*>(member.get());
        element != nullptr && (element->Qry_DoorKind() == 1 || element->Qry_DoorKind() == 2))
      obstacles.doors.push_back(element->Qry_DoorLine());
  if (m_rotateHandle)
    obstacles.handle = *m_rotateHandle;
  // The name as the structure lays it out: its centre, width and turned corners.
  SRect name;
  double angle = 0.0;
  if (Qry_LabelRect(dc, name, angle)) {
    obstacles.hasName = true;
    obstacles.nameAnchor = name.Qry_Center();
    obstacles.nameWidth = name.Width();
    obstacles.nameQuad = SQuad(name);
    if (angle != 0.0)
      obstacles.nameQuad.Rotate(angle, obstacles.nameAnchor);
  }
  return obstacles;
}

scStructure::DimLineRefs scStructure::Qry_DimLinesEndingAt(const seWall& wall) const
{
  const std::string id = wall.Qry_IdText();
  DimLineRefs found;
  for (const auto& line : m_dimLines)
    if (WallOf(*line) != id && EndsAt(*line, id))
      found.push_back(line.get());
  return found;
}

std::vector<std::unique_ptr<kShape>> scStructure::Qry_LinesTouchingNewWall(const SPoint& start, const SPoint& end,
                                                                           SDC& dc) const
{
  // A copy receives the wall and builds its lines; the copy goes with the wall in it.
  scStructure copy(*this);
  auto wall = std::make_unique<seWall>(start, end);
  wall->SetStyle(Qry_WallStyle(Qry_Style()));
  const seWall& added = *wall;
  copy.m_members.AddTail(std::move(wall));
  copy.Exec_SortWalls();
  copy.Exec_Recalc();
  copy.Exec_BuildDimLines(0.0, dc, false);
  // The lines of other walls ending at the new one, each key once, those whose labels fit.
  DimLineRefs touching;
  std::set<std::string> keys;
  for (IStructDimLine* line : copy.Qry_DimLinesEndingAt(added))
    if (line->Qry_Key().empty() || keys.insert(line->Qry_Key()).second)
      touching.push_back(line);
  std::vector<std::unique_ptr<kShape>> shapes;
  for (IStructDimLine* line : Fitting(touching, false, copy.Qry_DimLineObstacles(dc)))
    if (std::unique_ptr<kShape> shape = line->Qry_LineShape().Clone())
      shapes.push_back(std::move(shape));
  return shapes;
}

scStructure::DimLineRefs scStructure::Qry_DimLinesOfWall(const seWall& wall) const
{
  const std::string id = wall.Qry_IdText();
  DimLineRefs found;
  for (const auto& line : m_dimLines)
    if (WallOf(*line) == id)
      found.push_back(line.get());
  return found;
}

scStructure::DimLineRefs scStructure::Qry_WallDimLines(const seWall& wall, SDC& dc, bool touching, bool own)
{
  if (m_dimLines.empty())
    Exec_BuildDimLines(0.0, dc, false);
  DimLineRefs found;
  if (touching)
    found = Qry_DimLinesEndingAt(wall);
  if (own) {
    const DimLineRefs ofWall = Qry_DimLinesOfWall(wall);
    found.insert(found.end(), ofWall.begin(), ofWall.end());
  }
  return Fitting(found, false, Qry_DimLineObstacles(dc));
}

scStructure::DimLines scStructure::Qry_ElementDimLines(const seWallElement& element, SDC& dc)
{
  DimLines lines =
      MakeLines(BuildElementDimLines(*this, element, dc.Qry_WorldUnitsPerPixel() * kOffsetPixels, dc.Qry_Scale()));
  for (const auto& line : lines)
    line->PlaceLabel(dc);
  // From the last to the first, a line stays only when its label fits among the others.
  const StructDimLineObstacles obstacles = Qry_DimLineObstacles(dc);
  for (std::size_t i = lines.size(); i-- > 0;) {
    DimLineRefs others;
    for (std::size_t j = 0; j < lines.size(); ++j)
      if (j != i)
        others.push_back(lines[j].get());
    if (!lines[i]->FindFreeLabelSpot(others, obstacles))
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return lines;
}

std::string scStructure::Qry_WallLengthText(const seWall& wall, const kDgmScale& scale) const
{
  // The offset moves the lines, never their lengths.
  return WallLengthText(BuildStructureDimLines(*this, kOffsetPixels, scale), wall, scale);
}

void scStructure::Draw_DimLinesXor(SDC& dc, const DimLineRefs& lines)
{
  IFeedbackSurface* surface = dc.Qry_FeedbackSurface();
  if (surface == nullptr)
    return;
  const DrawStateGuard feedback(dc, DimLineFeedbackStyle());
  std::set<std::string> painted;
  for (IStructDimLine* line : lines) {
    const std::string& key = line->Qry_Key();
    if (!key.empty() && !painted.insert(key).second)
      continue;
    line->Draw_Label(dc, surface->Qry_FeedbackDC());
    line->SetLabelDrawn(true);
  }
}

void scStructure::Exec_EraseDimLines(SDC& dc, const DimLineRefs& lines)
{
  IFeedbackSurface* surface = dc.Qry_FeedbackSurface();
  if (surface == nullptr)
    return;
  const DrawStateGuard feedback(dc, DimLineFeedbackStyle());
  for (IStructDimLine* line : lines) {
    if (!line->Qry_LabelDrawn())
      continue;
    line->Draw_Label(dc, surface->Qry_FeedbackDC());
    line->SetLabelDrawn(false);
  }
}

void scStructure::Draw_WallDimLinesXor(SDC& dc, const seWall& wall)
{
  const DimLineRefs lines = Qry_WallDimLines(wall, dc, true, true);
  if (!lines.empty())
    Draw_DimLinesXor(dc, lines);
}

void scStructure::Exec_EraseWallDimLines(SDC& dc, const seWall& wall)
{
  Exec_EraseDimLines(dc, Qry_WallDimLines(wall, dc, true, true));
}

void scStructure::Draw_ElementDimLinesXor(SDC& dc, const seWallElement& element)
{
  const DimLines lines = Qry_ElementDimLines(element, dc);
  Draw_DimLinesXor(dc, RefsOf(lines));
}

void scStructure::Exec_EraseMemberDimLines(SDC& dc, kShape& member)
{
  if (const auto* wall = dynamic_cast<const seWall*>(&member))
    Exec_EraseWallDimLines(dc, *wall);
  else if (const auto* element = dynamic_cast<const seWallElement*>(&member))
    // The same lines painted once more take themselves off.
    Draw_ElementDimLinesXor(dc, *element);
}

void scStructure::Draw_OwnDimLinesXor(SDC& dc)
{
  if (m_dimLines.empty())
    Exec_BuildDimLines(0.0, dc, false);
  if (m_dimLines.empty())
    return;
  if (!m_rotateHandle)
    m_rotateHandle = std::make_unique<SPoint>(Qry_RotateHandlePoint(dc));
  Draw_DimLinesXor(dc, Fitting(RefsOf(m_dimLines), false, Qry_DimLineObstacles(dc)));
}

void scStructure::Draw_MemberDimLinesXor(SDC& dc, const kShape& member)
{
  if (const auto* wall = dynamic_cast<const seWall*>(&member))
    Draw_WallDimLinesXor(dc, *wall);
  else if (const auto* element = dynamic_cast<const seWallElement*>(&member))
    Draw_ElementDimLinesXor(dc, *element);
}

void scStructure::Exec_EraseAllDimLines(SDC& dc)
{
  Exec_EraseDimLines(dc, RefsOf(m_dimLines));
}

void scStructure::Draw_Background(SDC& dc)
{
  if (m_printFlags == 0)
    return;
  // 1. Half the font's height off the faces, or the wall thickness without metrics.
  TEXTMETRIC metrics{};
  const bool measured = dc.Qry_AttribDC() != nullptr && dc.Qry_AttribDC()->GetTextMetrics(metrics);
  const double offset = Qry_PrintedDimLineOffset(dc);
  // 2. Blue lines and fills, or the text's own colour, a twentieth of the font's height wide.
  DrawStyle style;
  style.lineColour = kPrintBlue;
  viColor own;
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_TextColor(own))
    style.lineColour = own.Qry_RGB();
  style.fillColour = style.lineColour;
  style.solidFill = true;
  style.lineWidth = measured ? std::abs(metrics.tmHeight / 20) : 0;
  const DrawStateGuard guard(dc, style);
  // 3. The lines with their printed labels.
  Exec_BuildDimLines(offset, dc, true);
  // 4. Exterior and interior lines as the flags ask.
  const bool all = (m_printFlags & (kPrintExterior | kPrintInterior)) == (kPrintExterior | kPrintInterior);
  DimLineRefs chosen;
  for (const auto& line : m_dimLines) {
    const bool wanted =
        line->Qry_Outside() ? (m_printFlags & kPrintExterior) != 0 : (m_printFlags & kPrintInterior) != 0;
    if (all || wanted)
      chosen.push_back(line.get());
  }
  // 5. and 6. Those whose labels fit, each key once.
  std::set<std::string> painted;
  for (IStructDimLine* line : Fitting(chosen, true, Qry_DimLineObstacles(dc))) {
    const std::string& key = line->Qry_Key();
    if (!key.empty() && !painted.insert(key).second)
      continue;
    line->Qry_LineShape().Draw_Export(dc);
  }
  // 7. The printed set is not kept.
  m_dimLines.clear();
}

double scStructure::Qry_PrintedDimLineOffset(SDC& dc) const
{
  TEXTMETRIC metrics{};
  if (dc.Qry_AttribDC() != nullptr && dc.Qry_AttribDC()->GetTextMetrics(metrics))
    return std::abs(metrics.tmHeight / 2);
  return Qry_Thickness();
}

SRect scStructure::JoinExteriorDimLines(SRect rect, SDC& dc, int flag) const
{
  const auto joinExterior = [this, &rect, &dc]() {
    for (const auto& line : m_dimLines)
      if (line->Qry_Outside())
        rect = JoinedRects(rect, line->Qry_LineShape().Qry_InvalidBounds(dc, 0));
  };
  if (dc.Qry_DragImageFlag()) {
    // A drag image shows the screen's lines: built again when missing or made at another zoom.
    if (flag != 0 && (m_dimLines.empty() || m_dimZoom != dc.Qry_Zoom()))
      Exec_BuildDimLines(0.0, dc, false);
    joinExterior();
    return rect;
  }
  if ((m_printFlags & kPrintExterior) == 0)
    return rect;
  // The printed exterior lines reach beyond the walls. The set is not kept: the screen's set, whose
  // lines may be on the overlay, is put back so that they can still be taken off.
  if (m_refCopies.empty())
    Exec_RefreshRefCopies();
  DimLines shown = std::move(m_dimLines);
  const double shownZoom = m_dimZoom;
  Exec_BuildDimLines(Qry_PrintedDimLineOffset(dc), dc, true);
  joinExterior();
  m_dimLines = std::move(shown);
  m_dimZoom = shownZoom;
  return rect;
}
