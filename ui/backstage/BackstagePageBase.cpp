/*
 * Builds a page's window from its layout and turns the view's activation events into calls to
 * OnSetActive and OnKillActive, where an answer of false refuses the tab change.
 */
#include "ui/backstage/BackstagePageBase.h"

#include "wx/WxResources.h"
#include "xtp/XtpBackstageView.h"

BackstagePageBase::BackstagePageBase(UINT templateId) : m_templateId(templateId) {}

bool BackstagePageBase::CreatePage(wxWindow* parent)
{
  if (!LoadPanel(*this, parent, m_templateId))
    return false;
  // Children paint themselves over the page's white.
  SetWindowStyleFlag(GetWindowStyleFlag() | wxCLIP_CHILDREN);
  SetBackgroundColour(*wxWHITE);
  Bind(EVT_XTP_BACKSTAGE_PAGE, &BackstagePageBase::OnActivation, this);
  // Runs last, so an override finds the layout's children already built.
  return OnInitPage();
}

void BackstagePageBase::CloseBackstage()
{
  if (m_backstageView)
    m_backstageView->CloseBackstage();
}

void BackstagePageBase::OnActivation(XtpBackstagePageEvent& event)
{
  const bool accepted = event.IsActivating() ? OnSetActive() : OnKillActive();
  if (!accepted)
    event.Refuse();
}
