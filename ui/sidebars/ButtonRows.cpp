#include "ui/sidebars/ButtonRows.h"

#include <wx/control.h>

namespace button_rows {

namespace {
constexpr int kButtonUnits = 11;
constexpr int kDefaultGap = 3;
}  // namespace

std::optional<Layout> ResizeToRows(const wxRect& area, int rows, int count, std::optional<int> spacing,
                                   const DialogUnitHeight& unitHeight)
{
  if (rows <= 0) {
    return std::nullopt;
  }
  // One button is 11 dialog units high.
  const int height = unitHeight(kButtonUnits);
  // The gap the strip draws between its first two buttons, when it is a small one; else 3.
  int gap = kDefaultGap;
  if (count > 1 && spacing && *spacing >= 0 && *spacing <= kDefaultGap) {
    gap = *spacing;
  }
  // Enough columns for every button in the rows given.
  const int columns = count > 0 ? (count + rows - 1) / rows : 1;
  // The area's width less a gap at either side and between columns, shared by the columns.
  const std::int64_t free = std::int64_t{area.width} - 2 * gap - std::int64_t{columns - 1} * gap;
  const int width = static_cast<int>(free / columns) - 1;
  // The strip starts a gap in from the area's corner, reaches its right edge, and holds the rows with
  // a gap between them and a gap above and below.
  const int left = area.x + gap;
  const int top = area.y + gap;
  const int right = area.x + area.width;
  const std::int64_t bottom =
      std::int64_t{area.y} + std::int64_t{rows} * height + std::int64_t{rows - 1} * gap + 2 * gap;
  return Layout{wxRect(left, top, right - left, static_cast<int>(bottom - top)), wxSize(width, height)};
}

wxString TabTitle(const wxString& title)
{
  return wxControl::RemoveMnemonics(title.Left(kTitleLimit));
}

}  // namespace button_rows
