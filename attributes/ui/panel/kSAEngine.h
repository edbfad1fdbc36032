#pragma once
// The attribute panel of the selected shapes: a borderless child panel of the properties side bar,
// one row or a few rows of small controls built once from the property-bar definitions for the
// selection's class. The panel lives for one selection and one bar size; the bar destroys its window
// and builds a new panel when either changes, and the panel goes with its window.
//
// Every change the panel makes reaches the drawing as one attribute change of all selected shapes
// (ApplyAttribute), which the drawing records as one undo step.

#include "afx/WinTypes.h"
#include "attributes/panelvalues/PanelSelection.h"
#include "attributes/panelvalues/PanelTexts.h"
#include "attributes/propbar/cDef.h"
#include "attributes/ui/panel/PanelLayout.h"
#include "attributes/ui/panel/PanelMetrics.h"
#include "core/ui/AttributePanels.h"
#include "ui/controls/ColourPickerOwner.h"
#include "wx/WindowMessageTarget.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class kDgmScale;
class kDrawWndContext;
class kDrawing;
class kMultShapePath;
class kShape;
class PropBarDefinitions;
class ICasebookDocument;
class wxFont;
class wxMenu;
class wxTextCtrl;

// What the panel takes from the program's settings; the globals' at start-up, tests give their own.
struct PanelEnvironment {
  std::string definitions;  // the property-bar definitions text; empty when there are none
  bool metric = false;      // [WorldSettings] UnitType is 1
  int unitType = 0;
  bool layoutRTL = false;  // [Language] LayoutRTL
};
// The environment the program's globals give; empty definitions without globals.
PanelEnvironment PanelEnvironmentFromGlobals();

// The attribute edits that take a length or a point size, each an edit with two spin buttons.
enum class LengthEditKind { kLineWidth, kElementLength, kHalfElementLength, kElementDepth, kEndMarkWidth, kTextHeight };
struct LengthEditRow {
  LengthEditKind kind;
  const char* kindName;  // the definitions' kind
  int editId;
  int upId;  // the spin buttons' commands
  int downId;
  bool tenthsOnThinScenes;  // steps by tenths in person and vehicle drawings
};
const std::array<LengthEditRow, 6>& LengthEditRows();

class kSAEngine : public wxPanel, public IPickerColourSource, public IColourPickerOwner, public IAttributePanel {
public:
  // The panel's control identifiers that the panel itself gives.
  static constexpr int kCaptionId = 4054;
  // The hide-mask bit that hides every dimension group.
  static constexpr unsigned kHideDimensions = 0x800000;

  // Resolves the paths into shapes of the drawing, reads the definitions and builds the panel as a
  // child of `parent`. `font` is the side bar's font (may be invalid); `metrics` measures the rows,
  // the panel's own window and font when null. Check IsBuilt for whether the definitions gave controls.
  kSAEngine(kDrawing& drawing, kMultShapePath& paths, kDrawWndContext* context, wxWindow* parent, const wxFont& font,
            PanelEnvironment environment, std::unique_ptr<PanelMetrics> metrics = nullptr);
  ~kSAEngine() override;

  // --- IAttributePanel: the side bar's idle update (1725) and attributes changed (1726) ---
  wxWindow* Qry_Window() override { return this; }
  TargetId Qry_MessageTargetId() const override { return m_target.Id(); }

  // The shared steps of every control builder: nothing for a hidden item; otherwise the item takes
  // the identifier, is placed and moves the cursor, gets its label, and the control `create` makes in
  // the control rectangle is registered (tooltip, identifier, text limit, reading order). `labelId`
  // is the label's identifier (−1: none, and it is not registered). Returns the control; null when
  // hidden or when `create` made nothing, which leaves a gap.
  template <typename Create>
  wxWindow* BuildItem(cDef& item, int ctlId, Create create, int labelId = -1)
  {
    ItemPlacement placement;
    if (!BeginItem(item, ctlId, labelId, placement))
      return nullptr;
    wxWindow* control = create(ToWx(placement.control));
    return RegisterControl(item, control);
  }
  // The static label of a "text_static" kind: left-aligned when its `flag` is 1, else right-aligned.
  wxWindow* BuildStaticText(cDef& item, int ctlId, bool rightAligned);

