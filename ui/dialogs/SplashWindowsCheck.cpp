#include "ui/dialogs/SplashWindowsCheck.h"

#include "control/framecommands/AboutBox.h"
#include "control/ui/frame/EditorFrameWindows.h"
#include "core/globals/InstallFolders.h"
#include "core/language/LanguageLibrary.h"
#include "ui/dialogs/CAboutBox.h"
#include "ui/dialogs/CSplashScreenDlg.h"
#include "wx/WxRuntime.h"

#include <chrono>
#include <functional>
#include <thread>
#include <wx/app.h>
#include <wx/toplevel.h>

namespace splash_windows_check {
namespace {

// Longer than the splash screen's display time, so that a splash screen still there has stayed.
constexpr std::chrono::seconds kSplashBound(10);

template <typename Window>
Window* FindTopLevel()
{
  for (wxWindow* window : wxTopLevelWindows)
    if (auto* found = dynamic_cast<Window*>(window); found && !wxTheApp->IsScheduledForDestruction(found))
      return found;
  return nullptr;
}

bool AboutBoxEndsOnAClick()
{
  bool shown = false;
  // Runs inside the about box's modal loop, which delivers what was posted before it started.
  wxTheApp->CallAfter([&shown] {
    CAboutBox* box = FindTopLevel<CAboutBox>();
    if (box == nullptr || !box->IsModal())
      return;
    shown = true;
    wxMouseEvent click(wxEVT_LEFT_UP);
    click.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(click);
  });
  ShowAboutBox();
  // Without a box the posted call is still waiting: it runs now, while `shown` lives.
  DispatchPendingEvents();
  return shown && FindTopLevel<CAboutBox>() == nullptr;
}

bool SplashScreenGoesByItself()
{
  const std::function<void()> splash = SplashScreenSlot().Get();
  if (!splash)
    return false;
  splash();
  if (FindTopLevel<CSplashScreenDlg>() == nullptr)
    return false;
  const auto end = std::chrono::steady_clock::now() + kSplashBound;
  while (FindTopLevel<CSplashScreenDlg>() != nullptr && std::chrono::steady_clock::now() < end) {
    DispatchPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return FindTopLevel<CSplashScreenDlg>() == nullptr;
}

}  // namespace
}  // namespace splash_windows_check

bool OpensAboutBoxAndSplashScreen()
{
  namespace check = splash_windows_check;
  if (!EnsureWxRuntime())
    return false;
  // Both windows are laid out from the language library, which a control's start-up loads; before
  // any control has started, the check loads the same one.
  if (!EnsureLanguageLibrary(DefaultProgramFolder()))
    return false;
  const bool about = check::AboutBoxEndsOnAClick();
  const bool splash = check::SplashScreenGoesByItself();
  return about && splash;
}
