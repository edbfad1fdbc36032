#pragma once
// The hint strip of the properties side bar: while a drawing tool is active the bar lays this window
// over itself and shows the tool's message in it, for example what to click next, on a lightly
// patterned background, optionally with a small picture in its top right corner. It has no controls
// and takes no input; it only paints.

#include "gdi/objects/CBitmap.h"
#include "gdi/objects/CFont.h"
#include "imaging/kISImageExtended.h"

#include <cstddef>
#include <string>
#include <wx/window.h>

class kToolMsgsWnd : public wxWindow {
public:
  // The font's point size; 0 lets the font take its default height.
  explicit kToolMsgsWnd(int pointSize);

  // Made hidden, with the name, as a child of the parent over the rectangle; false when the window
  // cannot be made. It draws no border of its own, and lays out right to left under [Language] LayoutRTL.
  bool Create(wxWindow* parent, const wxRect& rect, const wxString& name);

  // A different text is stored and painted at once; the same text paints nothing.
  void SetText(const std::string& text);
  const std::string& Qry_Text() const { return m_text; }
  // The picture from a file's bytes (a casebook's, so untrusted): cleared first, and left empty when
  // the bytes do not decode as a BMP.
  void SetImage(const BYTE* bytes, std::size_t length);
  void ClearImage();
  bool HasImage() const { return m_image.HasPixels(); }
  // How many times the window has painted itself.
  int Qry_PaintCount() const { return m_paints; }

  // The window's look at the size, as it paints it: the background tiled with `pattern`, then the
  // text and the picture.
  CBitmap Render(const wxSize& size, const CBitmap& pattern) const;

private:
  void OnPaint(wxPaintEvent& event);

  std::string m_text;
  CFont m_font;
  kISImageExtended m_image;
  int m_paints = 0;
};
