#pragma once
// The about box: the splash picture (on a display of at least 24 bits) with the contact, copyright
// and version lines, modal, closed by a click or Escape. Three hidden keys serve maintenance: F7
// opens the shape properties file, F8 the symbol directory file, Ctrl+Shift+F11 deletes the
// configuration file, each on the user's Yes while message display is on; each then closes the box.

#include "ui/dialogs/SplashPicture.h"

#include <cstdint>
#include <filesystem>
#include <wx/dialog.h>

class CAboutBox : public wxDialog {
public:
  static constexpr std::uint32_t kLayout = 1001;
  static constexpr int kContactLine = 8704;
  static constexpr int kCopyrightLine = 8698;
  static constexpr int kVersionLine = 8699;

  // The picture from the program folder, loaded only on a true-colour display.
  CAboutBox(const std::filesystem::path& programFolder, SplashTexts texts);

  // Loads the layout over the parent (centred on it, or on the display without one); false when the
  // layout is missing.
  bool Create(wxWindow* parent);

  const SplashPicture& Picture() const { return m_picture; }

private:
  void OnKey(wxKeyEvent& event);

  SplashPicture m_picture;
  SplashTexts m_texts;
};

// Runs the about box modally over the main window when it shows, else alone.
void RunAboutBox();
