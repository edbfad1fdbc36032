#pragma once
// What the background library loaders read of the application globals. The globals are complete
// before a loader starts and do not change afterwards, so the loader threads read them without a lock.

#include <string>

class ILoaderGlobals {
public:
  virtual ~ILoaderGlobals() = default;

  // The globals-loaded flag.
  virtual bool IsLoaded() const = 0;
  virtual std::string GetProductAcronym() const = 0;
  virtual std::string GetLanguageCode() const = 0;
  virtual std::string GetProgramFolder() const = 0;
  virtual std::string GetDataFolder() const = 0;
  virtual std::string GetUserFolder() const = 0;
  // The system folder's "Symbols" folder.
  virtual std::string GetSymbolsFolder() const = 0;
};
