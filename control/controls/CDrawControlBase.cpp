/*
 * Owns the casebook document and answers questions about its scenes, on which the automation
 * members are built. A scene number is only a position in the list SceneIds computes from the
 * workbook on each call; GetSceneDrawing, GetActiveSceneId and SceneCount all go through that
 * list, so they agree on the numbering. The editor instance holds the active number and reaches
 * the document back through this object as its owner. Operations run CheckCall first, then fetch
 * the workbook, then act. Replacing the document invalidates pointers obtained from the earlier
 * one, such as its workbook and drawings.
 */
#include "control/controls/CDrawControlBase.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/SceneType.h"
#include "casebook/templates/NewCaseRequest.h"
#include "control/controls/IOwnerControl.h"
#include "control/editor/IModelessEditor.h"
#include "core/app/PlenwickAppX.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr UINT kEditorOpen = 5673;             // "This operation is not supported when the editor is open"
constexpr UINT kDrawingAccess = 5140;          // "Drawing %1 access exception"
constexpr UINT kWorkbookException = 5683;      // "GetWorkBook exception"
constexpr UINT kSceneOutOfRange = 5684;        // "Drawing number (%1) out of range (0 - %2)"
constexpr UINT kDocumentTemplateString = 145;  // the document template's substrings, '\n' apart
constexpr UINT kUntitledString = 61443;        // the framework's title of untitled documents

constexpr int kSubstringTypeName = 1;
constexpr int kSubstringExtension = 4;
constexpr unsigned kFormsFolder = 3;

// Gives the substring at a zero-based index, empty when there are too few. For "A\nB\nC" and index
// 1, start moves to 2, the next break is at 3, and one character, "B", is returned. For the last
// substring no break follows; the length then becomes huge and substr cuts it at the end of the
// text.
std::string Substring(const std::string& text, int index)
{
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = text.find('\n', start);
    if (start == std::string::npos)
      return {};
    ++start;
  }
  return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

// The document must exist before NewBasicDiagram, which uses it without a check. The title is set
// last so that it replaces any title left by loading the diagram.
CDrawControlBase::CDrawControlBase(IOwnerControl* owner) : m_owner(owner)
{
  m_editorInstance.SetOwner(this);
  m_editorInstance.SetActiveSceneNbr(0);
  m_editorInstance.SetKeepFlag(false);
  m_document = NewDocument();
  NewBasicDiagram();
  const PlenwickAppX* app = GetPlenwickApp();
  m_document->SetTitle(DocumentTitle(app ? app->GetInstanceCount() : 0));
}

CDrawControlBase::~CDrawControlBase()
{
  // The editor may still use the document: it closes, and is waited for, before the document goes.
  if (m_editorOpen && m_modelessEditor)
    m_modelessEditor->CloseAndWait();
  // Explicit resets fix the order of destruction whatever the order of the member declarations:
  // the editor goes first, then the document it works on.
  m_modelessEditor.reset();
  m_editorRunId = 0;
  m_document.reset();
  m_snapshot.Clear();
}

std::unique_ptr<CCasebookDoc> CDrawControlBase::NewDocument()
{
  auto document = std::make_unique<CCasebookDoc>();
  // The unique_ptr is the sole owner. A framework document with automatic deletion would delete
  // itself on closing, and the pointer would then delete it a second time.
  document->m_bAutoDelete = false;
  return document;
}

// The return value tells only whether the template string loaded; a substring that is absent or
// blank still gives true with empty text.
bool CDrawControlBase::DocumentTemplateSubstring(int index, std::string& text)
{
  const std::string templateText = LoadResString(kDocumentTemplateString);
  text = Substring(templateText, index);
  return !templateText.empty();
}

