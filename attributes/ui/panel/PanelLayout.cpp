#include "attributes/ui/panel/PanelLayout.h"

#include "attributes/ui/panel/PanelMetrics.h"
#include "core/base/MathUtil.h"
#include "core/commands/DrawingCommands.h"
#include "gdi/text/TextMeasurer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace {

// The label of the first item of a row is at least this wide, in dialog units.
constexpr int kFirstLabelWidth = 30;
// The gap after a label that does not start its row, in dialog units.
constexpr int kLabelGap = 3;
// The width a `texti` gives the item's control, in dialog units.
constexpr short kCaptionedWidth = 22;
// The gap before the length spinner of a structure element, and that spinner's size, in dialog units.
constexpr int kElementGap = 4;
constexpr int kElementSide = 13;
// The control that has a spinner once its builder has given it its identifier (the arrow width).
constexpr int kArrowWidthId = 4078;
// The buttons that are squares when their width is given in pixels.
constexpr std::array<int, 3> kSquareButtonIds{Commands::kFrontToBack, Commands::kTopToBottom, Commands::kNextView};
// The kinds with a spinner beside their control, besides every "dim_" kind.
constexpr std::array<std::string_view, 7> kSpinnerKinds{"text_height",        "line_width",   "struct_length",
                                                        "struct_half_length", "struct_depth", "overheadDoor_show",
                                                        "door_flip"};
// The kinds that take the free room of a row.
constexpr std::array<std::string_view, 3> kGrowingKinds{"text_content", "text_contentCombo", "dim_text"};

// Two pi and the smallest direction apart from 0, as the direction icons have them.
constexpr double kIconFullTurn = 6.28318531;
constexpr double kIconHalfTurn = kIconFullTurn / 2;
constexpr double kSmallestDirection = 0.0087266465;
constexpr double kRadiansPerDegree = 0.017453293;
constexpr int kFirstDirectionIcon = 3010;

int SpanAcross(const RECT& rect)
{
  return rect.right - rect.left;
}

int SpanDown(const RECT& rect)
{
  return rect.bottom - rect.top;
}

void MoveBy(RECT& rect, int dx, int dy)
{
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

bool HasSpinner(const cDef& item)
{
  return item.id.starts_with("dim_") || item.ctlId == kArrowWidthId ||
         std::find(kSpinnerKinds.begin(), kSpinnerKinds.end(), item.id) != kSpinnerKinds.end();
}

}  // namespace

ItemPlacement PlaceItem(cDef& item, int x, int y, const PanelMetrics& metrics)
{
  const int x0 = x;
  ItemPlacement placement;
  // The prefix is a gap before anything of the item.
  if (item.prefix > 0)
    x += SpanAcross(metrics.MapDialogRect(RECT{0, 0, item.prefix, 13}));

  // The label: four dialog units a character for its height, its text's extent plus 2 for its width;
  // the first label of a row lines up with the others at the row's start.
  if (!item.textp.empty()) {
    RECT label = metrics.MapDialogRect(RECT{0, 2, static_cast<LONG>(4 * Utf8Length(item.textp)), 15});
    label.right = label.left + metrics.TextExtent(item.textp) + 2;
    if (x0 == 0)
      label.right = std::max(label.right, metrics.MapDialogRect(RECT{0, 0, kFirstLabelWidth, 13}).right);
    MoveBy(label, x, y);
    x += SpanAcross(label);
    if (x0 != 0)
      x += SpanAcross(metrics.MapDialogRect(RECT{0, 0, kLabelGap, 8}));
    placement.label = label;
  }

  // The control: a captioned control is 22 dialog units plus its caption; a negative width is pixels.
  int captionExtent = 0;
  if (!item.texti.empty()) {
    item.width = kCaptionedWidth;
    captionExtent = metrics.TextExtent(item.texti);
  }
  if (item.width != 0) {
    const int size = std::abs(item.width);
    RECT control = metrics.MapDialogRect(RECT{0, 2, size, kPanelRowHeight});
    if (item.width < 0) {
      control.right = control.left + size;
      const bool square =
          std::find(kSquareButtonIds.begin(), kSquareButtonIds.end(), item.ctlId) != kSquareButtonIds.end();
      if (square) {
        // A square of `size` pixels, centred on the row's control height as far as the row's top allows.
        if (SpanDown(control) < size)
          control.top = std::max(0, static_cast<int>(control.top) - (size - SpanDown(control)) / 2);
        control.bottom = control.top + size;
      }
    } else {
      control.right += captionExtent;
    }
    MoveBy(control, x, y);
    if (item.width < 0)
      control.right = control.left + size;
    x += SpanAcross(control);
    placement.control = control;
  }

  // The side control: the structure element's length spinner after a gap, or a scroll-bar-wide
  // spinner right beside the control (three times as wide for fingers).
  if (item.id == "struct_elemLength") {
    const int gap = SpanAcross(metrics.MapDialogRect(RECT{0, 0, kElementGap, 13}));
    RECT side = metrics.MapDialogRect(RECT{0, 2, kElementSide, 15});
    MoveBy(side, x + gap, y);
    x += gap + SpanAcross(side);
    placement.side = side;
  } else if (HasSpinner(item)) {
    const int width = metrics.ScrollBarWidth() * (metrics.IsTouchScreen() ? 3 : 1);
    const RECT& control = placement.control;
    placement.side = RECT{control.right + 1, control.top, control.right + 1 + width, control.bottom};
    x += width;
  }

  placement.advance = x - x0 + 1;
  return placement;
}

