/*
 * Puts up a modeless splash window that ends its own life. Show allocates it, Create builds the
 * controls and arms a one-shot timer, and the timer's handler destroys the window, so a caller
 * must not delete what Show returns.
 */
#include "ui/dialogs/CSplashScreenDlg.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "ui/dialogs/SplashWindow.h"

#include <utility>
#include <wx/app.h>

CSplashScreenDlg::CSplashScreenDlg(const std::filesystem::path& programFolder, SplashTexts texts)
    : m_picture(LoadSplashPicture(programFolder)), m_texts(std::move(texts))
{}

CSplashScreenDlg* CSplashScreenDlg::Show(wxWindow* parent, const std::filesystem::path& programFolder,
                                         SplashTexts texts, std::chrono::milliseconds displayTime)
{
  auto* splash = new CSplashScreenDlg(programFolder, std::move(texts));
  // When Create fails the timer was never started, so nothing else would free the object.
  if (!splash->Create(parent, displayTime)) {
    delete splash;
    return nullptr;
  }
  return splash;
}

bool CSplashScreenDlg::Create(wxWindow* parent, std::chrono::milliseconds displayTime)
{
  if (!BuildSplashWindow(*this, parent, {kLayout, kContactLine, kCopyrightLine, kVersionLine}, m_picture, m_texts))
    return false;
  // A click only hides it; the timer still ends it.
  const auto hide = [this](wxMouseEvent&) { Hide(); };
  Bind(wxEVT_LEFT_UP, hide);
  // Mouse events do not travel from a child window up to its parent, so each child needs the
  // handler too.
  for (wxWindow* child : GetChildren())
    child->Bind(wxEVT_LEFT_UP, hide);
  m_timer.SetOwner(this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    m_timer.Stop();
    Hide();
    Destroy();
  });
  m_timer.StartOnce(static_cast<int>(displayTime.count()));
  // Qualified because the static Show of this class hides the inherited one.
  wxDialog::Show();
  Update();
  return true;
}

void ShowEditorSplashScreen()
{
  if (wxTheApp == nullptr)
    return;
  kGlobals* globals = GetCurrentGlobals();
  const std::filesystem::path folder = globals ? std::filesystem::path(globals->GetPgmFldr()) : std::filesystem::path();
  wxWindow* main = wxTheApp->GetTopWindow();
  CSplashScreenDlg::Show(main && main->IsShown() ? main : nullptr, folder, ModuleSplashTexts());
}
