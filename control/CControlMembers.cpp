/*
 * Adapts result-returning operations to callers that expect values and dispatch exceptions. Most
 * methods call an inherited or sibling operation, pass its kResult to RaiseFailure and return the
 * output only if nothing was thrown. Setters for plain settings store the value and then mark the
 * owner as modified.
 */
#include "control/CControlMembers.h"

#include "com/DispatchException.h"
#include "control/AboutBox.h"
#include "control/DuzurovovTransfer.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

// Callers use their output variables right after this call, so it must not return on a failure.
// The message number is narrowed to 16 bits.
void RaiseFailure(const kResult& result)
{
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

// Unlike SceneEmptyAnswer, this raises nothing: a failed query counts as an empty scene.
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

void CControlMembers::SetMultiSceneEdit(bool multiScene)
{
  m_multiSceneEdit = multiScene;
  // The editor instance keeps its own flag, so both must change together.
  GetEditorInstance().SetMultiSceneFlag(multiScene);
  MarkOwnerModified();
}

std::string CControlMembers::GetVersion() const
{
  // Without current globals the version is an empty string, not an error.
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetFullVersion() : std::string();
}

// The wanted type selects the form of the result, a byte array or a string.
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
