/*
 * Draws an unticked and then a ticked native check box into bitmaps and collects them in an image
 * list for a tree's item states.
 */
#include "core/ui/TreeCheckBoxes.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>

wxImageList* MakeTreeCheckBoxImages(wxWindow& tree)
{
  const wxSize size = wxRendererNative::Get().GetCheckBoxSize(&tree);
  auto* images = new wxImageList(size.GetWidth(), size.GetHeight(), true, 2);
  for (int flags : {0, static_cast<int>(wxCONTROL_CHECKED)}) {
    wxBitmap box(size);
    wxMemoryDC dc(box);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxRendererNative::Get().DrawCheckBox(&tree, dc, wxRect(size), flags);
    // The DC must let go of the bitmap before the list takes it.
    dc.SelectObject(wxNullBitmap);
    images->Add(box);
  }
  return images;
}
