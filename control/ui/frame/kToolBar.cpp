#include "control/ui/frame/kToolBar.h"

namespace {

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

bool kToolBar::AddImageTool(int id, int image, const wxString& help)
{
  if (GetHandle() == nullptr || image < 0 || image >= m_normal.GetImageCount() || image >= m_hot.GetImageCount())
    return false;
  if (m_images.empty())
    Bind(wxEVT_TOOL_ENTER, &kToolBar::OnEnterTool, this);
  AddTool(id, wxEmptyString, m_normal.GetBitmap(image), help);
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
