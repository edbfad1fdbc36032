#pragma once
// The grid of the form item property editor, without its window: a casebook of its own whose only
// page "Shape Settings" holds one row per form item of the edited form and one column per chosen
// property or flag, every cell a form item (a combo box for flags and for properties with an edit
// table, a text box otherwise) whose Description keys it to the item and the property
// ("P:<item>;<property>") or the flag ("F:<item>;<set>;<mask>"). Writing back puts the cells' values
// into the edited items directly, outside the undo history.

#include "afx/WinTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class kDrawing;
class kLayer;
class kShape;

// A column the settings offer: [ShapeProperties] "Grid<n>" = caption, width in inches.
struct GridColumnSetting {
  std::string caption;
  double inches = 0.0;
};

class FormItemPropGrid {
public:
  // Column codes of the fixed columns; a positive code is a property, -k the flag at place k.
  static constexpr int kTypeColumn = 0x7FFF;
  static constexpr int kIdColumn = 0x8000;
  // Scale of the page: inches, 14400 units to the inch; rows a quarter inch high.
  static constexpr std::int32_t kUnitsPerInch = 14400;
  static constexpr std::int32_t kRowHeight = kUnitsPerInch / 4;
  static constexpr double kNarrowestInches = 0.5;
  static constexpr COLORREF kCellLine = 0xC0C0C0;
  static constexpr const char* kPageName = "Shape Settings";
  static constexpr const char* kNeverOffered = "Value is Required";

  struct Column {
    int code = 0;
    double inches = 0.0;
    std::int32_t left = 0;
    std::int32_t right = 0;
  };

  // The settings in order up to the first empty "Grid<n>"; a width that does not parse counts as 0.
  static std::vector<GridColumnSetting> ReadSettings();
  // The captions the column chooser offers: every setting's but "Value is Required" (any case).
  static std::vector<std::string> OfferedCaptions(const std::vector<GridColumnSetting>& settings);

  FormItemPropGrid();
  ~FormItemPropGrid();
  FormItemPropGrid(const FormItemPropGrid&) = delete;
  FormItemPropGrid& operator=(const FormItemPropGrid&) = delete;

  // Builds the page for the form: Type, ID and Name, then for each ticked caption in order and each
  // setting with exactly that caption a column of the property (caption without case) or else the
  // flag of that caption, at least half an inch wide; the header, a row per form item of the form's
  // "Form Entry" layer in layer order, and the frame. The grid casebook is left unmodified.
  void Exec_Build(kDrawing& form, const std::vector<std::string>& ticked,
                  const std::vector<GridColumnSetting>& settings);

  CCasebookDoc& Casebook() { return *m_casebook; }
  kDrawing* Qry_Page() const { return m_page; }
  const std::vector<Column>& Qry_Columns() const { return m_columns; }
  // The flags of the negative column codes, by place from 1.
  const std::vector<std::pair<int, DWORD>>& Qry_Flags() const { return m_flags; }
  // Every cell's key and output value.
  std::map<std::string, std::string> Qry_CellValues() const;

  // Writes the keyed values into the form's items: "P:" keys set a differing property (an empty
  // value removes it), "F:" keys set or clear a differing flag ("True", any case, sets); keys of other
  // kinds or of items the form does not hold are skipped. True when an item changed.
  static bool Exec_WriteBack(kDrawing& form, const std::map<std::string, std::string>& cells);

private:
  void Exec_AddColumn(int code, double inches);
  // The text style of the page's layer: the shapes' face at three quarters of the row height.
  void Exec_StyleLayer(kLayer& layer) const;
  void Exec_AddHeader(kLayer& layer);
  void Exec_AddRow(kLayer& layer, kShape& item, int row);

  std::unique_ptr<CCasebookDoc> m_casebook;
  kDrawing* m_page = nullptr;
  std::vector<Column> m_columns;
  std::vector<std::pair<int, DWORD>> m_flags;
};
