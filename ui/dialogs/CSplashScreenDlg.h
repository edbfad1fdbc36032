#pragma once
// The splash screen the editor shows while its modal loop starts: the splash picture (on any display)
// with the contact, copyright and version lines, modeless and on top. A click hides it at once; when
// its display time is over it goes and deletes itself. Its maker only creates it.

#include "ui/dialogs/SplashPicture.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <wx/dialog.h>
#include <wx/timer.h>

class CSplashScreenDlg : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 1000;
  static constexpr int kContactLine = 8705;
  static constexpr int kCopyrightLine = 8700;
  static constexpr int kVersionLine = 8701;
  static constexpr std::chrono::milliseconds kDisplayTime{1500};

  // Makes, shows and paints the splash screen over the parent (the display without one); null when its
  // layout is missing. The window deletes itself.
  static CSplashScreenDlg* Show(wxWindow* parent, const std::filesystem::path& programFolder, SplashTexts texts,
                                std::chrono::milliseconds displayTime = kDisplayTime);

  const SplashPicture& Picture() const { return m_picture; }

private:
  CSplashScreenDlg(const std::filesystem::path& programFolder, SplashTexts texts);
  bool Create(wxWindow* parent, std::chrono::milliseconds displayTime);

  SplashPicture m_picture;
  SplashTexts m_texts;
  wxTimer m_timer;
};

// The editor's splash screen over the main window, for the editor frame's seam.
void ShowEditorSplashScreen();
