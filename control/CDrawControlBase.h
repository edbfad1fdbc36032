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

#include "afx/WinTypes.h"
#include "com/COleVariant.h"
#include "control/ControlArguments.h"
#include "core/app/CEditorInstance.h"
#include "core/app/ControlInstance.h"
#include "core/base/kResult.h"
#include "core/seams/IEditorInstanceOwner.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CCasebookDoc;
class IDrawing;
class IModelessEditor;
class IOwnerControl;
class IWorkbook;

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

  // Invalidates the owner control and, when it has a window, the window; nothing without an owner.
  void InvalidateOwner();
  // Marks the owner control modified; nothing without an owner.
  void MarkOwnerModified();

  // The editor state, set by the editor operations for the time an editor runs.
  bool IsEditorOpen() const { return m_editorOpen; }
  void SetEditorOpen(bool open) { m_editorOpen = open; }
  // The running modeless editor; null when none runs.
  void SetModelessEditor(std::unique_ptr<IModelessEditor> editor);
  IModelessEditor* GetModelessEditor() const { return m_modelessEditor.get(); }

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
  // Case data is stored by the case-data operations; until they exist this fails with 7930.
  kResult SetCaseDataOnDocument(ICasebookDocument& document, const std::string& xml) override;

private:
  // A new empty document that this object deletes itself.
  static std::unique_ptr<CCasebookDoc> NewDocument();
  // "<type name><count>.<extension>" of string 145; empty when the string does not load.
  static std::string DocumentTitle(int controlCount);

  ControlInstance m_controlInstance;
  IOwnerControl* m_owner;
  COleVariant m_snapshot;
  bool m_editorOpen = false;
  std::unique_ptr<IModelessEditor> m_modelessEditor;
  CEditorInstance m_editorInstance;
  std::unique_ptr<CCasebookDoc> m_document;
  PrintRectangle m_printRectangle;
  EditorRectangle m_editorRectangle;
  bool m_maximizeEditor = false;
  std::string m_userId;
  bool m_scriptSafe = false;
};
