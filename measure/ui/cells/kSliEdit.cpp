/*
 * A text field that, on taking the focus, fills its parent's help box, if there is one, with the
 * increment help for the metric flag it was built with.
 */
#include "measure/ui/cells/kSliEdit.h"

#include "measure/stations/StationPointsGrid.h"
#include "measure/ui/cells/kMeasureListCtrl.h"

kSliEdit::kSliEdit(wxWindow* parent, const wxPoint& position, const wxSize& size, bool metric)
    : wxTextCtrl(parent, kId, wxString(), position, size), m_metric(metric)
{
  Bind(wxEVT_SET_FOCUS, &kSliEdit::OnSetFocus, this);
}

void kSliEdit::OnSetFocus(wxFocusEvent& event)
{
  event.Skip();
  if (auto* help = dynamic_cast<wxTextCtrl*>(GetParent()->FindWindow(kMeasureListCtrl::kHelpBoxId)))
    help->ChangeValue(wxString::FromUTF8(IncrementFieldHelp(m_metric)));
}
