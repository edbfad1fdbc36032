#pragma once
// What the application core uses of the spell manager.

#include <string>

class ISpellMgr {
public:
  virtual ~ISpellMgr() = default;

  // Enables spell checking for the language when it supports it and sets the dictionary folders.
  virtual void InitEngine(const std::string& programFolder, const std::string& dataFolder,
                          const std::string& userFolder, const std::string& languageCode) = 0;
};
