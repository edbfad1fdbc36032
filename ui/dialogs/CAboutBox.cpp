/*
 * Shows the splash window as a modal box that runs until a click or a handled key ends it.
 * RunAboutBox gathers the folder and texts, the constructor loads the picture, and Create builds
 * the window from both before it binds the handlers.
 */
#include "ui/dialogs/CAboutBox.h"

#include "core/display/DisplayQueries.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ConfigFileViewers.h"
#include "ui/dialogs/SplashWindow.h"

#include <utility>
#include <wx/app.h>
#include <wx/event.h>

CAboutBox::CAboutBox(const std::filesystem::path& programFolder, SplashTexts texts) : m_texts(std::move(texts))
{
  if (IsTrueColorDisplay())
    m_picture = LoadSplashPicture(programFolder);
}

bool CAboutBox::Create(wxWindow* parent)
{
  if (!BuildSplashWindow(*this, parent, {kLayout, kContactLine, kCopyrightLine, kVersionLine}, m_picture, m_texts))
    return false;
  // A click anywhere in the box closes it.
  const auto close = [this](wxMouseEvent&) {
    if (IsModal())
      EndModal(wxID_OK);
  };
  Bind(wxEVT_LEFT_UP, close);
  // Mouse events do not travel from a child up to its parent, so a click on a child needs a
  // binding of its own.
  for (wxWindow* child : GetChildren())
    child->Bind(wxEVT_LEFT_UP, close);
  Bind(wxEVT_CHAR_HOOK, &CAboutBox::OnKey, this);
  return true;
}

void CAboutBox::OnKey(wxKeyEvent& event)
{
  const int key = event.GetKeyCode();
  // The equality asks for exactly these two modifiers; Ctrl+Shift+Alt+F11 does not match.
  const bool ctrlShift = event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT);
  if (key == WXK_F7)
    OpenShapePropertiesFile(1);
  else if (key == WXK_F8)
    OpenSymbolDirectoryFile(1);
  else if (key == WXK_F11 && ctrlShift)
    DeleteProfileFile();
  else if (key != WXK_ESCAPE) {
    // Without Skip the hook would swallow the key, and normal key handling would never see it.
    event.Skip();
    return;
  }
  if (IsModal())
    EndModal(key == WXK_ESCAPE ? wxID_CANCEL : wxID_OK);
}

void RunAboutBox()
{
  if (wxTheApp == nullptr)
    return;
  kGlobals* globals = GetCurrentGlobals();
  const std::filesystem::path folder = globals ? std::filesystem::path(globals->GetPgmFldr()) : std::filesystem::path();
  wxWindow* main = wxTheApp->GetTopWindow();
  CAboutBox box(folder, ModuleSplashTexts());
  if (box.Create(main && main->IsShown() ? main : nullptr))
    box.ShowModal();
}
