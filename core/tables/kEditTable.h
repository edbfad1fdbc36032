#pragma once
// A named list of choices that form items offer: entries of code, display text and modifier.

#include "afx/CObject.h"

#include <memory>
#include <string>
#include <vector>

class kResult;

class kEditTable : public CObject {
  DECLARE_DYNAMIC(kEditTable)

public:
  explicit kEditTable(std::string name = {});

  const std::string& GetName() const { return m_name; }
  int GetCount() const { return static_cast<int>(m_codes.size()); }
  bool IsEmpty() const { return m_codes.empty(); }

  void AddEntry(std::string code, std::string text, std::string modifier = {});
  // Code and text of the entry; false (outputs untouched) outside the table.
  bool GetEntry(int index, std::string& code, std::string& text) const;
  // Throw std::invalid_argument outside the table.
  const std::string& GetCode(int index) const;
  const std::string& GetText(int index) const;
  const std::string& GetModifier(int index) const;

  // Index of the first entry with exactly that code (case-sensitive); -1 when absent.
  int FindCode(const std::string& code) const;
  // Text or modifier of the first entry with that code; empty when absent.
  std::string Qry_TextForCode(const std::string& code) const;
  std::string Qry_ModifierForCode(const std::string& code) const;

  // Removes the entry FindCode finds; false when the code is absent.
  bool RemoveCode(const std::string& code);

  void Clear();
  // Takes the other table's name and all its entries (none when its lists disagree in length).
  void CopyFrom(const kEditTable& other);
  // Appends the other table's entry; the new entry's index, or -1 outside the other table.
  int AppendEntryFrom(const kEditTable& other, int index);
  // A new table named name + "##" + modifier holding, in order, the entries whose modifier equals the
  // value exactly; null when none does.
  std::unique_ptr<kEditTable> ExtractSubTable(const std::string& modifier) const;

  // Replaces the entries with the ITEM elements of a table XML (code from the CODE attribute, text
  // from the element, empty modifier). A failure with string 7029 when the XML is not well-formed.
  kResult LoadFromXml(const std::string& xml);

private:
  std::string m_name;
  std::vector<std::string> m_codes;
  std::vector<std::string> m_texts;
  std::vector<std::string> m_modifiers;
};