  // The control the kind's builder made, its one member control; null when the kind built none. Rules
  // act on this control only: several kinds share one identifier.
  wxWindow* Qry_KindControl(const std::string& kind) const;
  void SetKindControl(const std::string& kind, wxWindow* control);
  // The measurement key of each dimension edit, by the edit's identifier.
  const std::map<int, std::string>& Qry_DimKeys() const { return m_dimKeys; }
  void SetDimKey(int editId, const std::string& key) { m_dimKeys[editId] = key; }
  // The caption the structure element's length static shows before the length.
  const std::string& Qry_ElementCaption() const { return m_elementCaption; }
  void SetElementCaption(const std::string& caption) { m_elementCaption = caption; }
  // Appends an identifier the refresh walks (a spinner made beside its control).
  void AddControlId(int id) { m_ctlIds.push_back(id); }
  // The side rectangle of the item placed last (a spinner's or a button's room).
  wxRect Qry_LastSide() const { return ToWx(m_lastSide); }
  // The selection as the common-value queries read it.
  PanelSelection Qry_Selection() const;
  // The selected shape's measurements text (true) with exactly one shape; empty and false otherwise.
  bool Qry_SelectionMeasurements(std::string& measurements) const;
  // The document of the drawing window's context; null without one.
  ICasebookDocument* Qry_Document() const;
  // The first selected shape's colour of a picker's attribute, `unset` when the shapes give none.
  COLORREF Qry_FirstColour(int pickerIndex, COLORREF unset) const;

  // The colour a picker of the panel shows: the selection's common colour of that picker's attribute;
  // white for an index without one.
  COLORREF Qry_PickerColor(int pickerIndex) const override;
  // Message 1726: rewrites the controls whose value changed and enables them by the selection;
  // nothing when the panel has no definitions or its window has no drawing context.
  void Ntfy_AttributesChanged(WPARAM wParam, LPARAM lParam);
  // Message 1725: keeps the description line and the dimension edits current, and asks the parent for
  // a new panel (posted 1736) when the selection's figure kind or the unit setting changed.
  void Ntfy_Idle(WPARAM wParam, LPARAM lParam);
  // With exactly one selected shape its figure kind; empty otherwise.
  std::string Qry_SelectionFigureKind() const;
  // The measurements text the dimension edits show; emptied, the next idle pass rewrites them all.
  const std::string& Qry_Measurements() const { return m_measurements; }
  void ClearMeasurements() { m_measurements.clear(); }
  // The direction icon the refresh gave a flip button; 0 before it gave one.
  int Qry_DirectionIcon(const std::string& kind) const;
  // True only while a refresh writes the controls: their change notifications are the refresh's own.
  bool IsRefreshing() const { return m_refreshing; }

  // The change of one control to all selected shapes, as one undoable action of the drawing; the
  // integers are 0 unless the keyword takes them.
  void ApplyAttribute(const std::string& keyword, const std::string& value1 = "", const std::string& value2 = "",
                      const std::string& value3 = "", int integer1 = 0, int integer2 = 0);
  // The change of one shape: to the path given, one undoable action.
  void ApplyToPath(const std::vector<DWORD>& path, const std::string& keyword, const std::string& value2, int integer1,
                   const std::string& value3 = "", int integer2 = 0);
  // The attribute edits: parse or step (mode 1 to 6) the edit's text and send the change to all
  // selected shapes; true when the text was usable. Step 0 takes an empty text without a change.
  bool Exec_ApplyLineWidth(int step);
  bool Exec_ApplyElementLength(int step);
  bool Exec_ApplyHalfElementLength(int step);
  bool Exec_ApplyElementDepth(int step);
  bool Exec_ApplyEndMarkWidth(int step);
  bool Exec_ApplyTextHeight(int step);
  // A dimension edit's text for the measurement key (step 0, 1 up or 2 down): "SETDIMENSION", or
  // "SETREGIONWIDTH" for a single street lane's width; true when the text was usable.
  bool Exec_ApplyDimension(wxTextCtrl* edit, const std::string& key, int step);
  // Message 1738: a dimension edit (by identifier) lost the focus.
  void OnDimKillFocus(WPARAM editId, LPARAM lParam);
  // Message 1737: a dimension edit's spinner stepped (1 up, 2 down).
  void OnDimSpin(WPARAM step, LPARAM editId);
  // A spin button's command of an attribute edit; false for any other command.
  bool OnLengthSpin(int command);

  // An editor command given to the drawing, as the editor's menus give it.
  void ExecCommand(UINT command);

  // Message 1735: the user confirmed a colour in the picker of that index; the selected shapes take it.
  void Ntfy_ColourPicked(WPARAM pickerIndex, LPARAM lParam) override;
  // The text of a text control to the single selected shape, when it differs from the shape's.
  void Exec_ApplyText(int controlId);
  // The divider menu's commands 33010 to 33013; false for any other command.
  bool OnDividerCommand(int command);
  // The button beside the element length static, which opens the width dialog.
  void SetElementButton(wxWindow* button) { m_elementButton = button; }
  wxWindow* Qry_ElementButton() const { return m_elementButton; }

