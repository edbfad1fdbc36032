#pragma once
// What the module's start-up and unload read and do through the application globals and the settings
// object. The globals register their implementation through the module's start-up glue.

#include <string>

class kVersionInfo;

class IStartupGlobals {
public:
  virtual ~IStartupGlobals() = default;

  // The globals-loaded flag: set once the globals have loaded (also by a registration).
  virtual bool IsLoaded() const = 0;
  // Loads the application globals with the module's version record (null when it has none); false
  // when they cannot load.
  virtual bool LoadGlobals(const kVersionInfo* version) = 0;

  virtual std::string GetProductName() const = 0;
  virtual std::string GetHelpFilePath() const = 0;
  virtual std::string GetProgramFolder() const = 0;
  virtual std::string GetDataFolder() const = 0;
  virtual std::string GetUserFolder() const = 0;
  virtual std::string GetLanguageCode() const = 0;
  // The profile's [User] Language, default "EN".
  virtual std::string ReadUserLanguage() const = 0;

  // Frees the loaded language resource library and makes the module's own strings current again;
  // false when none was loaded.
  virtual bool UnloadResourceLibrary() = 0;
};
