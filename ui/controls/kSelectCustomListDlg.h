#pragma once
// The dialog that links the selected shape to items of a custom list: a combo of the document's lists
// and a check list of the chosen list's items (together with those of every list of the same name),
// ticked where the first selected shape is linked. OK writes the links of the first selected shape.

#include <memory>
#include <vector>
#include <wx/dialog.h>

class kCustomList;
class kCustomListColl;
class kCustomListItem;
class kDrawWndContext;
class kDrawing;
class kLayer;
class kShape;
class wxCheckListBox;
class wxComboBox;

class kSelectCustomListDlg : public wxDialog {
public:
  // The dialog's smallest size, in pixels.
  static constexpr int kMinWidth = 420;
  static constexpr int kMinHeight = 400;

  // `lists` may be null: the dialog then shows nothing and OK ends it as cancelled.
  kSelectCustomListDlg(kDrawWndContext* context, const std::vector<kShape*>& shapes,
                       std::shared_ptr<kCustomListColl> lists, wxWindow* parent);

  // The list the combo shows; null without lists.
  const kCustomList* Qry_ChosenList() const { return m_list; }
  // Chooses the list at the combo's position and refills the items.
  void ChooseList(int position);
  // The ticks of the chosen list's own items, in list order.
  std::vector<bool> Qry_Ticks() const;
  wxCheckListBox* Qry_ItemList() const { return m_items; }
  wxComboBox* Qry_ListCombo() const { return m_combo; }
  // OK: the ticked entries linked and the others unlinked for the first selected shape.
  void Exec_OK();

private:
  void FillItems();
  // The drawing and the layer of the first selected shape; false without them.
  bool Qry_ShapeKey(kDrawing*& drawing, kLayer*& layer) const;

  wxComboBox* m_combo = nullptr;
  wxCheckListBox* m_items = nullptr;
  const kCustomList* m_list = nullptr;
  std::shared_ptr<kCustomListColl> m_lists;
  std::vector<kShape*> m_shapes;
  // Each check list entry's item.
  std::vector<const kCustomListItem*> m_entries;
  kDrawWndContext* m_ctx = nullptr;
};
