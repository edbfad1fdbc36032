#pragma once
// The user's spelling settings: six switches, the dictionary language name and the paths of the
// dictionary files that follow from that name. Only the switches and the name persist, in the file
// "SpellCheckOptions.cfg" of the per-user folder: six 32-bit little-endian integers and the name as an
// archive string, nothing else. Every load ends by deriving the paths again and rewriting the file.

#include "afx/CString.h"

#include <cstdint>

// Results of CSpellOptions::LoadOptions and SaveOptions.
enum SpellOptionsResult : int {
  kSpellOptionsDone = 0,
  kSpellOptionsFileError = 2,  // the file or its archive failed while it was read or written
  kSpellOptionsNotOpened = 101,
};

class CSpellOptions {
public:
  // Every switch on, every text empty.
  CSpellOptions();
  virtual ~CSpellOptions();

  // Both take the file's path; empty means the options path. They return a SpellOptionsResult; an
  // exception that is neither a file's nor an archive's is logged and thrown on.
  virtual int SaveOptions(const CString& path);
  // Reads the switches one by one (a switch read before a failure keeps its new value), then the
  // name, and in every case that returns, BuildPaths.
  virtual int LoadOptions(const CString& path);

  // Any non-zero value is on.
  virtual int GetAutoReplace() const { return m_autoReplace; }
  virtual int GetIgnoreUppercase() const { return m_ignoreUppercase; }
  virtual int GetIgnoreNumbers() const { return m_ignoreNumbers; }
  virtual int GetIgnoreAddresses() const { return m_ignoreAddresses; }
  virtual int GetIgnoredWordsPersist() const { return m_ignoredWordsPersist; }
  virtual int GetCheckAfterWordOnly() const { return m_checkAfterWordOnly; }
  virtual CString GetLanguage() const { return m_language; }
  virtual CString GetHunspellPath() const { return m_hunspellPath; }
  virtual CString GetUserPath() const { return m_userPath; }
  virtual CString GetCustomPath() const { return m_customPath; }
  virtual CString GetReplacePath() const { return m_replacePath; }
  virtual CString GetOptionsPath() const { return m_optionsPath; }

  virtual void SetAutoReplace(int value) { m_autoReplace = value; }
  virtual void SetIgnoreUppercase(int value) { m_ignoreUppercase = value; }
  virtual void SetIgnoreNumbers(int value) { m_ignoreNumbers = value; }
  virtual void SetIgnoreAddresses(int value) { m_ignoreAddresses = value; }
  virtual void SetIgnoredWordsPersist(int value) { m_ignoredWordsPersist = value; }
  virtual void SetCheckAfterWordOnly(int value) { m_checkAfterWordOnly = value; }
  virtual void SetLanguage(const char* name) { m_language = name; }
  // A path set here lasts until the next BuildPaths.
  virtual void SetHunspellPath(const char* path) { m_hunspellPath = path; }
  virtual void SetUserPath(const char* path) { m_userPath = path; }
  virtual void SetCustomPath(const char* path) { m_customPath = path; }
  virtual void SetReplacePath(const char* path) { m_replacePath = path; }

  // Gives an empty language name (or one that would lead out of the dictionary folders) the default
  // name, derives the four dictionary paths from it, and saves the options file.
  virtual void BuildPaths();

  // Keeps the folders, names the options file in the user folder, sets the default language and
  // loads the file.
  void Init(const CString& programFolder, const CString& userFolder);

private:
  std::int32_t m_autoReplace = 1;
  std::int32_t m_ignoreUppercase = 1;
  std::int32_t m_ignoreNumbers = 1;
  std::int32_t m_ignoreAddresses = 1;
  std::int32_t m_ignoredWordsPersist = 1;
  std::int32_t m_checkAfterWordOnly = 1;
  CString m_language;
  CString m_hunspellPath;
  CString m_userPath;
  CString m_customPath;
  CString m_replacePath;
  CString m_programFolder;
  CString m_userFolder;
  CString m_optionsPath;
};
