#pragma once
// What the symbol and template libraries' configurations share: the file each is bound to, the flag
// of changes not yet written, the load that writes the values held over a file it cannot read, the
// write after which the changes count as saved only when it succeeded, the three search options
// both offer, and the on/off options kept as "1" and "0" under their element names.

#include <bitset>
#include <string>

class XmlCursor;

class LibraryConfig {
public:
  // An on/off option: the element it is kept in and its value when the element gives none.
  struct NamedFlag {
    const char* name;
    bool byDefault;
  };

  virtual ~LibraryConfig() = default;
  LibraryConfig(const LibraryConfig&) = delete;
  LibraryConfig& operator=(const LibraryConfig&) = delete;

  // Reads the options of a loaded document.
  virtual void ParseConfig(XmlCursor& xml) = 0;
  // Writes the file; true when written. A failed write leaves the changes unsaved, so that the next
  // save tries again.
  virtual bool Save() = 0;

  const std::string& GetPath() const { return m_path; }

  bool GetMatchCase() const { return m_searchOptions[kMatchCase]; }
  bool GetIncludeDomain() const { return m_searchOptions[kIncludeDomain]; }
  void SetIncludeDomain(bool on) { SetSearchOption(kIncludeDomain, on); }
  bool GetMatchWord() const { return m_searchOptions[kMatchWord]; }
  void SetMatchWord(bool on) { SetSearchOption(kMatchWord, on); }

protected:
  // The search options; the fourth has no element in the file.
  enum SearchOption { kMatchCase, kIncludeDomain, kMatchWord, kSearchFlag4, kSearchOptionCount };

  // The search options at their defaults, bound to no file.
  LibraryConfig();

  // Binds the configuration to the file of that name in the folder (the user's application-data
  // folder when the folder is empty).
  void BindToFile(const std::string& folder, const char* fileName);
  // Saves first when changed, then reads and parses the file: 0. A file that is not read (missing,
  // unreadable or no well-formed XML) is kept as "<name>.bak" when it exists, the values held are
  // written in its place, and `unread` is the answer.
  long LoadFile(long unread);
  // Writes the document to the bound file; the changes count as saved only once it is written.
  bool WriteFile(XmlCursor& xml);

  bool HasUnsavedChanges() const { return m_changed; }
  void MarkChanged() { m_changed = true; }
  void MarkSaved() { m_changed = false; }

  bool GetSearchOption(SearchOption option) const { return m_searchOptions[option]; }
  // Sets the option and marks the configuration changed.
  void SetSearchOption(SearchOption option, bool on);
  // The three search options of the file back to their defaults, the fourth off.
  void ResetSearchOptions();
  // Reads the three search options of the section the cursor stands on.
  void ReadSearchOptions(XmlCursor& xml);
  // Adds the section "SearchOptions" with the three options of the file.
  void AddSearchOptions(XmlCursor& xml) const;

  // The option's value in the section the cursor stands on; its default when its element is missing
  // or holds no flag text.
  static bool ReadFlag(XmlCursor& xml, const NamedFlag& flag);
  // Adds the option's element holding "1" or "0".
  static void AddFlag(XmlCursor& xml, const char* name, bool on);

private:
  std::string m_path;
  bool m_changed = false;
  std::bitset<kSearchOptionCount> m_searchOptions;
};
