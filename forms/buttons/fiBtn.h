#pragma once
// The command button of a form page. It has no value of its own: BtnAction (1301) says what a press
// does in the form entry window, and the Btn* properties name the items and texts the action uses.
// The button decides which entry control the window gets for it (with the row a row action works
// on), which of its properties are item references qualified for a row instance, what the zeruriz
// check reports about its row tag, and how a stored date-time (1306) is spread over its destination
// items with their formats and offsets.
//
// A destination name may end in an offset suffix: "(gmt)" (any case), or "(h:m)" where a leading
// "-" makes both parts negative. The suffix is not part of the name.

#include "forms/items/formItem.h"

#include <string>
#include <vector>

class IFormEntryWindow;

class fiBtn : public formItem {
  DECLARE_SERIAL(fiBtn)

public:
  // The member schema of the archive record.
  static constexpr BYTE kBtnSchema = 1;
  // Properties.
  static constexpr WORD kPropAction = 1301;
  static constexpr WORD kPropImage = 1302;
  static constexpr WORD kPropToolTip = 1303;
  static constexpr WORD kPropDateTime = 1306;
  static constexpr WORD kPropDestDateFull = 1307;
  static constexpr WORD kPropDestDateM = 1308;
  static constexpr WORD kPropDestDateD = 1309;
  static constexpr WORD kPropDestDateY = 1310;
  static constexpr WORD kPropDestDateOth1 = 1311;
  static constexpr WORD kPropDestDateOth2 = 1312;
  static constexpr WORD kPropDestDateOth3 = 1313;
  static constexpr WORD kPropDateTimeDefault = 1314;
  static constexpr WORD kPropDestGpsLat = 1315;
  static constexpr WORD kPropDestGpsLong = 1316;
  static constexpr WORD kPropDestGpsAlt = 1317;
  static constexpr WORD kPropDestGpsMgrs = 1318;
  static constexpr WORD kPropInsertForm = 1322;
  static constexpr WORD kPropShellExecute = 1323;
  static constexpr WORD kPropDestTime = 1324;
  static constexpr WORD kPropImageTag = 1325;
  static constexpr WORD kPropInsertFrom = 1326;
  static constexpr WORD kPropInsertTo = 1327;
  static constexpr WORD kPropInsertAt = 1328;
  static constexpr WORD kPropRowTag = 1329;
  // The row properties the entry control reads.
  static constexpr WORD kPropRowOccursMax = 1902;
  // Menu and type name.
  static constexpr UINT kContextMenu = 2592;
  static constexpr UINT kTypeName = 5106;
  // The script event of a click.
  static constexpr int kClickEvent = 5;
  // The actions.
  enum Action : int {
    kPickDate = 1,
    kGpsTargets = 2,
    kInsertForms = 3,
    kRememberEntries = 4,
    kForgetEntries = 5,
    kShowRowMenu = 6,
    kRunCommandLine = 7,
    kRememberRows = 8,
    kLoadRows = 9,
    kSetTime = 10,
    kDateTimeDialog = 11,
    kCustomImage = 12,
    kInsertText = 13,
    kRowCommand = 14,
    kAddRow = 15,
    kDeleteRow = 16,
    kCloneRow = 17,
    kExportRow = 18,
    kImportRow = 19,
    kClickOnly = 20,
  };
  // The date destinations in the order they are filled, and the time destination after them.
  static constexpr WORD kDateDestinations[] = {kPropDestDateFull, kPropDestDateM,    kPropDestDateD,   kPropDestDateY,
                                               kPropDestDateOth1, kPropDestDateOth2, kPropDestDateOth3};
  // The text of the log record for a 1306 that is no date-time.
  static constexpr const char* kInvalidDateText = "fiBtn::Exec_SetDateTimeFormats-Invalid date format: ";
  // The issue of a row tag that names rows of different keys.
  static constexpr const char* kAmbiguousTagText =
      "Multiple rows have this tag name. Button cannot identify a unique row target";

  fiBtn();
  fiBtn(const cfRect& rect, const std::string& name);
  fiBtn(const fiBtn& other);
  fiBtn& operator=(const fiBtn&) = delete;
  ~fiBtn() override;

  // Schema 1, then the form item record.
  void Serialize(CArchive& ar) override;

  // --- kShape ---
  // "CREATING_CASEBOOK_FROM_XML": a date button (actions 1, 10, 11) with a stored date-time spreads
  // it, and every button runs its click script, before the form item's handling.
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override;
  // As a plain form item in the form editor; nothing elsewhere, where the entry window shows the
  // button control.
  void Draw(SDC& dc) override;
  // The form item's master copies, then the destinations and references at number + 34464.
  void Exec_SnapshotProperty() override;
  UINT Qry_ContextMenuId() const override;
  UINT Qry_TypeNameId() const override;
  std::unique_ptr<kShape> Clone() const override;
  // 1121, 17, 18, 21, 508, 1301, the action's own properties, 1302, 1303, 1104, 1103; flags
  // ReadOnly and IgnoreItem, with HideInFrmEditor ahead of them for action 2.
  void Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                     std::vector<ShapeFlagRow>& flags) const override;

  // --- formItem ---
  // Label, BtnToolTip, PromptText.
  std::vector<UINT> Qry_PropertyPages() const override;
  // A button writes no value at its XmlPath.
  void Exec_SetXmlPath(XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing, const std::string& root,
                       XmlPathWriteState& state) override;
  bool Qry_XmlOutputEnabled() const override { return false; }
  // Buttons of actions 1, 10 and 11 write their 1306 as "valueLastSelected" and read it back.
  void CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  void CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources) override;
  // None with HideInFrmEditor; else the button with its target row (see fiBtnEntry.cpp), or none
  // when a row action finds no row to work on.
  std::unique_ptr<IFormEntryControl> Qry_CreateEntryItem(kLayer& layer) override;
  // Then the row tag check: rows named like BtnRowTag with different keys are one "Error" issue.
  void Exec_ValidateProperties(kBroadcastResources& resources) override;
  // Then the action's reference properties qualified for the row.
  void Exec_QualifyForRow(const kShape& row, const std::string& indexText) override;

  // --- The button's own ---
  int Qry_Action() const { return Qry_PropertyInt(kPropAction); }
  // The row id the entry control of the action targets (0: none); false when the action needs a
  // row and finds none, so the button gets no control.
  bool Qry_TargetRow(const kLayer& layer, int& rowId) const;
  // The reference properties qualified for a row instance, by action.
  static std::vector<WORD> Qry_ReferenceProperties(int action);
  // Spreads 1306 over the destination items of the form (the resources' drawing): 1306 rewritten
  // from ISO basic form into "2019-May-03 14:30:00", then each destination found gets the value
  // plus its offset in its Format or the action's default, its TextCase applied.
  virtual void Exec_SetDateTimeFormats(kParentResources& resources);
  // With a non-empty formula and an entry window: the formula's value applied to its
  // targets, then every entry button of the window re-checks whether it is enabled (1806).
  virtual void Exec_RecalcEnable(IFormEntryWindow* window, kParentResources& resources);
};