  // The focus to the first tab-stop edit of the panel, the caret after its last character.
  void FocusFirstEdit();
  // Enter gives the focus back to the drawing window; Escape does nothing.
  void OnEnter();

  const std::vector<std::string>& Qry_Keys() const { return m_keys; }
  const std::vector<kShape*>& Qry_Shapes() const { return m_shapes; }
  unsigned Qry_HideMask() const { return m_hideMask; }
  PanelUnits Qry_Units() const { return m_units; }
  bool IsDefinitionsOk() const { return m_xmlOk; }
  bool IsBuilt() const { return m_built; }
  const std::vector<int>& Qry_ControlIds() const { return m_ctlIds; }
  const std::string& Qry_Actions() const { return m_actions; }
  const std::string& Qry_FigureKind() const { return m_figureKind; }
  kDrawing& Qry_Drawing() const { return m_drawing; }
  kDrawWndContext* Qry_Context() const { return m_ctx; }
  const PanelMetrics& Qry_Metrics() const { return *m_metrics; }
  // The layout cursor: x in pixels and the row's top.
  int Qry_CursorX() const { return m_x; }
  int Qry_RowY() const { return m_rowY; }

protected:
  // Shows the menu at the point (panel pixels) with its commands going to `owner`.
  virtual void PopUpMenu(wxMenu& menu, const wxPoint& at, wxWindow& owner);

private:
  static wxRect ToWx(const RECT& rect);
  // Each operated control's handler, bound to the control itself.
  void BindCommands();
  void BindClick(const std::string& kind, std::function<void(wxWindow&)> handler);
  void BindEditorCommand(const std::string& kind, UINT command);
  void OnPatternChosen(bool line);
  void OnContentChosen();
  void OnDividerButton();
  void OnElementLength();
  void OnCustomList();
  void OnMoreButton();
  void OnStationLine(UINT command, bool activate);
  // The selected shape alone with its one path; null otherwise.
  kShape* Qry_SoleShape() const;
  bool BeginItem(cDef& item, int ctlId, int labelId, ItemPlacement& placement);
  wxWindow* RegisterControl(const cDef& item, wxWindow* control);
  void PlaceInParent();
  bool Build(const std::string& key, const std::string& figureKind, std::string& builtKind);
  void BuildControls(std::vector<cDef>& items);
  void AppendCaption(std::vector<cDef>& items);
  void OnCharHook(wxKeyEvent& event);
  void BindLengthEdits();
  bool Exec_ApplyLength(const LengthEditRow& row, int step);
  // The selection's value of the edit as the edit shows it; empty when the shapes disagree, unless
  // `firstOnly` asks for the first shape's.
  std::string Qry_LengthValueText(LengthEditKind kind, bool firstOnly) const;
  // The text could not be read: the message, then the focus back into the edit, all of it selected.
  void RefuseText(wxTextCtrl& edit, UINT message);
  void FocusDrawingWindow();
  void RefreshControls(const PanelSelection& selection, const PanelEnabling& enabling, bool one);
  // The kind's control when it carries the identifier; kinds that share a control act by identifier.
  wxWindow* MemberUnder(const std::string& kind, int id) const;
  // Gives the button the icon unless it shows that one already.
  void ShowDirectionIcon(const std::string& kind, int icon);

  kDrawing& m_drawing;
  const kDgmScale& m_scale;
  kDrawWndContext* m_ctx;
  kMultShapePath& m_paths;
  std::vector<std::string> m_keys;
  std::vector<kShape*> m_shapes;
  unsigned m_hideMask = 0;
  std::unique_ptr<PropBarDefinitions> m_xml;
  bool m_xmlOk = false;
  bool m_built = false;
  int m_x = 0;
  int m_row = 0;
  int m_rowY = 0;
  std::vector<int> m_ctlIds;
  PanelEnvironment m_environment;
  PanelUnits m_units;
  std::string m_actions;
  std::string m_figureKind;
  std::unique_ptr<PanelMetrics> m_metrics;
  std::map<std::string, wxWindow*> m_kindControls;
  std::map<int, std::string> m_dimKeys;
  std::string m_elementCaption;
  RECT m_lastSide{};
  bool m_refreshing = false;
  std::string m_measurements;
  std::map<std::string, int> m_directionIcons;
  wxWindow* m_elementButton = nullptr;
  int m_sceneType = 0;
  bool m_refusing = false;
  WindowMessageTarget m_target{*this};
};
