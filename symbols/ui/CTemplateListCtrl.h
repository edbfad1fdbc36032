#pragma once
// The list of the template selection dialog: a list control whose tool tip shows, for the item under
// the mouse, the description of its template, broken into lines of about fifty characters. Each item
// carries, as its item data, a pointer to its template's key text, which the owner keeps.

#include <functional>
#include <string>
#include <utility>
#include <wx/listctrl.h>

class CTemplateListCtrl : public wxListCtrl {
  wxDECLARE_DYNAMIC_CLASS(CTemplateListCtrl);

public:
  // The description of the template with the key; empty when there is none.
  using DescriptionLookup = std::function<std::string(const std::string& key)>;
  // At most this many characters of a tip are shown.
  static constexpr std::size_t kMaxTipChars = 2048;

  // Not yet created: a dialog layout's handler creates the window, and the owner then hands it the
  // look-up (SetDescriptions).
  CTemplateListCtrl();
  CTemplateListCtrl(wxWindow* parent, wxWindowID id, DescriptionLookup describe,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxLC_REPORT);
  ~CTemplateListCtrl() override;
  CTemplateListCtrl(const CTemplateListCtrl&) = delete;
  CTemplateListCtrl& operator=(const CTemplateListCtrl&) = delete;

  void SetDescriptions(DescriptionLookup describe) { m_describe = std::move(describe); }

  // The tool of an item's cell: ((item << 10) | (column & 0x3FF)) + 1, never 0; and its item back.
  static int ToolId(long item, int column);
  static long ItemOfTool(int toolId);
  // The description with line feeds for width: at positions 50, 100, … of the text with the feeds
  // already inserted (one further after a feed that followed a blank) up to the description's length,
  // a line feed at the position, or after the character there when that is a blank.
  static std::string BreakLines(const std::string& description);

  // The item under the point, with its column and the cell's rectangle: in report view the item's
  // bounds cut to the column and the client's right edge; in the other views its icon or its label,
  // whichever holds the point. -1 when no item is under the point.
  long HitTestItem(const wxPoint& point, int& column, wxRect& cell) const;
  // The tip of the tool: the description of its item's template with its line breaks, at most
  // kMaxTipChars characters; empty for tool 0 and for an item without a key.
  std::string TipText(int toolId) const;
  // The tool the tip currently shows; 0 for none.
  int CurrentTool() const { return m_tool; }

private:
  // The tip follows the mouse from cell to cell.
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  // Items going: the tool numbers now name other items, so the next move looks the tip up again.
  void OnItemsDeleted(wxListEvent& event);
  void ShowTool(int toolId);
  void BindEvents();

  DescriptionLookup m_describe;
  int m_tool = 0;
};
