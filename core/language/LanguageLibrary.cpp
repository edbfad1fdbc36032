/*
 * Turns the [User] Language setting into folder and file paths, opens the library found there and
 * makes it the current one, which LoadResString reads when no other string source is installed. A
 * load replaces whatever library was current; unloading puts null in its place.
 */
#include "core/language/LanguageLibrary.h"

#include "afx/MessageBox.h"
#include "core/base/Log.h"
#include "core/files/FileHelpers.h"
#include "core/language/LanguageFiles.h"
#include "core/settings/ProfileAccess.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

bool LoadLanguageLibrary(const std::string& programFolder, bool showMessage, LanguageLibraryChoice& choice)
{
  choice.code = IniReadString("User", "Language", kEnglishLanguageCode);
  choice.englishFolder = GetLanguageFolder(programFolder, kEnglishLanguageCode);
  choice.languageFolder = GetLanguageFolder(programFolder, choice.code);
  choice.path = GetResourceLibraryPath(programFolder, choice.code);
  if (choice.path.empty()) {
    QLOG(kLogWarning) << "Language code rejected: " << choice.code;
  }

  // The path is empty when the code was refused, so the log then names the code instead. All
  // fields switch to English before the load, so `choice` describes English even if that load
  // fails too.
  if (choice.path.empty() || !FileExists(choice.path)) {
    QLOG(kLogInfo) << "Resource DLL not found:" << (choice.path.empty() ? choice.code : choice.path);
    choice.languageFolder = choice.englishFolder;
    choice.code = kEnglishLanguageCode;
    choice.path = GetResourceLibraryPath(programFolder, kEnglishLanguageCode);
    QLOG(kLogInfo) << "English resource will be use:" << choice.path;
    IniWriteString("User", "Language", kEnglishLanguageCode);
  }

  try {
    // When Open throws, the setter is not reached and the library that was current before stays
    // current.
    SetCurrentResourceLibrary(ResourceLibrary::Open(choice.path));
  } catch (const ResourceLibraryError& error) {
    const std::string text = "Resource library load failure: " + choice.path;
    if (showMessage)
      AfxMessageBox(text, MB_OK);
    QLOG(kLogFatal) << text;
    QLOG(kLogError) << error.what();
    return false;
  }
  QLOG(kLogInfo) << "Loaded resource DLL: " << choice.path;
  return true;
}

bool EnsureLanguageLibrary(const std::string& programFolder)
{
  LanguageLibraryChoice choice;
  // With a library already current the load is skipped, so the setting is neither read nor
  // rewritten.
  return CurrentResourceLibrary() != nullptr || LoadLanguageLibrary(programFolder, false, choice);
}

bool UnloadLanguageLibrary()
{
  return SetCurrentResourceLibrary(nullptr) != nullptr;
}
