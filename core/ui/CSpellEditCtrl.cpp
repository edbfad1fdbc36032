#include "core/ui/CSpellEditCtrl.h"

#include <cstdint>
#include <wx/event.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSpellEditCtrl, wxTextCtrl);

bool CSpellEditCtrl::Create(long style, const RECT& rect, wxWindow* parent, int id)
{
  // Sizes as 64-bit differences: the sides are 32-bit.
  const wxSize size(static_cast<int>(std::int64_t{rect.right} - rect.left),
                    static_cast<int>(std::int64_t{rect.bottom} - rect.top));
  return wxTextCtrl::Create(parent, id, wxEmptyString, wxPoint(rect.left, rect.top), size, style | wxBORDER_SUNKEN);
}

std::string CSpellEditCtrl::GetSuggestion(int n) const
{
  if (n < 1 || static_cast<std::size_t>(n) > m_suggestions.size())
    return {};
  return m_suggestions[static_cast<std::size_t>(n - 1)];
}

bool CSpellEditCtrl::HasSelection() const
{
  long from = 0;
  long to = 0;
  GetSelection(&from, &to);
  return from != to;
}

bool CSpellEditCtrl::PreTranslateMessage(wxKeyEvent&)
{
  return false;
}
