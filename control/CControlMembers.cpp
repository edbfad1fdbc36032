#include "control/CControlMembers.h"

#include "com/DispatchException.h"
#include "control/AboutBox.h"
#include "control/DuzurovovTransfer.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

void RaiseFailure(const kResult& result)
{
  if (!result.m_ok)
    AfxThrowOleDispatchException(static_cast<WORD>(result.m_msgNumber), result.m_msgText, 0);
}

void CControlMembers::PutActiveSceneNbr(short number)
{
  RaiseFailure(SetActiveSceneNbr(number));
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
  GetEditorInstance().SetMultiSceneFlag(multiScene);
  MarkOwnerModified();
}

std::string CControlMembers::GetVersion() const
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetFullVersion() : std::string();
}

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
