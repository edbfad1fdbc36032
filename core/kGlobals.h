#pragma once
// The application globals: what the whole module knows about its installation and its user.

#include <string>

class kGlobals {
public:
  kGlobals();

  // Product words: name "Moravel", acronym "ZQT".
  void SetProductIdentity();
  const std::string& GetProductName() const { return m_productName; }
  const std::string& GetProductAcronym() const { return m_productAcronym; }

  std::string GetPgmFldr() const { return m_programFolder; }
  std::string GetDataFldr() const { return m_dataFolder; }
  void SetPgmFldr(std::string folder) { m_programFolder = std::move(folder); }
  void SetDataFldr(std::string folder) { m_dataFolder = std::move(folder); }

  // Provides the working "app.ini" in the data folder, copied from the master in the program folder
  // only when no working copy exists, and makes it the application profile file. 1 when the file is
  // there, 0 (logged) when it cannot be provided; the profile file then stays as it was.
  int LoadConfigFile();

  // Carries the keys that "options.dat" in the program folder lists (one "section,key" per line) over
  // from the previous major version's profile file into `targetProfile`. Empty values are skipped;
  // the print settings' logo keys move to [Logo]. 0 only when the list exists with an older profile
  // but cannot be read.
  int PreserveSettings(const std::string& targetProfile);

private:
  std::string m_productName;
  std::string m_productAcronym;
  std::string m_programFolder;
  std::string m_dataFolder;
};
