/*
 * Turns the operations of the control implementation into the form a dispatch call needs: plain
 * return values, with failures thrown as dispatch exceptions. The usual path is a local default,
 * an operation that fills it, RaiseFailure on the result, then the return, so a failed operation
 * never hands its half-filled value to the host. Setters of plain values store first and then mark
 * the owner modified, so that a container knows there is something to save.
 */
#include "control/controls/CControlMembers.h"

#include "casebook/document/CCasebookDoc.h"
#include "com/objects/DispatchException.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/framecommands/AboutBox.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

namespace {

constexpr WORD kNoActiveDocument = 1800;

}  // namespace

void RaiseFailure(const kResult& result)
{
  // The exception code is 16 bits wide, so message numbers must stay below 65536 to arrive
  // unchanged; 5673, for example, does.
  if (!result.m_ok)
    AfxThrowOleDispatchException(static_cast<WORD>(result.m_msgNumber), result.m_msgText, 0);
}

void CControlMembers::PutActiveSceneNbr(short number)
{
  RaiseFailure(SetActiveSceneNbr(number));
}

void CControlMembers::PutDuzurovovDescription(const std::string& text)
{
  RaiseFailure(SetDuzurovovDescription(text));
}

void CControlMembers::PutActiveSceneName(const std::string& title)
{
  RaiseFailure(SetActiveSceneName(title));
}

COleVariant CControlMembers::SceneTitleValue(short number)
{
  std::string title;
  RaiseFailure(SceneGetTitle(number, title));
  return COleVariant(title);
}

COleVariant CControlMembers::SceneDescriptionValue(short number)
{
  std::string text;
  RaiseFailure(SceneGetDescription(number, text));
  return COleVariant(text);
}

std::string CControlMembers::GetSceneName(short number)
{
  std::string title;
  RaiseFailure(SceneGetTitle(number, title));
  return title;
}

bool CControlMembers::SceneEmptyAnswer(short number)
{
  bool empty = true;
  RaiseFailure(IsSceneEmpty(number, empty));
  return empty;
}

// Tests the result instead of trusting the out value, so whatever a failed operation left in it is
// ignored, and a host reading the property gets an answer and no exception.
bool CControlMembers::GetIsActiveSceneEmpty()
{
  bool empty = true;
  return IsSceneEmpty(GetActiveSceneNbr(), empty).m_ok ? empty : true;
}

void CControlMembers::SetMaximizeEditorWindow(bool maximize)
{
  SetMaximizeEditor(maximize);
  MarkOwnerModified();
}

void CControlMembers::SetUserID(const std::string& userId)
{
  SetUserId(userId);
  MarkOwnerModified();
}

// The value is kept twice: the getter answers from this object's copy, while the editor instance
// works from its own flag. Both have to change together.
void CControlMembers::SetMultiSceneEdit(bool multiScene)
{
  m_multiSceneEdit = multiScene;
  GetEditorInstance().SetMultiSceneFlag(multiScene);
  MarkOwnerModified();
}

std::string CControlMembers::GetVersion() const
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetFullVersion() : std::string();
}

COleVariant CControlMembers::SceneFieldMeasurementsValue(short number, const std::string& options)
{
  COleVariant xml;
  RaiseFailure(SceneGetFieldMeasurements(number, xml, options));
  return xml;
}

float CControlMembers::SceneDimension(short number, short dimension, const std::string& units)
{
  return SceneGetDimension(number, dimension, units);
}

void CControlMembers::PrintDirect(short number, LONG printerContext, short monochrome)
{
  ScenePrintDirect(number, printerContext, monochrome);
}

short CControlMembers::PrintEx(short number, const std::string& printerName, const std::string& scaleOptions,
                               float left, float top, float right, float bottom, const std::string& options)
{
  short pages = 0;
  RaiseFailure(ScenePrintEx(number, printerName, scaleOptions, left, top, right, bottom, options, pages));
  return pages;
}

COleVariant CControlMembers::ExecuteValue(const std::string& command, const PassedVariant& parameter)
{
  COleVariant result;
  RaiseFailure(Execute(command, parameter.value, result));
  return result;
}

// Shared by both store members; the variant type alone chooses between a byte array and text. No
// editor-open check is made here, which is what lets a host store during editing.
COleVariant CControlMembers::StoreDocument(VARTYPE wanted)
{
  COleVariant stored;
  RaiseFailure(DuzurovovToVariant(GetDocument(), wanted, stored));
  return stored;
}

COleVariant CControlMembers::DuzurovovStoreToByteArray()
{
  return StoreDocument(VT_ARRAY | VT_UI1);
}

COleVariant CControlMembers::DuzurovovStoreToString()
{
  return StoreDocument(VT_BSTR);
}

void CControlMembers::AboutBox()
{
  ShowAboutBox();
}

short CControlMembers::OpenDrawingEditorAnswer()
{
  bool kept = false;
  RaiseFailure(OpenDrawingEditor(kept));
  return kept ? 1 : 0;
}

void CControlMembers::OpenEditorModelessMember()
{
  // The snapshot comes before the opening, so it holds the document as it was before the editor
  // could change it. Clearing the modified flag here as well means that a flag found set later
  // stems from a change made after this point.
  DuzurovovToVariant(GetDocument(), VT_ARRAY | VT_UI1, Snapshot());
  GetDocument().SetModifiedFlag(false);
  RaiseFailure(OpenEditorModeless());
  // A successful result does not prove that an editor runs, so the run identifier is checked too;
  // 0 stands for no run.
  if (GetEditorRunId() == 0)
    AfxThrowOleDispatchException(kNoActiveDocument, "EditorErr: No Active Document", 0);
}
