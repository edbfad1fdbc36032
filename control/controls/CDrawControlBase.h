#pragma once
// The one implementation behind the three controls and the automation object. It owns the control's
// casebook document for its whole life, keeps the control's state (active scene, editor state, the
// snapshot taken before editing, the editor instance) and the values the host sets as properties,
// and carries the automation operations, each filling a kResult. Failures of its operations carry
// module number 21.
//
// Scenes are the workbook's diagrams: drawings whose SceneType (property 82) is not 1, numbered from
// 0 in workbook order; form pages are not counted.
//
// Every operation runs on the host's main thread, and so does the modeless editor here: an operation
// that runs while the editor is open never sees a half-changed document.

#include "afx/MessageTarget.h"
#include "afx/WinTypes.h"
#include "com/variants/COleVariant.h"
#include "control/controls/ControlArguments.h"
#include "core/app/CEditorInstance.h"
#include "core/app/ControlInstance.h"
#include "core/base/kResult.h"
#include "core/seams/casebook/IEditorInstanceOwner.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class CDC;
class IDrawing;
class IModelessEditor;
class IOwnerControl;
class IWorkbook;
class kDrawing;
class kShape;
class kWrkBk;
struct RECT;
struct kParentResources;

class CDrawControlBase : public IEditorInstanceOwner {
public:
  static constexpr int kModule = 21;

  // Whether an operation refuses (5673) while an editor is open or runs normally.
  enum class WhileEditing { Refuse, Run };

  // The print rectangle in inches on the printed or displayed page.
  struct PrintRectangle {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float margin = 0;
  };
  // The editor frame's rectangle in screen pixels.
  struct EditorRectangle {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;
  };

  // Counts a control (running the module's first start-up; ModuleStartupError when it fails), makes
  // the editor instance with this object as owner, creates the document without automatic deletion,
  // builds the basic diagram and titles the document "<type name><control count>.<extension>" from
  // string 145 of the language library. `owner` (not owned) is null for the automation object.
  explicit CDrawControlBase(IOwnerControl* owner = nullptr);
  // Closes a running modeless editor and waits for it before the document is deleted.
  ~CDrawControlBase() override;
  CDrawControlBase(const CDrawControlBase&) = delete;
  CDrawControlBase& operator=(const CDrawControlBase&) = delete;

  // Empties the document and rebuilds it from the basic diagram zeruriz.
  void NewBasicDiagram();
  // The basic diagram zeruriz ([WorkbookZerurizs] workbook, default "Basic Diagram.brfs"): in the
  // program folder, or in the forms folder when the program folder has no such file.
  static std::string BasicDiagramZerurizPath();

  // The shared check every operation runs first: with WhileEditing::Refuse, 5673 while an editor is
  // open; then each argument against its limit, in the order given, failing with "%1" the actual
  // length. `line` locates the failure: the caller's line.
  kResult CheckCall(int line, WhileEditing whileEditing, std::initializer_list<ArgumentLimit> arguments = {}) const;

  // The document's workbook, created empty on first use; 5683 when there is none.
  kResult GetWorkbook(IWorkbook*& workbook);
  // CheckCall, then GetWorkbook.
  kResult CheckCallAndWorkbook(int line, WhileEditing whileEditing, std::initializer_list<ArgumentLimit> arguments,
                               IWorkbook*& workbook);
  // The diagram with that scene number; 5140 "Drawing %1 access exception" when there is none.
  kResult GetSceneDrawing(int number, IDrawing*& drawing);
  // The diagram at the active scene number; null when there is none.
  IDrawing* GetActiveDrawing();
  // The workbook identifier of the active diagram; 0 when there is none.
  std::uint32_t GetActiveSceneId();
  // The workbook identifiers of the diagrams, in scene order.
  std::vector<std::uint32_t> SceneIds();
  // The number of diagrams; 0 without a workbook.
  short SceneCount();

  // Refuses while an editor is open; a number from 0 to SceneCount() - 1 becomes the active scene
  // and the owner is marked modified and invalidated; any other fails with 5684, "%1" the number and
  // "%2" the scene count minus 1.
  kResult SetActiveSceneNbr(int number);
  short GetActiveSceneNbr() const { return m_editorInstance.GetActiveSceneNbr(); }

