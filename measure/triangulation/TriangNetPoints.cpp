#include "measure/triangulation/TriangNetPoints.h"

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "core/app/CAppCommon.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "measure/triangulation/kTriangNet.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr UINT kNetNoId = 5855;
constexpr UINT kNetDistanceTooLarge = 5856;
constexpr UINT kNetNoRegion = 5857;
constexpr UINT kNetNoIntersection = 5858;
constexpr UINT kNetNoRefPoint = 5859;
constexpr UINT kUnshadedWord = 5843;
constexpr UINT kShadedWord = 5844;

using Column = TriangNetPointsGrid::Column;

void ShowRefusal(const std::string& text)
{
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(text, MB_OK | MB_ICONEXCLAMATION);
}

// A distance cell as SaveToNet reads it.
struct ParsedCell {
  int logical = 0;
  double metres = 0.0;
  bool ok = false;
};

// The reference point's label in the working copy, for the cells.
std::string LabelOf(const kTriangNet& net, DWORD id)
{
  std::string label;
  net.Qry_RefPtLabel(label, id);
  return label;
}

// The non-empty labels of the net's reference points in its order.
std::vector<std::string> LettersOf(const kTriangNet& net)
{
  std::vector<DWORD> ids;
  net.Qry_RefPtIds(ids);
  std::vector<std::string> letters;
  for (const DWORD id : ids)
    if (std::string label = LabelOf(net, id); !label.empty())
      letters.push_back(std::move(label));
  return letters;
}

// The identifier of the labelled reference point as the highlight properties hold it.
std::string HighlightText(const kTriangNet& net, const std::string& label)
{
  return label.empty() ? std::string() : std::to_string(net.Qry_RefPtIdByLabel(label));
}
}  // namespace

TriangNetPoints::TriangNetPoints(kTriangNet& shown, kTriangNet& copy, kDrawWndContext* context, const kDgmScale& scale,
                                 bool metric)
    : m_shown(shown),
      m_copy(copy),
      m_context(context),
      m_scale(scale),
      m_metric(metric),
      m_grid(LettersOf(copy), metric)
{
  m_grid.SetHighlightSink([this](const std::string& first, const std::string& second) { Highlight(first, second); });
  m_grid.SetDistanceFormatter([this](const std::string& text) -> std::optional<std::string> {
    int logical = 0;
    double metres = 0.0;
    if (!ParseDistance(text, logical, metres))
      return std::nullopt;
    return m_scale.FormatLength(logical);
  });
}

std::int32_t TriangNetPoints::Qry_UnitKind() const
{
  return m_metric ? kDgmScale::kMetre : kDgmScale::kFoot;
}

void TriangNetPoints::Load()
{
  const std::int32_t unit = Qry_UnitKind();
  const double perMetre = kDgmScale::UnitRatio(kDgmScale::kMetre, unit);
  const std::string shaded = LoadResString(kShadedWord);
  const std::string unshaded = LoadResString(kUnshadedWord);
  std::vector<kMarkerTrPt*> markers;
  m_copy.Qry_Markers(markers);
  m_grid.DeleteAllRows();
  for (const kMarkerTrPt* marker : markers)
    m_grid.AddRow({marker->GetName(), marker->GetDescription(), LabelOf(m_copy, marker->Qry_FirstRef()),
                   m_scale.FormatValueInUnit(marker->Qry_FirstDistance() * perMetre, unit, true),
                   LabelOf(m_copy, marker->Qry_SecondRef()),
                   m_scale.FormatValueInUnit(marker->Qry_SecondDistance() * perMetre, unit, true),
                   marker->Qry_Shaded() ? shaded : unshaded});
  if (m_grid.Qry_RowCount() == 0)
    m_grid.AddNewRow();
}

bool TriangNetPoints::ParseDistance(const std::string& text, int& logical, double& metres) const
{
  kDgmScale::ParsedLength parsed;
  const bool ok = m_scale.ParseLength(0, text, Qry_UnitKind(), parsed, false, kDgmScale::TypedUnitWords());
  logical = ok ? parsed.logical : 0;
  metres = ok ? m_scale.LogicalToUnits(logical, kDgmScale::kMetre) : 0.0;
  return ok;
}

