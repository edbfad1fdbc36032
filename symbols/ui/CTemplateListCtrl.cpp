#include "symbols/ui/CTemplateListCtrl.h"

#include <algorithm>
#include <wx/tooltip.h>

namespace template_list_ctrl {
namespace {
// A line of a tip holds about this many characters.
constexpr std::size_t kLineChars = 50;
// The width of a column in the views without columns: wide enough for any item.
constexpr int kWholeWidth = 100000;
// The tool number keeps the column in its low ten bits.
constexpr int kColumnBits = 10;
constexpr int kColumnMask = 0x3FF;
}  // namespace
}  // namespace template_list_ctrl

wxIMPLEMENT_DYNAMIC_CLASS(CTemplateListCtrl, wxListCtrl);

CTemplateListCtrl::CTemplateListCtrl()
{
  BindEvents();
}

CTemplateListCtrl::CTemplateListCtrl(wxWindow* parent, wxWindowID id, DescriptionLookup describe,
                                     const wxPoint& position, const wxSize& size, long style)
    : wxListCtrl(parent, id, position, size, style), m_describe(std::move(describe))
{
  BindEvents();
}

CTemplateListCtrl::~CTemplateListCtrl()
{
  // The list's own teardown deletes the items after this part is gone: it must not reach us then.
  Unbind(wxEVT_LIST_DELETE_ITEM, &CTemplateListCtrl::OnItemsDeleted, this);
  Unbind(wxEVT_LIST_DELETE_ALL_ITEMS, &CTemplateListCtrl::OnItemsDeleted, this);
}

void CTemplateListCtrl::BindEvents()
{
  Bind(wxEVT_MOTION, &CTemplateListCtrl::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CTemplateListCtrl::OnLeave, this);
  Bind(wxEVT_LIST_DELETE_ITEM, &CTemplateListCtrl::OnItemsDeleted, this);
  Bind(wxEVT_LIST_DELETE_ALL_ITEMS, &CTemplateListCtrl::OnItemsDeleted, this);
}

int CTemplateListCtrl::ToolId(long item, int column)
{
  namespace list = template_list_ctrl;
  return static_cast<int>((item << list::kColumnBits) | (column & list::kColumnMask)) + 1;
}

long CTemplateListCtrl::ItemOfTool(int toolId)
{
  return static_cast<long>(toolId - 1) >> template_list_ctrl::kColumnBits;
}

std::string CTemplateListCtrl::BreakLines(const std::string& description)
{
  namespace list = template_list_ctrl;
  std::string text = description;
  const std::size_t length = description.size();
  // The positions count in the text as it grows (each line feed inserted moves the rest by one) while
  // the bound stays the description's own length, as the list always broke its tips.
  for (std::size_t p = list::kLineChars; p <= length; p += list::kLineChars) {
    if (text[p] == ' ') {
      text.insert(p + 1, 1, '\n');
      ++p;
    } else {
      text.insert(p, 1, '\n');
    }
  }
  return text;
}

long CTemplateListCtrl::HitTestItem(const wxPoint& point, int& column, wxRect& cell) const
{
  namespace list = template_list_ctrl;
  const bool report = InReportView();
  const int columns = report ? GetColumnCount() : 1;
  const long count = GetItemCount();
  const long top = report ? GetTopItem() : 0;
  const int perPage = GetCountPerPage();
  const long last = perPage > 0 ? std::min(count, top + perPage) : count;
  const int clientRight = GetClientSize().GetWidth();
  for (long item = top; item < last; ++item) {
    wxRect first;
    wxRect second;
    if (report) {
      GetItemRect(item, first, wxLIST_RECT_BOUNDS);
    } else {
      GetItemRect(item, first, wxLIST_RECT_ICON);
      GetItemRect(item, second, wxLIST_RECT_LABEL);
    }
    for (const wxRect& rect : {first, second}) {
      if (rect.IsEmpty() || !rect.Contains(point))
        continue;
      // The first column whose span [left, left + width] holds the point's x wins.
      int left = rect.GetLeft();
      for (int c = 0; c < columns; ++c) {
        const int width = report ? GetColumnWidth(c) : list::kWholeWidth;
        if (point.x >= left && point.x <= left + width) {
          column = c;
          cell = rect;
          // Right edges inclusive: the column's last pixel, the client's last pixel.
          cell.SetRight(std::min({rect.GetRight(), left + width - 1, clientRight - 1}));
          return item;
        }
        left += width;
      }
    }
  }
  return -1;
}

std::string CTemplateListCtrl::TipText(int toolId) const
{
  if (toolId == 0 || !m_describe)
    return {};
  const long item = ItemOfTool(toolId);
  if (item < 0 || item >= GetItemCount())
    return {};
  const auto* key = reinterpret_cast<const std::string*>(GetItemData(item));
  if (key == nullptr)
    return {};
  const wxString tip = wxString::FromUTF8(BreakLines(m_describe(*key)));
  return tip.Left(kMaxTipChars).utf8_string();
}

void CTemplateListCtrl::ShowTool(int toolId)
{
  if (toolId == m_tool)
    return;
  m_tool = toolId;
  const std::string tip = TipText(toolId);
  if (tip.empty())
    UnsetToolTip();
  else
    SetToolTip(wxString::FromUTF8(tip));
}

void CTemplateListCtrl::OnMotion(wxMouseEvent& event)
{
  int column = 0;
  wxRect cell;
  const long item = HitTestItem(event.GetPosition(), column, cell);
  ShowTool(item == -1 ? 0 : ToolId(item, column));
  event.Skip();
}

void CTemplateListCtrl::OnLeave(wxMouseEvent& event)
{
  ShowTool(0);
  event.Skip();
}

void CTemplateListCtrl::OnItemsDeleted(wxListEvent& event)
{
  ShowTool(0);
  event.Skip();
}
