#pragma once
// Loading the resource library of the configured language and making it the source of every
// numbered resource of the module.

#include <string>

struct LanguageLibraryChoice {
  std::string code;            // the language the library was loaded for
  std::string languageFolder;  // <program folder>/Lang/<code>
  std::string englishFolder;   // <program folder>/Lang/EN
  std::string path;            // the library file
};

// Loads the library of [User] Language (default "EN") from the program folder and makes it current.
// A code that is not a valid language code, or whose library is missing, falls back to English and
// rewrites [User] Language=EN. A library that exists but does not load is a failure: "Resource
// library load failure: " + path goes to the log (fatal) and, when `showMessage`, to a message box;
// English is not tried then. `choice` receives what was chosen, also on failure.
bool LoadLanguageLibrary(const std::string& programFolder, bool showMessage, LanguageLibraryChoice& choice);

// Loads the library of the program folder as LoadLanguageLibrary does (no message box) unless one is
// current already; whether one is current afterwards. For what runs before any control has started.
bool EnsureLanguageLibrary(const std::string& programFolder);

// Makes no library current again; false when none was.
bool UnloadLanguageLibrary();
