/*
 * Turns the group under the tree's caret into icon items: a fill empties the control, has the
 * contents object collect the group, brings the image list up to date and inserts the collected
 * items. List positions double as indexes into the contents, so symbol look-up, tool tips and
 * deletion pass the wx item number straight on. Pictures go in after the contents are filled and
 * before the items that refer to them by image index.
 */
#include "symbols/ui/CSymbolListCtrl.h"

#include "symbols/library/SymbolPictureList.h"
#include "symbols/manager/CSymbolMgr.h"

#include <cstdlib>
#include <cstring>
#include <pango/pangocairo.h>
#include <wx/image.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

namespace {

// A wx bitmap of a list picture, with its alpha.
wxBitmap PictureBitmap(const SymbolPictureList::Picture& rgba)
{
  constexpr int kPixels = SymbolPictureList::kWidth * SymbolPictureList::kHeight;
  // wxImage takes its buffers with malloc; it frees them itself.
  auto* rgb = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(kPixels) * 3));
  auto* alpha = static_cast<unsigned char*>(std::malloc(kPixels));
  // Splits four-byte pixels into three colour bytes and one alpha byte: pixel 2 reads source bytes
  // 8 to 11 and writes colour bytes 6 to 8 and alpha byte 2.
  for (int i = 0; i < kPixels; ++i) {
    std::memcpy(rgb + i * 3, rgba.data() + i * 4, 3);
    alpha[i] = rgba[static_cast<std::size_t>(i) * 4 + 3];
  }
  return wxBitmap(wxImage(SymbolPictureList::kWidth, SymbolPictureList::kHeight, rgb, alpha));
}

}  // namespace

CSymbolListCtrl::CSymbolListCtrl(wxWindow* parent, CSymbolMgr& symbols, std::function<void(bool)> showLabelNumberRow)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_ICON | wxLC_AUTOARRANGE),
      m_contents(symbols),
      m_pictures(symbols.GetDictionary().GetPictures()),
      m_showLabelNumberRow(std::move(showLabelNumberRow)),
      m_images(SymbolPictureList::kWidth, SymbolPictureList::kHeight, true,
               static_cast<int>(SymbolPictureList::kInitialCapacity))
{
  SetBackgroundColour(*wxWHITE);
  Bind(wxEVT_MOTION, &CSymbolListCtrl::OnMotion, this);
}

void CSymbolListCtrl::InitializeList()
{
  if (m_initialized)
    return;
  m_initialized = true;
  // SetImageList leaves the ownership with m_images; AssignImageList would have the control delete
  // a member.
  SetImageList(&m_images, wxIMAGE_LIST_NORMAL);
  // GTK wraps tool tips at its own width: wx offers no maximum width there.
  wxToolTip::Enable(true);
}

void CSymbolListCtrl::AddNewPictures()
{
  // The image count is where the last call stopped, so only the tail is added and both lists keep
  // equal indexes: with 3 images and 5 pictures, 3 and 4 are added.
  for (std::size_t index = static_cast<std::size_t>(m_images.GetImageCount()); index < m_pictures.GetCount(); ++index)
    m_images.Add(PictureBitmap(m_pictures.Get(index)));
}

void CSymbolListCtrl::FillForTreeItem(const ISymbolTreeBuilder& tree, const SymbolTreeItemMap& map)
{
  InitializeList();
  const wxBusyCursor wait;
  DeleteAllItems();
  const bool numberedLabel = m_contents.Fill(tree, map);
  AddNewPictures();
  long next = 0;
  for (const SymbolListContents::Item& item : m_contents.GetItems())
    if (InsertItem(next, wxString::FromUTF8(item.label), item.image) >= 0)
      ++next;
  if (m_showLabelNumberRow)
    m_showLabelNumberRow(numberedLabel);
  // The same position may now hold another symbol, and OnMotion looks a tip up only when the
  // position changes.
  m_lastHit = -1;
  Refresh();
  Update();
}

std::shared_ptr<CSymbolInfo> CSymbolListCtrl::GetSelectedSymbol() const
{
  // With nothing selected GetNextItem gives -1, which GetSymbolAt answers with an empty pointer.
  return GetSymbolAt(static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)));
}

bool CSymbolListCtrl::IsLabelCut(const wxFont& font, const std::string& text)
{
  PangoFontMap* fonts = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(fonts);
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* description = pango_font_description_from_string(font.GetNativeFontInfoDesc().utf8_str());
  pango_layout_set_font_description(layout, description);
  // Pango takes sizes in units of 1/PANGO_SCALE pixel. The height limit works only together with
  // the ellipsize mode set below.
  pango_layout_set_width(layout, kLabelWidth * PANGO_SCALE);
  pango_layout_set_height(layout, kLabelHeight * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  // This question makes Pango do the layout, so it comes after the settings and before the
  // release.
  const bool cut = pango_layout_is_ellipsized(layout) != 0;
  pango_font_description_free(description);
  g_object_unref(layout);
  g_object_unref(context);
  return cut;
}

std::string CSymbolListCtrl::GetToolTipAt(int item) const
{
  const wxFont font = GetFont();
  return m_contents.GetShownToolTip(item, [&font](const std::string& leaf) { return IsLabelCut(font, leaf); });
}

void CSymbolListCtrl::OnMotion(wxMouseEvent& event)
{
  int flags = 0;
  const long hit = HitTest(event.GetPosition(), flags);
  if (hit != m_lastHit) {
    m_lastHit = hit;
    UnsetToolTip();
    const std::string tip = hit >= 0 ? GetToolTipAt(static_cast<int>(hit)) : std::string();
    if (!tip.empty())
      SetToolTip(wxString::FromUTF8(tip));
  }
  event.Skip();
}

void CSymbolListCtrl::DeleteSymbolItem(long item)
{
  if (item < 0 || item >= GetItemCount())
    return;
  // Item and symbol go at the same index: deleting 2 of 0 to 4 moves 3 and 4 down in both.
  DeleteItem(item);
  m_contents.RemoveAt(static_cast<int>(item));
}
