#include "control/windows/IDrawingHost.h"
#include "control/windows/IWindowDrawing.h"
#include "control/windows/kDrawingEditCore.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_cmdBtn.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace command_buttons {

// A new button's bottom edge and the placed button's bottom edge lie this far above the shape's top.
constexpr int kGapAbove = 6;
// A placed button starts this far right of the shape's left edge, and a shape's later buttons this far
// right of its earlier ones.
constexpr int kIndent = 3;
// A button closer than this to its place on both axes stays where it is.
constexpr int kMoveThreshold = 2;
// The margin repainted around a visible button that moved.
constexpr int kRepaintMargin = 3;

kShapePath PathOf(const IDrawingWindow::ButtonPath& path)
{
  return kShapePath(path[0], path[1], path[2], path[3]);
}

bool SameShape(const kShapePath& a, const kShapePath& b)
{
  return a.drawing == b.drawing && a.layer == b.layer && a.shape == b.shape;
}

// "caption|bitmap id|tool tip": the parts in order, empty where the text stops early.
struct ButtonText {
  std::string caption;
  UINT bitmapId = 0;
  std::string toolTip;
};

ButtonText SplitButtonText(const std::string& text)
{
  ButtonText parts;
  const std::size_t first = text.find('|');
  parts.caption = text.substr(0, first);
  if (first == std::string::npos)
    return parts;
  const std::size_t second = text.find('|', first + 1);
  parts.bitmapId = static_cast<UINT>(std::atoi(text.substr(first + 1, second - first - 1).c_str()));
  if (second != std::string::npos)
    parts.toolTip = text.substr(second + 1);
  return parts;
}

int Width(const RECT& r)
{
  return r.right - r.left;
}

int Height(const RECT& r)
{
  return r.bottom - r.top;
}

}  // namespace command_buttons

kShape* kDrawingEditCore::ButtonShape(const kShapePath& path) const
{
  return m_drawing ? m_drawing->Qry_ShapeByPath(path.layer, path.shape) : nullptr;
}

RECT kDrawingEditCore::DeviceBounds(const kShape& shape) const
{
  // World y grows upwards: the world top is the device top after the mapping.
  SRect device = shape.Qry_Bounds();
  m_dc.WorldToDevice(device);
  return RECT{std::min(device.left, device.right), std::min(device.top, device.bottom),
              std::max(device.left, device.right), std::max(device.top, device.bottom)};
}

bool kDrawingEditCore::Qry_HasButton(const ButtonPath& path) const
{
  const kShapePath wanted = command_buttons::PathOf(path);
  return std::any_of(m_buttons.begin(), m_buttons.end(),
                     [&](const std::unique_ptr<CmdBtnInfo>& info) { return info->path == wanted; });
}

void kDrawingEditCore::Exec_AddButton(const ButtonPath& path, const std::string& text)
{
  using namespace command_buttons;
  if (!m_drawing || text.empty())
    return;
  const ButtonText parts = SplitButtonText(text);
  auto info = std::make_unique<CmdBtnInfo>(PathOf(path));
  const kShape* shape = ButtonShape(info->path);
  if (shape == nullptr)
    return;
  info->controlId = m_nextButtonId++;
  info->button = m_host.CreateCommandButton(parts.caption, info->controlId);
  if (!info->button)
    return;

  SIZE bitmap{0, 0};
  if (parts.bitmapId != 0)
    bitmap = info->button->Exec_SetBitmap(parts.bitmapId);
  SIZE caption{0, 0};
  if (!parts.caption.empty())
    caption = info->button->Qry_TextExtent(parts.caption + "XX");
  const int width = bitmap.cx + caption.cx;
  const int height = std::max(bitmap.cy, caption.cy) + 3 * m_host.Qry_EdgeHeight();

  // Left at the shape's left, bottom a gap above the shape's top.
  const RECT bounds = DeviceBounds(*shape);
  const int bottom = bounds.top - kGapAbove;
  info->button->SetRect(RECT{bounds.left, bottom - height, bounds.left + width, bottom});
  if (!parts.toolTip.empty())
    info->button->SetToolTip(parts.toolTip);
  m_buttons.push_back(std::move(info));
}

void kDrawingEditCore::Exec_RemoveButton(const ButtonPath& path)
{
  const kShapePath wanted = command_buttons::PathOf(path);
  const auto found = std::find_if(m_buttons.begin(), m_buttons.end(),
                                  [&](const std::unique_ptr<CmdBtnInfo>& info) { return info->path == wanted; });
  if (found != m_buttons.end())
    m_buttons.erase(found);
}

void kDrawingEditCore::Exec_ShowButton(const ButtonPath& path, bool show)
{
  const kShapePath wanted = command_buttons::PathOf(path);
  const auto found = std::find_if(m_buttons.rbegin(), m_buttons.rend(),
                                  [&](const std::unique_ptr<CmdBtnInfo>& info) { return info->path == wanted; });
  if (found != m_buttons.rend() && (*found)->button)
    (*found)->button->Show(show);
}

void kDrawingEditCore::Exec_ButtonClicked(int controlId)
{
  // Ids past the last are made but never reach the shapes.
  if (controlId < kFirstButtonId || controlId > kLastButtonId)
    return;
  const auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [&](const std::unique_ptr<CmdBtnInfo>& info) {
    return info->controlId == controlId;
  });
  if (found == m_buttons.end())
    return;
  const CmdBtnInfo& info = **found;
  if (kShape* shape = ButtonShape(info.path)) {
    event_cmdBtn event(&m_context, info.path, info.value);
    shape->Ntfy_event(event);
  }
}

void kDrawingEditCore::PlaceCommandButtons()
{
  using namespace command_buttons;
  for (auto record = m_buttons.begin(); record != m_buttons.end(); ++record) {
    CmdBtnInfo& info = **record;
    const kShape* shape = ButtonShape(info.path);
    if (shape == nullptr || !info.button || !info.button->IsWindow())
      continue;
    const RECT current = info.button->Qry_Rect();
    const RECT bounds = DeviceBounds(*shape);
    int x = bounds.left + kIndent;
    const int y = bounds.top - Height(current) - kGapAbove;
    // A shape's second and later buttons sit right of the ones before them.
    if (info.path.element != 0)
      for (auto earlier = m_buttons.begin(); earlier != record; ++earlier)
        if (SameShape((*earlier)->path, info.path) && (*earlier)->button)
          x = std::max(x, static_cast<int>((*earlier)->button->Qry_Rect().right) + kIndent);
    if (std::abs(current.left - x) <= kMoveThreshold && std::abs(current.top - y) <= kMoveThreshold)
      continue;
    const RECT moved{x, y, x + Width(current), y + Height(current)};
    info.button->SetRect(moved);
    if (info.button->IsShown())
      m_host.InvalidateRect(RECT{moved.left - kRepaintMargin, moved.top - kRepaintMargin, moved.right + kRepaintMargin,
                                 moved.bottom + kRepaintMargin});
  }
}

void kDrawingEditCore::RemoveCommandButtons()
{
  m_buttons.clear();
  m_nextButtonId = kFirstButtonId;
}
