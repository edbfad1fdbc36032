#include "wx/WxMessageBox.h"

#include "afx/MessageBox.h"
#include "wx/WxRuntime.h"

#include <future>
#include <unistd.h>
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>

long MessageBoxStyle(UINT type)
{
  long style = 0;
  const UINT defaultButton = type & MB_DEFMASK;
  switch (type & MB_TYPEMASK) {
  case MB_OKCANCEL:
  case MB_RETRYCANCEL:
    style = wxOK | wxCANCEL | (defaultButton == MB_DEFBUTTON2 ? wxCANCEL_DEFAULT : 0);
    break;
  case MB_YESNO:
    style = wxYES_NO | (defaultButton == MB_DEFBUTTON2 ? wxNO_DEFAULT : 0);
    break;
  case MB_YESNOCANCEL:
  case MB_ABORTRETRYIGNORE:
    style = wxYES_NO | wxCANCEL;
    if (defaultButton == MB_DEFBUTTON2)
      style |= wxNO_DEFAULT;
    else if (defaultButton == MB_DEFBUTTON3)
      style |= wxCANCEL_DEFAULT;
    break;
  default:
    style = wxOK;
    break;
  }
  switch (type & MB_ICONMASK) {
  case MB_ICONERROR:
    style |= wxICON_ERROR;
    break;
  case MB_ICONQUESTION:
    style |= wxICON_QUESTION;
    break;
  case MB_ICONWARNING:
    style |= wxICON_WARNING;
    break;
  case MB_ICONINFORMATION:
    style |= wxICON_INFORMATION;
    break;
  default:
    style |= wxICON_NONE;
    break;
  }
  return style;
}

int MessageBoxAnswer(UINT type, int buttonId)
{
  switch (type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return buttonId == wxID_OK ? IDOK : IDCANCEL;
  case MB_RETRYCANCEL:
    return buttonId == wxID_OK ? IDRETRY : IDCANCEL;
  case MB_YESNO:
    if (buttonId == wxID_YES || buttonId == wxID_NO)
      return buttonId == wxID_YES ? IDYES : IDNO;
    return DefaultMessageBoxAnswer(type);
  case MB_YESNOCANCEL:
    return buttonId == wxID_YES ? IDYES : buttonId == wxID_NO ? IDNO : IDCANCEL;
  case MB_ABORTRETRYIGNORE:
    if (buttonId == wxID_YES || buttonId == wxID_NO || buttonId == wxID_CANCEL)
      return buttonId == wxID_YES ? IDABORT : buttonId == wxID_NO ? IDRETRY : IDIGNORE;
    return DefaultMessageBoxAnswer(type);
  default:
    return IDOK;
  }
}

namespace {

// The sink in place before ours; it answers when no dialog can be shown.
MessageBoxSink g_fallback;

int ShowOnThisThread(const std::string& text, const std::string& caption, UINT type)
{
  const wxString title = caption.empty() ? wxTheApp->GetAppDisplayName() : wxString::FromUTF8(caption);
  // The generic dialog draws the same everywhere and, unlike the native one, ends like any other modal
  // dialog, so a test can answer it.
  // The generic dialog shows no icon when given none, and rejects the explicit "no icon" flag.
  const long style = MessageBoxStyle(type) & ~wxICON_NONE;
  wxGenericMessageDialog dialog(nullptr, wxString::FromUTF8(text), title, style);
  switch (type & MB_TYPEMASK) {
  case MB_RETRYCANCEL:
    dialog.SetOKCancelLabels("&Retry", wxID_CANCEL);
    break;
  case MB_ABORTRETRYIGNORE:
    dialog.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
    break;
  default:
    break;
  }
  return MessageBoxAnswer(type, dialog.ShowModal());
}

}  // namespace

int ShowWxMessageBox(const std::string& text, const std::string& caption, UINT type)
{
  // Only the process's main thread may start the toolkit; a worker of a host without one falls back.
  const bool canStart = wxTheApp || gettid() == getpid();
  if (!canStart || !EnsureWxRuntime())
    return g_fallback ? g_fallback(text, caption, type) : DefaultMessageBoxAnswer(type);
  if (wxIsMainThread())
    return ShowOnThisThread(text, caption, type);
  // Windows exist only on the main thread: show it there and wait for the answer.
  auto answer = std::make_shared<std::promise<int>>();
  std::future<int> result = answer->get_future();
  wxTheApp->CallAfter([answer, text, caption, type] { answer->set_value(ShowOnThisThread(text, caption, type)); });
  return result.get();
}

void InstallWxMessageBoxSink()
{
  MessageBoxSink previous = SetMessageBoxSink(ShowWxMessageBox);
  // Installing twice must not make our own sink its fallback.
  if (!g_fallback)
    g_fallback = std::move(previous);
}