// With type name "Diagram", extension substring ".abc" and count 2, the dot is removed and the
// title becomes "Diagram2.abc"; with no extension substring it would be "Diagram2.zqt". If neither
// the type name nor the framework's untitled string has text, the exception leaves the constructor
// and no object is made.
std::string CDrawControlBase::DocumentTitle(int controlCount)
{
  std::string title;
  if (!DocumentTemplateSubstring(kSubstringTypeName, title))
    return {};
  if (title.empty()) {
    title = LoadResString(kUntitledString);
    if (title.empty())
      throw std::invalid_argument("no title for untitled documents");
  }
  title += std::to_string(controlCount);
  std::string extension;
  DocumentTemplateSubstring(kSubstringExtension, extension);
  std::erase(extension, '.');
  return title + "." + (extension.empty() ? std::string("zqt") : extension);
}

std::string CDrawControlBase::BasicDiagramZerurizPath()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (!globals)
    return {};
  const std::string fileName = IniReadString("WorkbookZerurizs", "workbook", "Basic Diagram.brfs");
  const std::string inProgram = (std::filesystem::path(globals->GetPgmFldr()) / fileName).string();
  std::error_code error;
  if (std::filesystem::is_regular_file(inProgram, error))
    return inProgram;
  // Zerurizs live in the forms folder; the program folder is tried first only as it always was.
  const std::string inForms =
      FileUtil::ResolvePathIgnoringCase((std::filesystem::path(globals->GetSysFldr(kFormsFolder)) / fileName).string());
  // When neither folder has the file, the program folder's path is still returned, so a caller has
  // to test that the file exists.
  return std::filesystem::is_regular_file(inForms, error) ? inForms : inProgram;
}

void CDrawControlBase::NewBasicDiagram()
{
  m_document->DeleteContents();
  // The old number may point past the scenes of the rebuilt document, so it returns to the first.
  m_editorInstance.SetActiveSceneNbr(0);
  // Without the zeruriz file the document stays empty, without the loader's message at every new
  // control; a request that fails leaves it empty too.
  const std::string zeruriz = BasicDiagramZerurizPath();
  std::error_code error;
  if (std::filesystem::is_regular_file(zeruriz, error))
    m_document->NewCaseFromRequest({"NewEmptyDiagram", {zeruriz}, 0});
}

kResult CDrawControlBase::CheckCall(int line, WhileEditing whileEditing,
                                    std::initializer_list<ArgumentLimit> arguments) const
{
  if (whileEditing == WhileEditing::Refuse && m_editorOpen)
    return kResult(false, kEditorOpen, kModule, line);
  for (const ArgumentLimit& argument : arguments) {
    const std::size_t length = ArgumentLength(argument);
    // A length equal to the maximum passes. Checking stops at the first argument that is too long:
    // with a maximum of 10, a length of 11 fails and "11" is put into the message.
    if (length > ArgumentMaximum(argument.kind))
      return kResult(false, ArgumentFailure(argument.kind), kModule, line).Arg1(std::to_string(length));
  }
  return kResult(true, 0, kModule, line);
}

kResult CDrawControlBase::GetWorkbook(IWorkbook*& workbook)
{
  workbook = m_document ? m_document->GetWrkBk() : nullptr;
  // The message number is passed for success as well, so callers must go by m_ok.
  return kResult(workbook != nullptr, kWorkbookException, kModule, __LINE__);
}

// If the workbook lists 4, 7 and 9 and 7 is a form page, the result is 4, 9, and scene 1 is
// drawing 9. Identifiers whose drawing cannot be found are skipped and take no number.
std::vector<std::uint32_t> CDrawControlBase::SceneIds()
{
  std::vector<std::uint32_t> scenes;
  IWorkbook* workbook = nullptr;
  if (!GetWorkbook(workbook).m_ok)
    return scenes;
  for (std::uint32_t id : workbook->Qry_DrawingIds()) {
    const IDrawing* drawing = workbook->Lookup(id);
    if (drawing && !IsFormPage(*drawing))
      scenes.push_back(id);
  }
  return scenes;
}