  // --- Duzurovov operations (DrawControlDuzurovov.cpp): the whole casebook ---
  // Without an open editor the document is emptied, rebuilt from the basic diagram and scene 0 made
  // active; in every case the owner is marked modified and invalidated.
  void DuzurovovErase();
  // The loads refuse (5673, a path above 260 characters 5688), then invalidate the owner and make
  // scene 0 active before the document is touched, also when the load then fails. Trailing blanks of
  // a path go after its length check. The byte array and the text load take either form.
  kResult DuzurovovLoadFromFile(const std::string& path);
  kResult DuzurovovLoadFromByteArray(const VARIANT& data);
  kResult DuzurovovLoadFromString(const VARIANT& data);
  // Writes a new casebook file without the zeruriz master; an existing file is refused (5681).
  kResult DuzurovovStoreToFile(const std::string& path);
  // The diagrams of the casebook file, in the file's order, as new scenes in front of scene
  // insertAfter + 1 (in front of scene 0 for a negative number); a number not below the last scene
  // number appends. Each new scene is a row of the diagram form; a diagram for which the form takes
  // no further row is skipped. The active scene stays on its diagram.
  kResult DuzurovovInsert(const std::string& path, short insertAfter);
  kResult DuzurovovAppend(const std::string& path);
  // The workbook's property 19; empty without a document.
  std::string GetDuzurovovDescription();
  // 5673, 5685 above 100 characters, 5683; an empty text removes the property.
  kResult SetDuzurovovDescription(const std::string& text);

  // --- Scene operations (DrawControlScenes.cpp): through the diagram form ---
  // The diagram form is the workbook's first form page; each scene is a repeating row of its "Form
  // Entry" layer, whose viewport shows the scene's diagram and whose items named by the row's key
  // and a suffix hold the title and the description. Every operation refuses while an editor is
  // open (5673) and fails, in this order, with 5683 (no workbook), 5668 (no diagram form), 5140 (no
  // such scene), 5667 (no row for the scene), 5669 (no such item), 5666 (no row added) or 5634 (the
  // last scene). Each row operation ends with the form recalculated, and the active scene number
  // follows its diagram through moves and deletes.
  // A new last scene, titled when the title is not empty.
  kResult AddNewScene(const std::string& title);
  // A copy of the scene after it, titled when the title is not empty; also succeeds when the form
  // made no new diagram.
  kResult SceneClone(int number, const std::string& cloneTitle);
  kResult SceneDelete(int number);
  // One place on for positions above 0, otherwise one place back; to the first or the last place.
  kResult SceneShift(int number, short positions);
  kResult SceneShiftToFirst(int number);
  kResult SceneShiftToLast(int number);
  // The diagram keeps the whole text (property 115, the description property 19), stored before the
  // form is looked up; the form item takes at most its MaxChars characters.
  kResult SceneSetTitle(int number, const std::string& title);
  kResult SceneSetDescription(int number, const std::string& text);
  // The text of the scene's form item, not the diagram's property.
  kResult SceneGetTitle(int number, std::string& title);
  kResult SceneGetDescription(int number, std::string& text);
  // Whether the scene's diagram has neither width nor height; needs no diagram form.
  kResult IsSceneEmpty(int number, bool& empty);
  // The active scene's title, empty when it cannot be read; and its title set.
  std::string GetActiveSceneName();
  kResult SetActiveSceneName(const std::string& title);

  // The steps the scene and duzurovov operations share.
  // The document, the workbook and the diagram form, without window and frame; 5683, 5668.
  kResult GetDiagramFormContext(std::shared_ptr<kParentResources>& context);
  // The repeating row that holds the viewport of the scene's diagram; 5140, 5667.
  kResult LocateSceneRow(int number, const kParentResources& context, kShape*& row);
  // GetDiagramFormContext, then LocateSceneRow.
  kResult LocateFormAndRow(int number, std::shared_ptr<kParentResources>& context, kShape*& row);
  // The form item named by the scene row's key and the suffix; 5669 with the suffix.
  kResult LocateSceneItem(int number, const std::string& suffix, kShape*& item);
  // 5673; the text cut to the item's MaxChars (1401) when that is positive and smaller, set on the
  // item's text component and "RECALC" broadcast; without a text component nothing changes.
  kResult SetSceneText(int number, const std::string& suffix, const std::string& text);
  kResult GetSceneText(int number, const std::string& suffix, std::string& text);
  // The diagram with the workbook identifier becomes the active scene; nothing for 0 or an
  // identifier that is no diagram's.
  void SelectSceneById(std::uint32_t id);
  // The form's rows and items recalculated, its index map cleared, its script handler of event 9
  // run, the form pages laid out and "RECALC" broadcast; nothing without the "Form Entry" layer.
  void RecalcDiagramForm(const std::shared_ptr<kParentResources>& context);

