#pragma once
// The form of the settings page: a casebook of its own whose only page "Shape Settings" lists every
// attribute and flag the edited object offers, one row each: a label and a value item, a combo box
// for flags and for properties with an edit table, a text box otherwise. Items are named "S <number>"
// for a property and "P,<set>,<mask>" for a flag; writing back reads them by those names.

#include "afx/WinTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class CCasebookDoc;
class ShapePageTarget;
class kDrawing;
class kEditTable;
class kShape;

class ShapeSettingsForm {
public:
  // The system edit table named after a property; null when it has none.
  using EditTableLookup = std::function<std::shared_ptr<kEditTable>(WORD property)>;

  // Inches of 14400 logical units; rows a quarter inch, labels three inches, values a third wider.
  static constexpr std::int32_t kUnitsPerInch = 14400;
  static constexpr std::int32_t kRowHeight = kUnitsPerInch / 4;
  static constexpr std::int32_t kLabelWidth = 3 * kUnitsPerInch;
  static constexpr std::int32_t kValueWidth = kLabelWidth * 4 / 3;
  static constexpr const char* kFormName = "Shape Settings";
  static constexpr const char* kEntryLayer = "Form Entry";

  // `lookup` null: the globals' system tables.
  explicit ShapeSettingsForm(EditTableLookup lookup = {});
  ~ShapeSettingsForm();
  ShapeSettingsForm(const ShapeSettingsForm&) = delete;
  ShapeSettingsForm& operator=(const ShapeSettingsForm&) = delete;

  // Builds the casebook and its form for the object at the target's path; false (nothing built)
  // when the path no longer finds it.
  bool Exec_Build(const ShapePageTarget& target);
  bool Qry_IsBuilt() const { return m_form != nullptr; }
  CCasebookDoc* Qry_Casebook() const { return m_casebook.get(); }
  kDrawing* Qry_Form() const { return m_form; }

  // Every value item's value by its name.
  std::map<std::string, std::string> Qry_Values() const;
  // Writes the values back: "S" names set a property whose text differs (empty removes it), "P"
  // names set ("t...") or clear ("f...") the mask's flag bits; other names are ignored.
  static void Exec_WriteBack(kShape& object, const std::map<std::string, std::string>& values);

private:
  // The row's label and value item; the next row's top.
  std::int32_t AddPropertyRow(kShape& object, WORD property, std::int32_t top);
  std::int32_t AddFlagRow(kShape& object, int flagSet, DWORD mask, std::int32_t top);
  void AddLabel(const std::string& caption, std::int32_t top);
  std::shared_ptr<kEditTable> EditTableOf(WORD property) const;

  EditTableLookup m_lookup;
  std::unique_ptr<CCasebookDoc> m_casebook;
  kDrawing* m_form = nullptr;
};
