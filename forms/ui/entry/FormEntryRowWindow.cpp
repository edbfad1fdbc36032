/*
 * Lets the row commands work on the entry window through an interface, by passing their calls on
 * to the window, its core and its drawing context. Only the visible rectangle and the busy cursor
 * are worked out here.
 */
#include "forms/ui/entry/FormEntryRowWindow.h"

#include "forms/entry/feItem.h"
#include "forms/ui/entry/kWndFormEntry.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <wx/utils.h>

IFormEntryWindow& FormEntryRowWindow::EntryWindow()
{
  return m_window;
}

FormEntryItems& FormEntryRowWindow::Items()
{
  return m_window.Items();
}

SRect FormEntryRowWindow::Qry_Page() const
{
  return m_window.FormCore().Qry_Page();
}

SRect FormEntryRowWindow::Qry_VisibleWorld() const
{
  // World y grows upwards: the client's top edge is the visible world's top.
  const SRect shown = m_window.Qry_DC().DeviceToWorld(m_window.Qry_ClientRect());
  // Sorting the edges gives left <= right and top >= bottom, whichever way the mapping turns an
  // axis.
  return SRect(std::min(shown.left, shown.right), std::max(shown.top, shown.bottom), std::max(shown.left, shown.right),
               std::min(shown.top, shown.bottom));
}

void FormEntryRowWindow::Exec_ReloadPage()
{
  m_window.Exec_ReloadPage();
}

void FormEntryRowWindow::Exec_FitPage(int mode)
{
  m_window.Qry_DC().Exec_FitWidth(mode, m_window.FormCore().Qry_Page(), m_window.Qry_ClientRect());
  // Comes after the fit, so that listeners see the new view.
  m_window.FormCore().NotifyViewChanged();
}

void FormEntryRowWindow::Exec_UpdateScrollBars()
{
  m_window.FormCore().UpdateScrollBars();
}

void FormEntryRowWindow::Exec_BuildEntryItems()
{
  m_window.Exec_BuildEntryItems();
}

// Busy cursors nest in the toolkit, so each true needs its own false.
void FormEntryRowWindow::Exec_ShowBusy(bool busy)
{
  if (busy)
    wxBeginBusyCursor();
  else
    wxEndBusyCursor();
}