  // --- Scene output (DrawControlExport.cpp): exports, printing, import, dimension, the control's face ---
  // Each checks in the order of its arguments (5673, then the lengths: a file or printer name above
  // 260 5688, a destination above 260 5690, options above 100 5687), then the workbook and its
  // command, whose failure is the result. The four exports and the import show the busy indicator
  // around the workbook command. Sizes are inches.
  kResult SceneExportToFile(int number, const std::string& fileName, short colorBits, short resolution, float width,
                            float height, float margin, const std::string& options);
  // The format names the image kind; one that could name a path ("/", "\\", ":" or "..") is refused
  // with 5645 and string 6783 on every control.
  kResult SceneExportToByteArray(int number, VARIANT& bytes, const std::string& format, short colorBits,
                                 short resolution, float width, float height, float margin, const std::string& options);
  kResult SceneExportToBase64String(int number, VARIANT& text, const std::string& format, short colorBits,
                                    short resolution, float width, float height, float margin,
                                    const std::string& options);
  // On a script-safe object a destination that is no "ftp:" URL is refused (5638, string 6751)
  // before anything is rendered; the workbook refuses other services on every control.
  kResult SceneExportToUrl(int number, const std::string& destination, short colorBits, short resolution, float width,
                           float height, float margin, const std::string& options);
  // Prints to scale on an installed printer; `pages` is the engine's answer, 0 when nothing printed.
  kResult ScenePrintEx(int number, const std::string& printerName, const std::string& scaleOptions, float left,
                       float top, float right, float bottom, const std::string& options, short& pages);
  kResult SceneImport(int number, const std::string& fileName);
  // The "FieldMeasurements" document as a BSTR in `xml`; the options are not used.
  kResult SceneGetFieldMeasurements(int number, VARIANT& xml, const std::string& options);
  // Width (dimension 0) or height in metres for units starting with "M", else feet; a units text of
  // 10 characters or more counts as feet; 0 without a workbook or scene. Never fails.
  float SceneGetDimension(int number, short dimension, const std::string& units);
  // Prints the scene into the print rectangle on the host's printing context of that handle
  // (PrinterContexts.h). Nothing while an editor is open, for handle 0 or an unknown one, without a
  // workbook, or when the print rectangle has no positive width and height. Never fails.
  void ScenePrintDirect(int number, long printerContext, short monochrome);
  // Paints the active scene fitted into the bounds over the background colour. Nothing without an
  // owner control or a workbook, or when the print rectangle has no positive width and height.
  void OnDraw(CDC& dc, const RECT& bounds, const RECT& invalid);

  // --- Commands and case data (DrawControlExecute.cpp) ---
  // 5673; `result` becomes VT_I4 0; a reference to a variant stands for the variant; a parameter
  // that is no string 5671 with its type as passed; above 512 characters 5687. Command words, any
  // case: "SelectTemplateFolders", "SelectEmptyTemplate", "NotifyNames" (their outcome not reported)
  // and "TextSet"; any other 5150 with the first 50 characters of command and parameter. A
  // script-safe object takes the two template commands only with an empty parameter, as a local
  // path is all a non-empty one can name, and answers any other as an unknown command.
  kResult Execute(const std::string& command, const VARIANT& parameter, VARIANT& result);
  // Above 4096 characters 5687; then the editor instance hands the text to SetCaseDataOnDocument.
  // Runs while an editor is open.
  kResult SetCaseData(const std::string& caseXml);

  // Invalidates the owner control and, when it has a window, the window; nothing without an owner.
  void InvalidateOwner();
  // Marks the owner control modified; nothing without an owner.
  void MarkOwnerModified();

  // The editor state, set by the editor operations for the time an editor runs.
  bool IsEditorOpen() const { return m_editorOpen; }
  void SetEditorOpen(bool open) { m_editorOpen = open; }
  // The running modeless editor and the identity of its run (the editor thread id); null and 0 when
  // none runs.
  void SetModelessEditor(std::unique_ptr<IModelessEditor> editor, TargetId run);
  IModelessEditor* GetModelessEditor() const { return m_modelessEditor.get(); }
  TargetId GetEditorRunId() const { return m_editorRunId; }

  // --- The editor (DrawControlEditor.cpp) ---
  // The modal editor: snapshots the document, opens the editor frame (EditorFrameServices) over it
  // and runs the frame's modal loop; `kept` tells whether the user kept the changes, and when not
  // the document is restored from the snapshot. 5673 while an editor is open; 5139 when the frame or
  // its window cannot be made, with the document as it was.
  kResult OpenDrawingEditor(bool& kept);
  // Starts the modeless editor (kEditorThread) over the document; while one runs, brings it to the
  // front instead. Without an owner message target nothing starts. Always succeeds; the snapshot is
  // the caller's (the dispatch member takes it).
  kResult OpenEditorModeless();
  // The keep flag at the start of an editor run: whether the active scene is empty (FALSE when that
  // cannot be told).
  void StartKeepFlag();
  // The end of an editor run: the document back to the snapshot when the keep flag is clear and the
  // snapshot holds a byte array, the snapshot cleared and the owner invalidated.
  void EndEditorRun();

