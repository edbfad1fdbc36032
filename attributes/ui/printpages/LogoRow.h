#pragma once
// The logo row of the print pages: the box that puts the logo on printouts, the logo file's path
// shortened in the middle to fit its text, "Browse for Logo" and a preview of the picture. The
// preview is reduced to fit its frame at the frame's left edge, centred vertically, and darkened
// by a grey mask while the box is unchecked.

#include "afx/WinTypes.h"

#include <string>
#include <wx/image.h>

class COptionPage;
class wxDC;
class wxWindow;

// The logo as the preview shows it in a frame of that size: reduced (never enlarged) to fit with its
// proportions kept, at the left edge and centred vertically (`at` receives its place), each colour
// byte darkened by the 0xC0C0C0 mask when `dimmed`. An empty image for an empty logo or frame.
wxImage LogoPreviewImage(const wxImage& logo, const wxSize& frame, bool dimmed, wxPoint& at);

class LogoRow {
public:
  LogoRow(COptionPage& page, UINT includeBox, UINT pathText, UINT browseButton, UINT previewFrame);

  // Binds the controls once the page's window is made, and shows the path and its picture.
  void Attach(const std::string& path, bool include);
  const std::string& GetPath() const { return m_path; }
  // The logo file: its path shown shortened and its picture loaded for the preview.
  void SetPath(const std::string& path);
  // "Browse for Logo": a picture file chosen becomes the logo and checks the box; any other file
  // shows the imaging error text and changes nothing.
  void Browse();
  // The picture as it was loaded; empty when none is.
  const wxImage& GetLogo() const { return m_logo; }
  // Draws the preview as the frame of that size shows it.
  void DrawPreview(wxDC& dc, const wxSize& frame) const;

private:
  void ShowPath();

  COptionPage& m_page;
  UINT m_includeBox;
  UINT m_pathText;
  UINT m_browseButton;
  UINT m_previewFrame;
  std::string m_path;
  wxImage m_logo;
};
