#pragma once
// What the picture tools' frame tests share: the evidence view and the picture tools as start-up
// installs them, an editor frame over the evidence casebook, and the photograph opened in it with its
// tools host filling the pane beside it.

#include "control/navigation/NavTarget.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "images/ui/evidence/CViewEvidence.h"
#include "images/ui/evidence/EvidenceViewInstall.h"
#include "images/ui/evidence/tests/EvidenceCasebook.h"
#include "images/ui/tools/AttachmentToolPagesInstall.h"
#include "tests/support/DispatchUntil.h"
#include "ui/sidebars/AttachmentToolPages.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"
#include "ui/sidebars/kButtonListEx.h"

#include <wx/gdicmn.h>

class PhotographInFrame : public evidence_casebook::EvidenceCasebook {
protected:
  PhotographInFrame() : m_previousParts(FramePartsSlot().Get()), m_previousPages(GetAttachmentToolMaker())
  {
    InstallEvidenceView();
    InstallAttachmentToolPages();
    m_frame = new BuiltEditorFrame(m_document.get());
  }
  ~PhotographInFrame() override
  {
    m_frame->Destroy();
    DispatchPendingEvents();
    InstallAttachmentToolMaker(m_previousPages);
    FramePartsSlot().Set(m_previousParts);
  }

  // The photograph's tools host once it fills the pane; null before.
  kAttachmentToolsHostDlg* OpenPhotograph()
  {
    if (m_frame->Build() != 0 || !m_frame->CreateAttachmentEditor())
      return nullptr;
    m_frame->Show();
    m_frame->ShowNavTarget(kNavAttachments, evidence_casebook::kPhoto, evidence_casebook::kPhoto, "", "", false);
    const IFrameView* part = m_frame->GetView(FrameView::Attachments);
    auto* view = part ? dynamic_cast<CViewEvidence*>(part->Window()) : nullptr;
    kAttachmentToolsHostDlg* tools = view ? view->ImageToolsHost() : nullptr;
    wxWindow* pane = m_frame->GetToolsPane();
    if (!tools || !pane)
      return nullptr;
    return DispatchUntil([&] { return pane->GetClientSize().x > 0 && tools->GetSize() == pane->GetClientSize(); })
               ? tools
               : nullptr;
  }

  // Selects the tab of the page of that class, as a click on it does; the page once it spans the host.
  template <class Page>
  static Page* ShowPage(kAttachmentToolsHostDlg& tools)
  {
    for (int tab = 0; tab < tools.TabStrip()->GetItemCount(); ++tab) {
      auto* page = dynamic_cast<Page*>(tools.TabStrip()->PageOfTab(tab));
      if (!page)
        continue;
      tools.TabStrip()->SetCurSel(tab);
      tools.OnSelChange();
      const bool shown = DispatchUntil(
          [&] { return page->IsShownOnScreen() && page->GetRect().GetRight() == tools.GetClientSize().x - 1; });
      return shown ? page : nullptr;
    }
    return nullptr;
  }

  // The pane's client area in screen coordinates.
  wxRect PaneOnScreen() const
  {
    wxWindow* pane = m_frame->GetToolsPane();
    return wxRect(pane->ClientToScreen(wxPoint(0, 0)), pane->GetClientSize());
  }

  FrameParts m_previousParts;
  AttachmentToolMaker m_previousPages;
  BuiltEditorFrame* m_frame = nullptr;
};