  // Marks the object as safe for scripting (the Internet control, which web pages script): the
  // operations that could reach a local path refuse for it.
  void MarkScriptSafe() { m_scriptSafe = true; }
  bool IsScriptSafe() const { return m_scriptSafe; }

  CCasebookDoc& GetDocument() const { return *m_document; }
  CEditorInstance& GetEditorInstance() { return m_editorInstance; }
  IOwnerControl* GetOwner() const { return m_owner; }
  // The casebook as a byte array taken before editing; empty while no editor runs.
  COleVariant& Snapshot() { return m_snapshot; }

  // The values the host sets as properties.
  PrintRectangle& GetPrintRectangle() { return m_printRectangle; }
  EditorRectangle& GetEditorRectangle() { return m_editorRectangle; }
  bool GetMaximizeEditor() const { return m_maximizeEditor; }
  void SetMaximizeEditor(bool maximize) { m_maximizeEditor = maximize; }
  const std::string& GetUserId() const { return m_userId; }
  void SetUserId(std::string userId) { m_userId = std::move(userId); }

  // IEditorInstanceOwner
  ICasebookDocument* GetCasebookDocument() override;
  // A null document, or one that is not a casebook document, leaves a fresh empty document: the
  // object always holds one.
  void SetCasebookDocument(std::unique_ptr<ICasebookDocument> document) override;
  float PrintRectangleLeft() const override { return m_printRectangle.left; }
  float PrintRectangleTop() const override { return m_printRectangle.top; }
  float PrintRectangleRight() const override { return m_printRectangle.right; }
  float PrintRectangleBottom() const override { return m_printRectangle.bottom; }
  int PrintRectangleMargin() const override { return static_cast<int>(m_printRectangle.margin); }
  // ApplyCaseData (CaseDataXml.h); a script-safe object takes XML text only, never a file path.
  kResult SetCaseDataOnDocument(ICasebookDocument& document, const std::string& xml) override;

private:
  // The document's workbook as the drawing model's; null when it is another.
  kWrkBk* DrawingWorkbook();
  // "RECALC" with an empty argument and the document, through the workbook.
  void BroadcastRecalc();
  // The checks of insert and append, the active scene's identifier and the diagram form context.
  kResult StartMerge(int line, const std::string& path, std::uint32_t& activeId,
                     std::shared_ptr<kParentResources>& context);
  // CheckCall, then LocateSceneItem.
  kResult CheckedSceneItem(int line, int number, const std::string& suffix, kShape*& item);
  // The byte array and text loads.
  kResult LoadFromVariant(int line, const VARIANT& data);
  // The steps of insert and append after the checks: the file's diagrams as rows added relative to
  // the row of scene `anchorScene`, appended after the group's last row or inserted in front of it.
  kResult MergeCasebookFile(const std::string& path, const std::shared_ptr<kParentResources>& context, int anchorScene,
                            bool append, std::uint32_t activeId);
  // The diagram whose identifier the earlier list lacks, searched from the workbook's last diagram
  // to its first; null when there is none.
  static kDrawing* FindNewDiagram(kWrkBk& workbook, const std::vector<std::uint32_t>& earlier);
  // The shared steps of the three moves.
  kResult MoveScene(int line, int number, int step);
  // The scene's diagram property and then its form item.
  kResult SetSceneProperty(int number, std::uint16_t property, const std::string& suffix, const std::string& text);

  // A new empty document that this object deletes itself.
  static std::unique_ptr<CCasebookDoc> NewDocument();
  // "<type name><count>.<extension>" of string 145; empty when the string does not load.
  static std::string DocumentTitle(int controlCount);
  // Substring `index` (1 the type name, 4 the extension) of string 145, the document template's
  // texts; false when that string does not load.
  static bool DocumentTemplateSubstring(int index, std::string& text);

  ControlInstance m_controlInstance;
  IOwnerControl* m_owner;
  COleVariant m_snapshot;
  bool m_editorOpen = false;
  std::unique_ptr<IModelessEditor> m_modelessEditor;
  TargetId m_editorRunId = 0;
  CEditorInstance m_editorInstance;
  std::unique_ptr<CCasebookDoc> m_document;
  PrintRectangle m_printRectangle;
  EditorRectangle m_editorRectangle;
  bool m_maximizeEditor = false;
  std::string m_userId;
  bool m_scriptSafe = false;
};
