#pragma once
// What the zeruriz and edit-table caches need from the rest of the module: the globals' folders and
// language, the settings refresh, the document loader, message display and the clipboard. The globals
// fill it when they build the caches; tests give fakes. An unset function counts as an empty answer
// (or does nothing).

#include <functional>
#include <memory>
#include <string>

class ICasebookDocument;

struct ZerurizServices {
  // The forms folder (the program folder's "forms" folder).
  std::function<std::string()> formsFolder;
  // The language code of the user interface ("EN", "DE").
  std::function<std::string()> languageCode;
  // Loads a zeruriz file with the given load flags; null when it does not load (the loader logs why).
  std::function<std::shared_ptr<ICasebookDocument>(const std::string& path, int flags)> loadZerurizFromFile;
  // Re-reads the cached settings after settings changed.
  std::function<void()> refreshIniSettings;
  // Shows a message to the user when message display is on.
  std::function<void(const std::string& text)> showMessage;
  // Puts plain text on the clipboard; false when it could not.
  std::function<bool(const std::string& text)> setClipboardText;
};
