#pragma once
// The replacement dictionary: pairs of a common misspelling and its correction, looked up without
// regard to case. The pairs are keyed by the misspelling in capitals, one pair per key.
//
// The file ("<language>Replace.dic" of the per-user folder) is an archive of the pair count (32-bit)
// and each pair's text form as an archive string, in key order, with no header. An older text form,
// one pair per line, is still read: the first load converts it to the archive form. A missing file
// starts from the program's default copy in its "dic" folder, when there is one.
//
// Failures: a missing file is no failure; a file that cannot be opened for another reason is logged
// as an error and shown to nobody; a file that is no archive (the text form, damage) keeps none of
// what its read added and is converted from its lines; a write that fails (a full disk) is logged
// once and converts nothing. None of them reaches the caller.

#include "afx/CFile.h"
#include "afx/CFileException.h"
#include "spell/CSpellDictionary.h"
#include "spell/CSpellWordPair.h"
#include "spell/SpellWordSet.h"

#include <list>
#include <map>
#include <string_view>

class CArchive;

class CSpellDictionaryReplace : public CSpellDictionary {
  DECLARE_SERIAL(CSpellDictionaryReplace)

public:
  CSpellDictionaryReplace();
  // Saves the pairs first when they changed.
  ~CSpellDictionaryReplace() override;

  bool IsLoaded() const override { return !m_pairs.empty(); }
  // True for every word while not loaded; otherwise when the word in capitals is a key.
  bool Check(const CString& word) const override;

  // The correction of the word; empty when there is none. When the word begins with one of A to Z, so
  // does the correction ("Teh" and "TEH" give "The" for teh=the).
  CString Lookup(const CString& word) const;
  // Adds the pair unless its key is held (the held pair stays); marks changed either way.
  void Add(const CSpellWordPair& pair);
  // Removes the pair keyed by the word, trimmed and in capitals; marks changed when there was one.
  void Remove(CString incorrect);
  // Removes every pair; marks changed.
  void Clear();
  // Removes every pair and counts the dictionary unchanged: for a dictionary whose changes are saved
  // and which is to take the pairs of another file.
  void Reset();

  // Appends every pair's text form and CR LF, in key order, when loaded.
  void GetAsText(CString& text) const;
  // Appends every pair's text form, in key order, when loaded.
  void GetPairs(std::list<CString>& pairs) const;
  // Replaces the pairs by those of the texts; saves nothing.
  void SetFromList(const std::list<CString>& pairs);
  // Replaces the pairs by those of the text's lines (cut at every LF, empty pieces left out), then
  // saves.
  void SetFromText(std::string_view text);

  // Keeps the path and the program folder of the default copy, clears memory-only, then loads.
  void SetPaths(const CString& path, const CString& defaultFolder);
  // A memory-only dictionary never reads or writes a file.
  void SetMemoryOnly(bool memoryOnly) { m_memoryOnly = memoryOnly; }

  // Adds the pairs of the file (copying the default first when the file is missing).
  void LoadDictionary();
  // Writes every pair to the file, which it empties first, and counts as unchanged afterwards.
  void SaveDictionary();
  // Adds the pairs of the file's lines in the text form, then saves.
  void ConvertFromText();
  // With an open file, reads or writes the pairs through an archive in `mode` (CArchive::load or
  // store) and closes it; without one, logs `openError` unless its cause is file-not-found.
  void HandleFile(bool opened, CFile& file, const CFileException& openError, unsigned mode);

  // Load adds the stored pairs whose keys are new, leaving the changed flag; store writes them all.
  void Serialize(CArchive& ar) override;

  const CString& GetPath() const { return m_path; }
  bool IsChanged() const { return m_changed; }
  bool IsMemoryOnly() const { return m_memoryOnly; }

private:
  using PairMap = std::map<CString, CSpellWordPair, SpellWordOrder>;

  // The file's pairs read through an archive; on failure the pairs held before and the conversion.
  void ReadFile(CFile& file);
  void WriteFile(CFile& file);

  CString m_path;
  CString m_defaultFolder;
  bool m_changed = false;
  // Until it is given a file by SetPaths, a dictionary lives in memory only.
  bool m_memoryOnly = true;
  PairMap m_pairs;
};
