#pragma once
// What the about box and the splash screen show: the program's splash picture ("AppSplash.bmp" in the
// program folder) and three lines over it, the contact, the copyright and the version.

#include "afx/GlobalBlock.h"

#include <filesystem>
#include <string>
#include <wx/bitmap.h>
#include <wx/gdicmn.h>

// The picture as read and as drawn; empty when the file is missing or not a sound bitmap file.
struct SplashPicture {
  GlobalBlock dib;
  wxBitmap drawn;

  bool IsOk() const { return static_cast<bool>(dib) && drawn.IsOk(); }
  // The picture's size, or 360 by 180 without one.
  wxSize ClientSize() const;
};

// Reads "AppSplash.bmp" of the folder. A file that is there but is no sound bitmap file is logged.
SplashPicture LoadSplashPicture(const std::filesystem::path& programFolder);

// The three lines over the picture.
struct SplashTexts {
  std::string contact;
  std::string copyright;
  std::string version;
};

// The version line: the control's name (string 5615), " - Version: " and the four-part version text,
// "?.?.?.?" when that is empty.
std::string SplashVersionLine(const std::string& versionText);
// The lines of the running module: its support address, copyright and file version, from its version
// record.
SplashTexts ModuleSplashTexts();
