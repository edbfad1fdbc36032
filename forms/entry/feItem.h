#pragma once
// A form entry item: what the form entry window keeps for each form item of its page that accepts
// entry. It knows where its form item lies and how to find it again (the layer's and the item's
// identifiers), places a control over the item, loads the item's value into it when the user enters
// the item and writes the value back ("SETTEXT", "NVALUE") while the user types and when the user
// leaves. The window owns its items; an item never owns the window, the drawing or the form item.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "drawing/rows/IFormEntryControl.h"
#include "forms/items/formItem.h"
#include "geometry/SRect.h"

#include <optional>
#include <string>
#include <vector>

class IFormEntryWindow;
class event_shapeAttrib;
class kDrawWndContext;
class kDrawing;
class kShape;

class feItem : public IFormEntryControl {
public:
  // The form item's bounds (world units), its Name, and the identifiers of the "Form Entry" layer
  // and of the form item.
  feItem(const SRect& bounds, std::string name, DWORD layerId, DWORD itemId);
  feItem(const feItem&) = delete;
  feItem& operator=(const feItem&) = delete;

  // --- What the kinds override ---
  // Stores the window and the item's index in the window's item array.
  virtual void Bind(IFormEntryWindow* window, int index);
  // Destroys the control the item owns.
  virtual void Exec_ReleaseControl() {}
  // Enters the item again when its control is shown for it, so the control is placed at a new scale.
  virtual void Exec_Refresh() {}
  // The window scrolled by dy pixels.
  virtual void Ntfy_Scrolled([[maybe_unused]] int dy) { Exec_Refresh(); }
  // Before the window scrolls the item into view: the rectangle (device units) may widen and `extra`
  // report the height a drop list needs below it.
  virtual void Exec_PrepareRect(RECT&, int&) {}
  // Shows the control over the rectangle (device units); a click point when the user clicked the item.
  virtual void Exec_Activate(const RECT&, const std::optional<POINT>&) {}
  // Hides the control and commits the value.
  virtual void Exec_Deactivate() {}
  virtual void SetText(const std::string&) {}
  // Sends the value to the form item, "FINAL" when `final`.
  virtual void Exec_SendText(bool) {}
  virtual std::string GetText() const { return {}; }
  // Whether Tab and the window's enter message may stop here: a form item that is not read-only and
  // shows no linked value.
  virtual bool Qry_CanFocus() const;
  // The cursor over the item: 0 for none, else a system cursor number.
  virtual int Qry_Cursor() const { return 0; }
  // Whether the item's control is shown and bound to it.
  virtual bool Qry_IsActive() const { return false; }
  virtual bool Qry_HasOwnWindow() const { return false; }
  // Whether the window frames the focused item and turns Up and Down into a re-entry.
  virtual bool Qry_FramedFocus() const { return false; }
  // Copy, Cut and Paste while the item's control is bound.
  virtual bool Qry_EditCmdEnabled(UINT) const { return false; }
  virtual int Qry_RowId() const { return 0; }

  // --- Queries; none, 0 or empty without window, drawing or form item ---
  std::string GetName() const { return m_name; }
  // The form item's text in the drawing.
  std::string Qry_StoredText(kDrawing& drawing) const;
  formItem* Qry_FormItem() const;
  DWORD Qry_ItemId() const;
  std::string Qry_ItemProperty(WORD id) const;
  int Qry_TextCase() const;
  DWORD Qry_ItemFlag(DWORD mask) const;
  // Made by the dynamic row layout (shape state 0x400).
  bool Qry_IsDynRowItem() const;
  // The form row that Qry_RowId names on the "Form Entry" layer.
  kShape* Qry_RowItem() const;
  // The form item's row menu, or that of its row when it is no dynamic-row item.
  std::optional<formItem::RowMenu> Qry_ContextMenu() const;

  IFormEntryWindow* Qry_Window() const { return m_window; }
  int Qry_Index() const { return m_index; }
  const SRect& Qry_Bounds() const { return m_bounds; }
  const std::vector<DWORD>& Qry_IdPath() const { return m_idPath; }
  // The font from the drawing once made (null before), and its height in pixels (0 until computed).
  const LOGFONT* Qry_Font() const { return m_font ? &*m_font : nullptr; }
  int Qry_FontHeight() const { return m_fontHeight; }

  // The Up or Down key the window stored before re-entering a framed item; the combo control reads
  // and clears it.
  int pendingKey = 0;

protected:
  kDrawing* Qry_Drawing() const;
  kDrawWndContext* Qry_Context() const;
  // Computes the font height in pixels for the device rectangle (Algorithms: the pixel height whose
  // world size is nearest to the font's); `atLeastOne` for text items.
  int Exec_ComputeFontHeight(const RECT& rect, bool atLeastOne);
  // Copy and Cut with a selection, Paste with text on the clipboard; false for other commands.
  static bool EditCommandEnabled(UINT command, bool hasSelection);
  // Posts the window message for this item (wParam the index, lParam the item); false when the
  // window is gone.
  bool Post(UINT msg) const;
  void Send(UINT msg);
  // Marks the casebook modified, with its change-pending flag.
  void Exec_MarkDocumentEdited() const;
  // Leaves the item at once and enters it again once the window finished its current work.
  void Exec_Reenter();
  // Applies the attribute event to the form item through the drawing; 0 without drawing or context.
  int Exec_SendAttrib(const std::string& command, const std::string& modifier, const std::string& first,
                      const std::string& second, int number);

private:
  IFormEntryWindow* m_window = nullptr;
  int m_index = -1;
  SRect m_bounds;
  std::string m_name;
  std::vector<DWORD> m_idPath;
  std::optional<LOGFONT> m_font;
  int m_fontHeight = 0;
};