kResult CDrawControlBase::GetSceneDrawing(int number, IDrawing*& drawing)
{
  drawing = nullptr;
  IWorkbook* workbook = nullptr;
  kResult result = GetWorkbook(workbook);
  if (!result.m_ok)
    return result;
  const std::vector<std::uint32_t> scenes = SceneIds();
  // A number out of range leaves the pointer null, so it ends in the same failure as a lookup that
  // finds nothing.
  if (number >= 0 && static_cast<std::size_t>(number) < scenes.size())
    drawing = workbook->Lookup(scenes[static_cast<std::size_t>(number)]);
  if (!drawing)
    return kResult(false, kDrawingAccess, kModule, __LINE__).Arg1(std::to_string(number));
  return kResult(true, 0, kModule, __LINE__);
}

IDrawing* CDrawControlBase::GetActiveDrawing()
{
  IDrawing* drawing = nullptr;
  return GetSceneDrawing(GetActiveSceneNbr(), drawing).m_ok ? drawing : nullptr;
}

std::uint32_t CDrawControlBase::GetActiveSceneId()
{
  const std::vector<std::uint32_t> scenes = SceneIds();
  const int number = GetActiveSceneNbr();
  // The range check is needed because SetCasebookDocument swaps the document without touching the
  // active number, which can then lie beyond the new scenes.
  return number >= 0 && static_cast<std::size_t>(number) < scenes.size() ? scenes[static_cast<std::size_t>(number)] : 0;
}

short CDrawControlBase::SceneCount()
{
  return static_cast<short>(SceneIds().size());
}

// The call check comes first, and its failure leaves the workbook pointer untouched; callers
// should initialise it.
kResult CDrawControlBase::CheckCallAndWorkbook(int line, WhileEditing whileEditing,
                                               std::initializer_list<ArgumentLimit> arguments, IWorkbook*& workbook)
{
  const kResult result = CheckCall(line, whileEditing, arguments);
  return result.m_ok ? GetWorkbook(workbook) : result;
}

kResult CDrawControlBase::SetActiveSceneNbr(int number)
{
  IWorkbook* workbook = nullptr;
  const kResult result = CheckCallAndWorkbook(__LINE__, WhileEditing::Refuse, {}, workbook);
  if (!result.m_ok)
    return result;
  const int count = SceneCount();
  // With three scenes, 0 to 2 pass and 3 fails with "3" and "2" in the message. With no scenes
  // every number fails.
  if (number < 0 || number >= count)
    return kResult(false, kSceneOutOfRange, kModule, __LINE__)
        .Arg1(std::to_string(number))
        .Arg2(std::to_string(count - 1));
  // The cast loses nothing, since the number is below a count that was itself a short.
  m_editorInstance.SetActiveSceneNbr(static_cast<std::int16_t>(number));
  MarkOwnerModified();
  InvalidateOwner();
  return kResult(true, 0, kModule, __LINE__);
}

void CDrawControlBase::InvalidateOwner()
{
  if (!m_owner)
    return;
  m_owner->InvalidateControl();
  if (m_owner->GetMessageTarget() != 0)
    m_owner->InvalidateWindow();
}

void CDrawControlBase::MarkOwnerModified()
{
  if (m_owner)
    m_owner->SetModifiedFlag(true);
}

// The editor and its run identifier change together, so one never describes a different run than
// the other. Assigning destroys the editor held before.
void CDrawControlBase::SetModelessEditor(std::unique_ptr<IModelessEditor> editor, TargetId run)
{
  m_modelessEditor = std::move(editor);
  m_editorRunId = run;
}

ICasebookDocument* CDrawControlBase::GetCasebookDocument()
{
  return m_document.get();
}

void CDrawControlBase::SetCasebookDocument(std::unique_ptr<ICasebookDocument> document)
{
  auto* casebook = dynamic_cast<CCasebookDoc*>(document.get());
  if (!casebook) {
    m_document = NewDocument();
    return;
  }
  // Ownership is released only after the cast has succeeded; in the branch above, the parameter
  // still owns the rejected document and deletes it on return.
  document.release();
  m_document.reset(casebook);
  m_document->m_bAutoDelete = false;
}
