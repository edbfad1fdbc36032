#pragma once
// The small tool bar of the shape attribute pages and the text editing dialog: a tool bar with a
// list of normal and a list of hot images, the hot one shown while the pointer is over a tool. The
// diagram editor view embeds one it never creates as a window.

#include <utility>
#include <vector>
#include <wx/imaglist.h>
#include <wx/toolbar.h>

class kToolBar : public wxToolBar {
public:
  kToolBar() = default;

  // Both lists hold images of one size; the tools take their images by index.
  void SetImageLists(const wxImageList& normal, const wxImageList& hot);
  const wxImageList& Qry_NormalImages() const { return m_normal; }
  const wxImageList& Qry_HotImages() const { return m_hot; }
  // Adds a tool showing the normal image of the index; false when either list lacks it or the bar
  // has no window.
  bool AddImageTool(int id, int image, const wxString& help);
  // The tool the pointer is over shows its hot image, the others their normal ones; -1 for none.
  void SetHotTool(int id);
  int Qry_HotTool() const { return m_hotTool; }

private:
  void OnEnterTool(wxCommandEvent& event);
  void ShowImage(int id, bool hot);

  wxImageList m_normal;
  wxImageList m_hot;
  // The image index of each tool added by image, and the tool the pointer is over (-1: none).
  std::vector<std::pair<int, int>> m_images;
  int m_hotTool = -1;
};
