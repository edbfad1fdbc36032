#include "control/ui/frame/kToolBar.h"

#include "control/controls/ControlArguments.h"
#include "core/language/LoadResString.h"

#include <algorithm>

namespace {

// A command string is read up to this many characters, and its tip shown up to the second limit.
constexpr std::size_t kCommandStringLimit = 255;
constexpr std::size_t kTooltipLimit = 79;

// Toolkit image lists are not copied: a list is filled again with the other's images.
void CopyImages(const wxImageList& from, wxImageList& to)
{
  to.RemoveAll();
  int width = 0;
  int height = 0;
  if (from.GetImageCount() > 0 && from.GetSize(0, width, height))
    to.Create(width, height);
  for (int i = 0; i < from.GetImageCount(); ++i)
    to.Add(from.GetBitmap(i));
}

}  // namespace

void kToolBar::SetImageLists(const wxImageList& normal, const wxImageList& hot)
{
  CopyImages(normal, m_normal);
  CopyImages(hot, m_hot);
}

void kToolBar::SetImageStrip(const wxBitmap& strip, int side)
{
  wxImageList images(side, side, false);
  // A strip shorter than the side gives images of its own height.
  for (int place = 0; strip.IsOk() && (place + 1) * side <= strip.GetWidth(); ++place)
    images.Add(strip.GetSubBitmap(wxRect(place * side, 0, side, std::min(side, strip.GetHeight()))));
  SetToolBitmapSize(wxSize(side, side));
  SetImageLists(images, images);
}

bool kToolBar::AddImageTool(int id, int image, const wxString& help, wxItemKind kind)
{
  if (GetHandle() == nullptr || image < 0 || image >= m_normal.GetImageCount() || image >= m_hot.GetImageCount())
    return false;
  if (m_images.empty())
    Bind(wxEVT_TOOL_ENTER, &kToolBar::OnEnterTool, this);
  const wxString tip = help.empty() ? wxString::FromUTF8(Qry_TooltipText(static_cast<UINT>(id))) : help;
  AddTool(id, wxEmptyString, m_normal.GetBitmap(image), tip, kind);
  m_images.emplace_back(id, image);
  return true;
}

void kToolBar::SetHotTool(int id)
{
  if (id == m_hotTool)
    return;
  if (m_hotTool != -1)
    ShowImage(m_hotTool, false);
  m_hotTool = id;
  if (m_hotTool != -1)
    ShowImage(m_hotTool, true);
}

void kToolBar::OnEnterTool(wxCommandEvent& event)
{
  // The tool bar reports the tool the pointer entered, or -1 when it left them all.
  SetHotTool(event.GetSelection());
  event.Skip();
}

void kToolBar::ShowImage(int id, bool hot)
{
  for (const auto& [tool, image] : m_images) {
    if (tool == id)
      SetToolNormalBitmap(id, (hot ? m_hot : m_normal).GetBitmap(image));
  }
}

int kToolBar::MarginAround(int barHeight, int buttonHeight)
{
  return std::max(0, (barHeight - buttonHeight) / 2);
}

wxRect kToolBar::ButtonRect(std::size_t index) const
{
  if (index >= GetToolsCount())
    return wxRect();
  // The buttons stand side by side from the bar's margin, each of the bar's tool size.
  const wxSize tool = GetToolSize();
  const wxSize margins = GetMargins();
  const int left = margins.GetWidth() + static_cast<int>(index) * tool.GetWidth();
  return wxRect(left, margins.GetHeight(), tool.GetWidth(), tool.GetHeight());
}

kToolBar::Layout kToolBar::Qry_Layout() const
{
  Layout layout;
  layout.firstButton = ButtonRect(0);
  layout.eleventhButton = ButtonRect(10);
  layout.size = GetHandle() != nullptr ? GetBestSize() : wxSize();
  layout.margin = MarginAround(layout.size.GetHeight(), layout.eleventhButton.GetHeight());
  return layout;
}

std::string kToolBar::Qry_TooltipText(UINT command)
{
  if (command == 0)
    return std::string();
  const std::string text = FirstCharacters(LoadResString(command), kCommandStringLimit);
  // The tip is the second part when the string is split at line feeds.
  std::string tip;
  if (const std::size_t feed = text.find('\n'); feed != std::string::npos) {
    const std::size_t end = text.find('\n', feed + 1);
    tip = text.substr(feed + 1, end == std::string::npos ? std::string::npos : end - feed - 1);
  }
  return FirstCharacters(tip.empty() ? text : tip, kTooltipLimit);
}
