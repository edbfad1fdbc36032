#pragma once
// A page of the backstage: a panel built from its layout, shown by the backstage view when its tab is
// chosen. The view tells the page window when it becomes active or inactive; the page turns that into
// OnSetActive and OnKillActive.

#include "afx/WinTypes.h"

#include <wx/panel.h>

class XtpBackstagePageEvent;
class XtpBackstageView;

class BackstagePageBase : public wxPanel {
public:
  explicit BackstagePageBase(UINT templateId);

  UINT GetTemplateId() const { return m_templateId; }
  void SetBackstageView(XtpBackstageView* view) { m_backstageView = view; }
  XtpBackstageView* GetBackstageView() const { return m_backstageView; }

  // Builds the page window from its layout under `parent` and runs OnInitPage; false when the layout
  // cannot be built or the page's initialisation fails.
  bool CreatePage(wxWindow* parent);
  // Closes the backstage the page belongs to; nothing when it belongs to none.
  void CloseBackstage();

  // The page's tab became current: false refuses it.
  virtual bool OnSetActive() { return true; }
  // Another tab takes the page's place: false keeps it.
  virtual bool OnKillActive() { return true; }

protected:
  // After the window is built from the layout; false fails the creation.
  virtual bool OnInitPage() { return true; }

private:
  void OnActivation(XtpBackstagePageEvent& event);

  UINT m_templateId;
  XtpBackstageView* m_backstageView = nullptr;
};
