/*
 * Shows custom lists in a combo and the chosen list's items as ticks, and writes the ticks back as
 * links on OK. The constructor fills the combo and chooses the first list; ChooseList sets the
 * current list and has FillItems rebuild the rows. The rows and m_entries run in parallel, and
 * both the ticks shown and the links written go by that pairing. Links are keyed by drawing, layer
 * and first selected shape, which Qry_ShapeKey finds anew each time.
 */
#include "ui/controls/kSelectCustomListDlg.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/lists/kCustomList.h"
#include "shapes-symbols/lists/kCustomListColl.h"
#include "shapes-symbols/lists/kCustomListItem.h"
#include "shapes/collections/kLayerColl.h"
#include "shapes/shape/kShape.h"
#include "wx/WxResources.h"

#include <algorithm>
#include <utility>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/utils.h>

namespace {

constexpr std::uint32_t kListLayout = 40827;
constexpr int kListCombo = 40851;
constexpr int kItemList = 5120;

}  // namespace

kSelectCustomListDlg::kSelectCustomListDlg(kDrawWndContext* context, const std::vector<kShape*>& shapes,
                                           std::shared_ptr<kCustomListColl> lists, wxWindow* parent)
    : m_lists(std::move(lists)), m_shapes(shapes), m_ctx(context)
{
  // Leaving here keeps the control and list pointers null, which the other methods test before
  // use.
  if (!LoadDialog(*this, parent, kListLayout))
    return;
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  if (GetSize().x < kMinWidth || GetSize().y < kMinHeight)
    SetSize(std::max(GetSize().x, kMinWidth), std::max(GetSize().y, kMinHeight));
  m_combo = dynamic_cast<wxComboBox*>(FindWindow(LayoutControlId(kListCombo)));
  m_items = dynamic_cast<wxCheckListBox*>(FindWindow(kItemList));
  // The event is not skipped, so the dialog's own OK handling does not run and Exec_OK has to end
  // the dialog itself.
  if (wxWindow* ok = FindWindow(wxID_OK))
    ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Exec_OK(); });
  // Without lists the dialog shows nothing.
  if (!m_lists || !m_combo || !m_items)
    return;
  m_combo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ChooseList(m_combo->GetSelection()); });
  // The lists in the order of their lines; lists of one name keep the collection's order.
  std::vector<kCustomList*> sorted;
  // The pointers are borrowed: the collection owns the lists, and m_lists keeps the collection
  // alive as long as the combo refers to them.
  for (const std::unique_ptr<kCustomList>& list : m_lists->Qry_Lists())
    sorted.push_back(list.get());
  std::stable_sort(sorted.begin(), sorted.end(), [](const kCustomList* a, const kCustomList* b) {
    return a->Qry_ListLine() < b->Qry_ListLine();
  });
  for (kCustomList* list : sorted)
    m_combo->Append(wxString::FromUTF8(list->Qry_ListLine()), static_cast<void*>(list));
  if (m_combo->GetCount() > 0)
    ChooseList(0);
  if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr; main && main != this)
    CentreOnParent();
}

void kSelectCustomListDlg::ChooseList(int position)
{
  if (!m_combo || position < 0 || static_cast<unsigned>(position) >= m_combo->GetCount())
    return;
  // Setting the selection from code raises no combo event, so this does not call itself again.
  m_combo->SetSelection(position);
  m_list = static_cast<const kCustomList*>(m_combo->GetClientData(static_cast<unsigned>(position)));
  SetTitle(wxString::FromUTF8(m_list->Qry_Name() + " List Items"));
  FillItems();
}

bool kSelectCustomListDlg::Qry_ShapeKey(kDrawing*& drawing, kLayer*& layer) const
{
  // On failure the layer is null but the drawing may be set, so callers must go by the result.
  drawing = m_ctx ? dynamic_cast<kDrawing*>(m_ctx->Qry_Drawing()) : nullptr;
  layer = nullptr;
  if (!drawing || m_shapes.empty())
    return false;
  // The layer that holds the first selected shape.
  for (const auto& member : drawing->Qry_Layers().Qry_Members()) {
    kLayer* candidate = member->Qry_AsLayer();
    if (!candidate)
      continue;
    // The shape is matched by address, not by content.
    for (const auto& shape : candidate->Qry_Shapes().Qry_Members())
      if (shape.get() == m_shapes.front()) {
        layer = candidate;
        return true;
      }
  }
  return false;
}

void kSelectCustomListDlg::FillItems()
{
  // Cleared together, because row n of the check list must stay the item at m_entries[n].
  m_items->Clear();
  m_entries.clear();
  kDrawing* drawing = nullptr;
  kLayer* layer = nullptr;
  const bool keyed = Qry_ShapeKey(drawing, layer);
  // Lists of the same name show as one.
  for (const std::unique_ptr<kCustomList>& list : m_lists->Qry_Lists()) {
    if (list->Qry_Name() != m_list->Qry_Name())
      continue;
    for (const std::unique_ptr<kCustomListItem>& item : list->Qry_Items().Qry_Items()) {
      const unsigned entry = static_cast<unsigned>(m_items->Append(wxString::FromUTF8(item->Qry_ListLine())));
      m_entries.push_back(item.get());
      // The link is looked up under the chosen list even for an item of another list with the same
      // name, just as Exec_OK writes it.
      if (keyed && m_lists->Qry_IsLinked(drawing->Qry_Id(), *layer, *m_shapes.front(), *m_list, *item))
        m_items->Check(entry);
    }
  }
}

std::vector<bool> kSelectCustomListDlg::Qry_Ticks() const
{
  std::vector<bool> ticks;
  if (!m_list || !m_items)
    return ticks;
  // Rows of other lists with the same name are left out. Items are found by address because row
  // numbers can differ: if such a list comes first with 2 items, the chosen list's first item is
  // in row 2.
  for (const std::unique_ptr<kCustomListItem>& item : m_list->Qry_Items().Qry_Items()) {
    bool ticked = false;
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry)
      if (m_entries[entry] == item.get())
        ticked = m_items->IsChecked(static_cast<unsigned>(entry));
    ticks.push_back(ticked);
  }
  return ticks;
}

void kSelectCustomListDlg::Exec_OK()
{
  // Without a chosen list there are no ticks to write, so the dialog ends as cancelled.
  if (!m_lists || !m_list) {
    EndModal(wxID_CANCEL);
    return;
  }
  kDrawing* drawing = nullptr;
  kLayer* layer = nullptr;
  // When the shape is not found in a layer, nothing is written, yet the dialog still ends with OK.
  if (Qry_ShapeKey(drawing, layer)) {
    wxBusyCursor wait;
    // Only the first selected shape is linked or unlinked.
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry) {
      // Each row is written whether or not its tick changed, so both calls also meet items already
      // in the wanted state.
      if (m_items->IsChecked(static_cast<unsigned>(entry)))
        m_lists->Exec_LinkItem(drawing->Qry_Id(), *layer, *m_shapes.front(), *m_list, *m_entries[entry]);
      else
        m_lists->Exec_UnlinkItem(drawing->Qry_Id(), *layer, *m_shapes.front(), *m_list, *m_entries[entry]);
    }
  }
  EndModal(wxID_OK);
}
