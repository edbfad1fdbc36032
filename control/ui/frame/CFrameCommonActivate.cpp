/*
 * Picks the casebook's page and refreshes the navigator before the window becomes visible, on
 * repeat activations as well as the first.
 */
#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/FrameActivation.h"
#include "control/ui/frame/CFrameCommon.h"

void CFrameCommon::ActivateFrame(bool maximised)
{
  const bool caseWizardHidden = FrameActivation::IsCaseWizardHidden();
  if (!m_activated) {
    m_activated = true;
    m_startupSelectionDone = false;
    m_activeView.reset();
    // Either source is enough here; later activations follow the argument alone.
    maximised = FrameActivation::OpensMaximised() || maximised;
  }
  if (m_document) {
    const FrameActivation::FirstPage first = FrameActivation::PrepareFirstPage(*m_document, caseWizardHidden);
    // With no drawing to show, the type 9 flag keeps its earlier value.
    if (first.drawing) {
      m_firstDrawingIsType9 = first.isType9;
      m_navigation.ShowDrawing(*first.drawing);
    }
  }
  RefreshNavigator(true);
  if (maximised)
    Maximize();
  Show();
}
