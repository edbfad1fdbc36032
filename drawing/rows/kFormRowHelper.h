#pragma once
// The record of one region of a form page's dynamic rows: a row ("DYNROWCONTENT") or one of the
// header and footer blocks drawn on the layer "Form Rows", with the line shapes ("Form Lines") and
// form items ("Form Entry") lying in it. The record holds identifiers only: every operation looks
// its shapes up in the drawing it is given and skips what it cannot find.

#include "afx/CObject.h"
#include "afx/WinTypes.h"
#include "geometry/SRect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ICasebookDocument;
class XmlCursor;
class kDrawing;
class kLayer;
class kShape;
struct XmlPathWriteState;
struct kParentResources;

class kFormRowHelper : public CObject {
  DECLARE_DYNAMIC(kFormRowHelper)

public:
  // Positions of the blocks; rows count from 0.
  static constexpr std::int32_t kPageHeader = -3;
  static constexpr std::int32_t kInitialHeader = -2;
  static constexpr std::int32_t kRowHeader = -1;
  static constexpr std::int32_t kRowFooter = 32767;
  static constexpr std::int32_t kPageFooter = 32768;
  // The dynamic-row mark in a shape's run-time word: its formulas resolve with its row number.
  static constexpr DWORD kDynamicRowMark = 0x400;
  // The layers of a form page that hold the rows.
  static constexpr const char* kLinesLayer = "Form Lines";
  static constexpr const char* kEntryLayer = "Form Entry";
  static constexpr const char* kRowsLayer = "Form Rows";
  // The properties the rows read and write.
  static constexpr WORD kPropName = 17;
  static constexpr WORD kPropGroup = 52;
  static constexpr WORD kPropGuid = 60;
  static constexpr WORD kPropLinkEvidGuid = 61;
  static constexpr WORD kPropLinkItem = 84;
  static constexpr WORD kPropLinkIntermed = 93;
  static constexpr WORD kPropXmlPath = 1101;
  static constexpr WORD kPropFormula = 1103;
  static constexpr WORD kPropRow = 1108;
  static constexpr WORD kPropRowCount = 1109;
  static constexpr WORD kPropMaxRows = 1110;
  static constexpr WORD kPropBtnAction = 1301;
  static constexpr WORD kPropEditTableXref = 1801;
  static constexpr WORD kPropRememberGroup = 1113;
  static constexpr WORD kPropRegionMaxRows = 11005;
  // The action of the button that adds a row.
  static constexpr int kRowButtonAction = 6;

  kFormRowHelper(std::int32_t position, DWORD regionId, const SRect& region);

  // Removes and deletes every line shape, form item and the region shape; the lists empty and the
  // region id 0.
  void Exec_RemoveShapes(kDrawing& drawing);
  // Moves every shape and the rectangle; the rectangle then follows the region shape's figure.
  void Exec_Offset(kDrawing& drawing, const SPoint& offset);
  void Exec_MoveTop(kDrawing& drawing, std::int32_t top);
  // The region shape, then each form item in list order, to the front of its layer.
  void Exec_BringToFront(kDrawing& drawing);
  // Marks every shape as a dynamic-row shape and writes the row number into the form items: 1108
  // (row), 1109 (count), 1110 (maximum), the last bracket index of the names, links, XML paths
  // ("+row"), check-box groups, combo edit tables and button targets.
  void Exec_Number(kDrawing& drawing, int row, int count);
  void Exec_ApplyEnableRules(kDrawing& drawing, kParentResources& resources);
  // Gives the row's evidence links, in list order, the identifiers from `start` on; how many it used.
  int Exec_FillEvidenceLinks(kDrawing& drawing, const std::vector<std::string>& evidence, int start);
  // Appends clones of the line shapes and form items, moved so that the row's top lies at `top`.
  void Qry_ClonedShapes(kDrawing& drawing, std::int32_t top, std::vector<std::unique_ptr<kShape>>& lines,
                        std::vector<std::unique_ptr<kShape>>& entries);
  // No item holds data the user entered: computed and linked items do not count, an evidence link
  // counts when it is linked, any other item when its value is not blank.
  bool Qry_IsEmpty(kDrawing& drawing);
  // The first form item that is a button of action 6, else 0.
  DWORD Qry_RowButton(kDrawing& drawing);
  // The first form item found that is not a button, else 0.
  DWORD Qry_FirstField(kDrawing& drawing);
  kShape* Qry_RegionShape(kDrawing& drawing);
  std::string Qry_RowGuid(kDrawing& drawing);
  // Property 11005 of the region shape; 0 without one.
  int Qry_MaxRows(kDrawing& drawing);

  // --- Casebook XML of the row's items (kFormRowValuesXml.cpp) ---
  // Writes the row's form items as row `rowNumber`: with no group name (casebook XML) every item but
  // those of flag set 1 bit 28, which only a group writes, and with the row's identity a temporary
  // "_TEMP_" text item at the identity path ("RowGuid" beside the first item path); with a group
  // name the items of that RememberGroup (1113, without regard to case). An item's path index is
  // rewritten to the row number for the write and set back afterwards.
  void Exec_XmlWrite(XmlCursor& xml, const std::string& group, ICasebookDocument* document, kDrawing& drawing,
                     const std::string& root, int rowNumber, XmlPathWriteState& state);
  // The row's form items of the group (every one for an empty group) read their values at their
  // current paths; nothing when the resources' drawing is no drawing.
  void Exec_XmlRead(XmlCursor& xml, const std::string& group, kParentResources& resources, const std::string& root);

  std::int32_t Qry_Position() const { return m_position; }
  void SetPosition(std::int32_t position) { m_position = position; }
  DWORD Qry_RegionId() const { return m_regionId; }
  const SRect& Qry_Rect() const { return m_region; }
  const std::vector<DWORD>& Qry_LineIds() const { return m_lineIds; }
  const std::vector<DWORD>& Qry_EntryIds() const { return m_entryIds; }
  void AddLineId(DWORD id) { m_lineIds.push_back(id); }
  void AddEntryId(DWORD id) { m_entryIds.push_back(id); }

private:
  // The shapes of the list found on the named layer, in list order.
  static std::vector<kShape*> Found(kDrawing& drawing, const char* layerName, const std::vector<DWORD>& ids);

  DWORD m_regionId;
  SRect m_region;
  std::int32_t m_position;
  std::vector<DWORD> m_lineIds;
  std::vector<DWORD> m_entryIds;
};

// The rectangle of a region shape: its figure's bounding rectangle when it is a closed-figure
// wrapper with a figure; false otherwise.
bool RegionRect(const kShape& shape, SRect& rect);
// Rewrites the text inside the last bracket pair of the property; a text without a pair stays.
void ReplaceBracketIndex(kShape& item, WORD number, const std::string& index);