int RowWidth(std::vector<cDef>& items, int row, const PanelMetrics& metrics)
{
  int x = 0;
  for (cDef& item : items)
    if (item.row == row && item.id != "newline")
      x += PlaceItem(item, x, 0, metrics).advance;
  return x;
}

void FitRows(std::vector<cDef>& items, int width, const PanelMetrics& metrics)
{
  int lastRow = 0;
  for (const cDef& item : items)
    lastRow = std::max(lastRow, static_cast<int>(item.row));
  for (int row = 0; row <= lastRow; ++row) {
    int rowWidth = RowWidth(items, row, metrics);
    if (rowWidth < width) {
      // Only the first text item grows: by its own width in pixels at most, never past the free room,
      // taken back to dialog units through the base unit.
      const auto grows = [row](const cDef& item) {
        return item.row == row && std::find(kGrowingKinds.begin(), kGrowingKinds.end(), item.id) != kGrowingKinds.end();
      };
      const auto text = std::find_if(items.begin(), items.end(), grows);
      if (text != items.end()) {
        const int own = metrics.MapDialogRect(RECT{0, 0, text->width, 8}).right;
        const int grow = std::min(own, width - rowWidth);
        text->width = static_cast<short>(text->width + MulDiv(grow, 4, metrics.BaseUnitX()));
      }
    } else if (rowWidth > width) {
      // The highest priority goes first; priority 0 always stays, so a row may stay too wide.
      int priority = 0;
      for (const cDef& item : items)
        if (item.row == row)
          priority = std::max(priority, static_cast<int>(item.priority));
      while (rowWidth > width && priority > 0) {
        std::erase_if(items,
                      [row, priority](const cDef& item) { return item.row == row && item.priority == priority; });
        --priority;
        if (priority > 0)
          rowWidth = RowWidth(items, row, metrics);
      }
    }
  }
}

int RowTopPixel(int row, const PanelMetrics& metrics)
{
  if (row == 0)
    return 0;
  return metrics.MapDialogRect(RECT{0, row * kPanelRowHeight + kPanelRowTop, 0, 0}).top;
}

int PanelTopIn(int parentHeight, int ownHeight)
{
  return std::max(1, (parentHeight - ownHeight) / 2);
}

PanelUnits PanelUnitsFor(bool metric, int sceneType)
{
  // World units: 2 foot, 3 metre, 4 inch, 5 centimetre, 6 point.
  PanelUnits units = metric ? PanelUnits{3, 5} : PanelUnits{2, 4};
  if (sceneType == 1 || sceneType == 4)
    units.small = 6;
  return units;
}

std::string SelectionCaption(const std::vector<std::string>& typeNames)
{
  if (typeNames.size() == 1)
    return "Shape: " + typeNames.front();
  std::string caption = "Shapes: ";
  for (std::size_t index = 0; index < typeNames.size(); ++index)
    caption += (index == 0 ? "" : ",") + typeNames[index] + " ";
  return caption;
}

bool IsStaticTextKind(const std::string& kind)
{
  return kind.starts_with("text_static");
}

int DirectionIconFor(double radians)
{
  // Into 0..2π with at most four corrections; an angle still outside counts as 0.
  double angle = radians;
  for (int step = 0; step < 4 && (angle < 0 || angle > kIconFullTurn); ++step)
    angle += angle < 0 ? kIconFullTurn : -kIconFullTurn;
  if (angle < 0 || angle > kIconFullTurn)
    angle = 0;
  // Nearly 0 or nearly a full turn is 0; a direction and its opposite share an icon.
  if (angle < kSmallestDirection || angle > kIconFullTurn - kSmallestDirection)
    angle = 0;
  if (angle >= kIconHalfTurn)
    angle -= kIconHalfTurn;
  // Whole degrees, an exact half toward zero; a full turn is 0.
  int degrees = RoundToInt(angle / kRadiansPerDegree);
  if (degrees == 360)
    degrees = 0;
  // One icon for every 15 degrees, the nearer one past the middle.
  int index = degrees / 15 + (degrees % 15 > 7 ? 1 : 0);
  if (index < 0 || index > 11)
    index = 0;
  return kFirstDirectionIcon + index;
}
