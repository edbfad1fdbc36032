#pragma once
// A word list kept in a file of its own: what the user's and the custom dictionary share. The file is an
// archive of the word count (32-bit) and the words as archive strings in the set's order, with no
// header. Loading adds to the words held; a dictionary marked changed saves itself when destroyed.
//
// Failures: a file that is not there is no failure (the list stays as it is, and the first save makes
// it); a file that cannot be opened for another reason is shown to the user with the cause, not logged;
// a damaged file keeps the words read before the damage and is logged as a warning; a write that fails
// once the file is open (a full disk) is logged as an error. None of them reaches the caller.

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "spell/CSpellDictionary.h"
#include "spell/SpellWordSet.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CArchive;

class CSpellFileDictionary : public CSpellDictionary {
  DECLARE_DYNAMIC(CSpellFileDictionary)

public:
  // Saves the words first when they changed.
  ~CSpellFileDictionary() override;

  bool IsLoaded() const override { return !m_words.empty(); }
  bool Check(const CString& word) const override;

  // Load adds the stored words; store writes the count and every word in order.
  void Serialize(CArchive& ar) override;

  // Appends every word followed by CR LF, when loaded.
  void GetWordsAsText(CString& text) const;
  // Appends every word, when loaded.
  void GetWords(std::vector<CString>& words) const;
  // Replaces the words (they are emptied only when there were any) by the trimmed elements; a blank
  // element is no word.
  void ReplaceWords(const std::vector<CString>& words);
  // Replaces the words by the text's lines: cut at every LF, empty pieces dropped, each piece trimmed
  // (which takes off the CR of a CR LF line end) and dropped when nothing is left; then saves.
  void SetWordsFromText(std::string_view text);
  // Both trim the word first and mark the list changed; a blank word is not added.
  void AddWord(CString word);
  void RemoveWord(CString word);
  // Empties the words (when loaded) and marks the list changed.
  void Clear();
  // Empties the words and counts the list unchanged: for a list whose changes are saved and which is
  // to take the words of another file.
  void Reset();

  // Opens the file for reading and hands it to HandleFile; a missing file leaves the words.
  virtual void LoadDictionary();
  // Creates the file and stores the words through HandleFile; once written, the list counts as
  // unchanged.
  virtual void SaveDictionary();
  // With an open file, runs Serialize over it in `mode` (CArchive::load or store) and closes both;
  // without one, shows `openError` unless its cause is file-not-found. True when the file was read or
  // written whole.
  bool HandleFile(bool opened, CFile& file, const CFileException& openError, unsigned mode);

  const CString& GetPath() const { return m_path; }
  bool IsChanged() const { return m_changed; }

protected:
  // `openFailureFormat` is the message for a file that cannot be opened: printf's form with the path
  // and the cause's text.
  explicit CSpellFileDictionary(const char* openFailureFormat);

  CString m_path;
  bool m_changed = false;
  SpellWordSet m_words;

private:
  // The save itself. The destructor calls it directly: a kind's own SaveDictionary is out of reach there.
  bool StoreToFile();
  // Adds the word unless it is empty: a blank line stores no word.
  void InsertWord(const CString& word);

  const char* m_openFailureFormat;
};