bool TriangNetPoints::SaveToNet(std::optional<GridCell>& open)
{
  open.reset();
  std::vector<std::unique_ptr<kMarkerTrPt>> collected;
  // Each refusal shows its message and names the cell to open; the points built so far go.
  const auto refuse = [&open](int row, int column, const std::string& message) {
    ShowRefusal(message);
    open = GridCell{row, column};
    return false;
  };
  for (int row = 0; row < m_grid.Qry_RowCount(); ++row) {
    const std::string id = TextUtil::Trim(m_grid.Qry_Text(row, Column::kIdColumn));
    const std::string description = TextUtil::Trim(m_grid.Qry_Text(row, Column::kDescriptionColumn));
    const std::string& firstLabel = m_grid.Qry_Text(row, Column::kFirstPtColumn);
    const std::string& secondLabel = m_grid.Qry_Text(row, Column::kSecondPtColumn);
    const std::string& firstText = m_grid.Qry_Text(row, Column::kFirstDistanceColumn);
    const std::string& secondText = m_grid.Qry_Text(row, Column::kSecondDistanceColumn);
    ParsedCell first;
    ParsedCell second;
    first.ok = ParseDistance(firstText, first.logical, first.metres);
    second.ok = ParseDistance(secondText, second.logical, second.metres);
    // Two explicit zeros remove the point, whatever its ID.
    if (first.ok && second.ok && first.metres == 0.0 && second.metres == 0.0)
      continue;
    std::string bare = id;
    std::erase(bare, ' ');
    if (bare.empty())
      return refuse(row, Column::kIdColumn, FormatNumberedMessage(kNetNoId, {std::to_string(row + 1)}));
    const DWORD firstRef = m_copy.Qry_RefPtIdByLabel(firstLabel);
    if (firstRef == 0)
      return refuse(row, Column::kFirstPtColumn, LoadResString(kNetNoRefPoint));
    if (first.ok && first.logical > kLargestDistance)
      return refuse(row, Column::kFirstDistanceColumn, FormatNumberedMessage(kNetDistanceTooLarge, {firstLabel, id}));
    const DWORD secondRef = m_copy.Qry_RefPtIdByLabel(secondLabel);
    if (secondRef == 0)
      return refuse(row, Column::kSecondPtColumn, LoadResString(kNetNoRefPoint));
    if (second.ok && second.logical > kLargestDistance)
      return refuse(row, Column::kSecondDistanceColumn, FormatNumberedMessage(kNetDistanceTooLarge, {secondLabel, id}));
    const std::string noIntersection =
        FormatNumberedMessage(kNetNoIntersection, {id, firstLabel, secondLabel, firstText, secondText});
    // A distance that does not parse or lies below 0 would lose the row without a word.
    if (!first.ok || first.metres < 0.0)
      return refuse(row, Column::kFirstDistanceColumn, noIntersection);
    if (!second.ok || second.metres < 0.0)
      return refuse(row, Column::kSecondDistanceColumn, noIntersection);
    const std::string& direction = m_grid.Qry_Text(row, Column::kDirectionColumn);
    if (direction.empty())
      return refuse(row, Column::kDirectionColumn, FormatNumberedMessage(kNetNoRegion, {id}));
    auto marker = std::make_unique<kMarkerTrPt>(firstRef, first.metres, secondRef, second.metres, id, description);
    if (TextUtil::EqualsNoCase(direction, LoadResString(kShadedWord)))
      marker->SetFlag(kMarkerTrPt::kFlagSet, kMarkerTrPt::kShaded, true);
    SPoint at;
    if (!marker->Locate(m_copy, at))
      return refuse(row, Column::kFirstDistanceColumn, noIntersection);
    collected.push_back(std::move(marker));
  }
  m_copy.RemoveAllMarkers();
  for (auto& marker : collected)
    m_copy.AddMarker(std::move(marker));
  return true;
}

void TriangNetPoints::Highlight(const std::string& first, const std::string& second)
{
  const std::string firstId = HighlightText(m_shown, first);
  const std::string secondId = HighlightText(m_shown, second);
  if (firstId == m_shown.Qry_Property(kTriangNet::kPropHighlightFirst) &&
      secondId == m_shown.Qry_Property(kTriangNet::kPropHighlightSecond))
    return;
  RepaintShown();
  m_shown.SetProperty(kTriangNet::kPropHighlightFirst, firstId);
  m_shown.SetProperty(kTriangNet::kPropHighlightSecond, secondId);
  RepaintShown();
}

void TriangNetPoints::RepaintShown()
{
  if (m_context == nullptr)
    return;
  SDC* dc = Qry_EventDC(m_context);
  m_context->InvalidateWorldRect(dc != nullptr ? m_shown.Qry_InvalidBounds(*dc, 0) : m_shown.Qry_Bounds());
}

POINT PlaceAwayFromNet(const RECT& workArea, const POINT& netCentre, SIZE dialog, int scrollBarWidth)
{
  // The area shrunk by half a scroll bar on every side.
  const int inset = scrollBarWidth / 2;
  const RECT area{workArea.left + inset, workArea.top + inset, workArea.right - inset, workArea.bottom - inset};
  // The area's middle, in 64 bits so that wide desktops cannot overflow the sum.
  const std::int64_t middleX = (std::int64_t{area.left} + area.right) / 2;
  const std::int64_t middleY = (std::int64_t{area.top} + area.bottom) / 2;
  // A net on the left puts the dialog's right edge at the area's right edge, else its left edge at
  // the area's left; a net in the upper half puts its bottom at the area's bottom, else its top at
  // the area's top.
  const int x = netCentre.x < middleX ? area.right - dialog.cx : area.left;
  const int y = netCentre.y < middleY ? area.bottom - dialog.cy : area.top;
  return {x, y};
}

namespace {
// Moves the rectangle by (dx, dy) and widens and heightens it by (dw, dh), kept at or right of and
// below 0 and no narrower or lower than 0.
RECT Adjusted(const RECT& rect, int dx, int dy, int dw, int dh)
{
  const int left = std::max(0, rect.left + dx);
  const int top = std::max(0, rect.top + dy);
  const int width = std::max(0, rect.right - rect.left + dw);
  const int height = std::max(0, rect.bottom - rect.top + dh);
  return {left, top, left + width, top + height};
}
}  // namespace

TriangNetPointsLayout ResizedLayout(const TriangNetPointsLayout& layout, int dx, int dy)
{
  TriangNetPointsLayout resized;
  resized.grid = Adjusted(layout.grid, 0, 0, 0, dy);
  resized.helpBox = Adjusted(layout.helpBox, 0, 0, dx, dy);
  resized.note = Adjusted(layout.note, 0, dy, dx, 0);
  resized.ok = Adjusted(layout.ok, dx, dy, 0, 0);
  resized.cancel = Adjusted(layout.cancel, dx, dy, 0, 0);
  resized.help = Adjusted(layout.help, dx, dy, 0, 0);
  return resized;
}
