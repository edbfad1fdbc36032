#include "ui/dialogs/CProgressDlg.h"

#include "core/language/LoadResString.h"
#include "core/seams/desktop/ProgressRules.h"
#include "wx/WxResources.h"

#include <utility>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace {
constexpr std::uint32_t kProgressLayout = 1090;
constexpr int kPercentText = 4430;
constexpr int kProgressBar = 4431;
constexpr UINT kDefaultCaption = 5450;

// The window a modal-like dialog keeps disabled: the active top-level window, else the application's.
wxWindow* FindSafeOwner()
{
  wxWindow* active = wxGetActiveWindow();
  wxWindow* owner = active ? wxGetTopLevelParent(active) : nullptr;
  if (owner == nullptr && wxTheApp != nullptr)
    owner = wxTheApp->GetTopWindow();
  return owner;
}
}  // namespace

CProgressDlg::CProgressDlg(UINT caption) : CProgressDlg(ProgressTickNow(), 0, caption) {}

CProgressDlg::CProgressDlg(DWORD startTick, DWORD delay, UINT caption, TickSource ticks)
    : m_ticks(ticks ? std::move(ticks) : TickSource(&ProgressTickNow)),
      m_startTick(startTick),
      m_delay(delay),
      m_caption(caption != 0 ? caption : kDefaultCaption)
{}

CProgressDlg::~CProgressDlg()
{
  ReEnableOwner();
}

bool CProgressDlg::CreateIfSlow(int position, int total, bool force)
{
  if (m_created)
    return true;
  if (!ProgressIsSlow(m_startTick, m_delay, m_ticks(), position, total, force))
    return false;
  if (!Create())
    return false;
  SetRange(0, total);
  SetStep(1);
  SetPosition(position);
  if (!m_allowCancel)
    HideCancel();
  return true;
}

bool CProgressDlg::Create()
{
  if (m_created)
    return true;
  wxWindow* owner = FindSafeOwner();
  m_owner = owner;
  if (owner != nullptr && owner->IsEnabled()) {
    owner->Disable();
    m_ownerDisabled = true;
  }
  // No parent: the dialog stays up over whatever window was active, and is not destroyed with it.
  if (!LoadDialog(*this, nullptr, kProgressLayout)) {
    ReEnableOwner();
    return false;
  }
  m_bar = dynamic_cast<wxGauge*>(FindWindow(kProgressBar));
  m_percent = dynamic_cast<wxStaticText*>(FindWindow(kPercentText));
  if (m_bar != nullptr) {
    m_bar->SetRange(m_upper - m_lower);
    m_bar->SetValue(0);
  }
  SetTitle(wxString::FromUTF8(LoadResString(m_caption)));
  Bind(wxEVT_BUTTON, &CProgressDlg::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CHAR_HOOK, &CProgressDlg::OnCharHook, this);
  // The window manager's close box is a Cancel request too; the dialog stays.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (event.CanVeto()) {
      event.Veto();
      m_cancelRequested = true;
    }
  });
  m_created = true;
  Show();
  return true;
}

void CProgressDlg::DestroyWindow()
{
  ReEnableOwner();
  if (m_created)
    Hide();
}

void CProgressDlg::ReEnableOwner()
{
  if (m_ownerDisabled && m_owner)
    m_owner->Enable();
  m_ownerDisabled = false;
}

void CProgressDlg::SetRange(int low, int high)
{
  m_upper = high;
  m_lower = low;
  // The gauge counts from zero; the bar shows the position's offset from the lower bound.
  if (m_bar != nullptr)
    m_bar->SetRange(std::max(high - low, 1));
}

void CProgressDlg::SetStep(int step)
{
  m_step = step;
}

int CProgressDlg::SetPosition(int position)
{
  PumpMessages();
  int previous = position;
  if (m_bar != nullptr) {
    previous = m_bar->GetValue() + m_lower;
    m_bar->SetValue(std::clamp(position - m_lower, 0, m_bar->GetRange()));
  }
  UpdatePercent(position);
  return previous;
}

int CProgressDlg::DeltaPos(int delta)
{
  PumpMessages();
  const int previous = m_bar != nullptr ? m_bar->GetValue() + m_lower : m_lower;
  if (m_bar != nullptr)
    m_bar->SetValue(std::clamp(previous + delta - m_lower, 0, m_bar->GetRange()));
  UpdatePercent(previous + delta);
  return previous;
}

int CProgressDlg::StepOnce()
{
  PumpMessages();
  const int previous = m_bar != nullptr ? m_bar->GetValue() + m_lower : m_lower;
  if (m_bar != nullptr) {
    // Like the native bar's step, passing the end starts over from the beginning.
    int next = previous + m_step - m_lower;
    if (next > m_bar->GetRange())
      next = 0;
    m_bar->SetValue(std::max(next, 0));
    // Only a step repaints at once: callers step once per unit of work and expect to see each one.
    m_bar->Update();
  }
  UpdatePercent(previous + m_step);
  return previous;
}

void CProgressDlg::HideCancel()
{
  if (wxWindow* cancel = FindWindow(wxID_CANCEL))
    cancel->Hide();
}

bool CProgressDlg::CheckCancelButton()
{
  PumpMessages();
  return std::exchange(m_cancelRequested, false);
}

void CProgressDlg::PumpMessages()
{
  // Re-entrant on purpose: other windows' paints and timers run while the operation waits here.
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    loop->Yield(true);
  else if (wxTheApp != nullptr)
    wxTheApp->Yield(true);
}

void CProgressDlg::UpdatePercent(int position)
{
  if (m_percent == nullptr)
    return;
  const std::optional<std::string> text = ProgressPercentText(position, m_lower, m_upper);
  if (!text)
    return;
  const wxString shown = wxString::FromUTF8(*text);
  if (m_percent->GetLabel() == shown)
    return;
  m_percent->SetLabel(shown);
  ++m_percentWrites;
}

void CProgressDlg::OnCancel(wxCommandEvent&)
{
  m_cancelRequested = true;
}

void CProgressDlg::OnCharHook(wxKeyEvent& event)
{
  switch (event.GetKeyCode()) {
  case WXK_ESCAPE:
    m_cancelRequested = true;
    return;
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    // Enter never closes the dialog.
    return;
  default:
    event.Skip();
  }
}
