#pragma once
// The automation members that the three controls and the automation object share, over the one
// control implementation. Each member calls one operation and raises a failed kResult as a dispatch
// exception (RaiseFailure); the property setters then mark the owner control modified, which does
// nothing for the automation object (it has no owner).

#include "com/objects/DispatchMap.h"
#include "com/variants/COleVariant.h"
#include "control/controls/CDrawControlBase.h"
#include "core/base/kResult.h"

#include <cstdint>
#include <string>

// Raises a failed result as a dispatch exception: the result's string number as its code, the whole
// message as its description, help context 0. Nothing for a success.
void RaiseFailure(const kResult& result);

class CControlMembers : public CDrawControlBase {
public:
  explicit CControlMembers(IOwnerControl* owner) : CDrawControlBase(owner) {}

  // ActiveSceneNbr (set): SetActiveSceneNbr.
  void PutActiveSceneNbr(short number);

  // A member over an operation that answers a kResult: its failure raised, nothing returned.
  template <auto Operation, class... A>
  void Raising(A... args)
  {
    RaiseFailure((this->*Operation)(args...));
  }

  // DuzurovovDescription (set): SetDuzurovovDescription.
  void PutDuzurovovDescription(const std::string& text);
  // ActiveSceneName (set): SetActiveSceneName.
  void PutActiveSceneName(const std::string& title);
  // SceneGetTitle and SceneGetDescription: the text as a variant; GetSceneName: the title.
  COleVariant SceneTitleValue(short number);
  COleVariant SceneDescriptionValue(short number);
  std::string GetSceneName(short number);
  // IsSceneEmpty: the operation's answer, which starts as TRUE.
  bool SceneEmptyAnswer(short number);
  // IsActiveSceneEmpty: the answer for the active scene, TRUE when the check fails; never raises.
  bool GetIsActiveSceneEmpty();

  // EditorWindowLeft, ...: one side of the editor frame's rectangle in screen pixels.
  template <std::int16_t EditorRectangle::*Side>
  short GetEditorWindow()
  {
    return GetEditorRectangle().*Side;
  }
  template <std::int16_t EditorRectangle::*Side>
  void SetEditorWindow(short value)
  {
    GetEditorRectangle().*Side = value;
    MarkOwnerModified();
  }

  // PrintRectangleLeft, ..., PrintRectangleMargin: in inches.
  template <float PrintRectangle::*Side>
  float GetPrintRectangleSide()
  {
    return GetPrintRectangle().*Side;
  }
  template <float PrintRectangle::*Side>
  void SetPrintRectangleSide(float value)
  {
    GetPrintRectangle().*Side = value;
    MarkOwnerModified();
  }

  bool GetMaximizeEditorWindow() const { return GetMaximizeEditor(); }
  void SetMaximizeEditorWindow(bool maximize);
  std::string GetUserID() const { return GetUserId(); }
  void SetUserID(const std::string& userId);

  // MultiSceneEdit is the object's own: each set first copies it into the editor instance's
  // multi-scene flag.
  bool GetMultiSceneEdit() const { return m_multiSceneEdit; }
  void SetMultiSceneEdit(bool multiScene);

  // The version text of the application globals; empty without them.
  std::string GetVersion() const;
  // SceneNames of the previous version's control: always empty.
  std::string GetSceneNames() const { return {}; }

  // SceneExportToByteArray and SceneExportToBase64String (an Export operation), and
  // SceneGetFieldMeasurements: the variant the operation fills.
  template <auto Export>
  COleVariant ExportValue(short number, const std::string& format, short colorBits, short resolution, float width,
                          float height, float margin, const std::string& options)
  {
    COleVariant value;
    RaiseFailure((this->*Export)(number, value, format, colorBits, resolution, width, height, margin, options));
    return value;
  }
  COleVariant SceneFieldMeasurementsValue(short number, const std::string& options);
  // SceneGetDimension and ScenePrintDirect never raise.
  float SceneDimension(short number, short dimension, const std::string& units);
  void PrintDirect(short number, LONG printerContext, short monochrome);
  // ScenePrintEx: the pages printed.
  short PrintEx(short number, const std::string& printerName, const std::string& scaleOptions, float left, float top,
                float right, float bottom, const std::string& options);
  // Execute: the result variant; the parameter as the host passed it.
  COleVariant ExecuteValue(const std::string& command, const PassedVariant& parameter);

  // The document as a byte array or as Base64 text, also while an editor is open.
  COleVariant DuzurovovStoreToByteArray();
  COleVariant DuzurovovStoreToString();

  void AboutBox();

  // OpenDrawingEditor: 1 when the user kept the changes, else 0.
  short OpenDrawingEditorAnswer();
  // OpenEditorModeless: takes the snapshot (the document as a byte array) and clears the document's
  // modified flag, also when the editor runs already, then opens or raises the modeless editor;
  // raises 1800 "EditorErr: No Active Document" when no editor run was started.
  void OpenEditorModelessMember();

private:
  COleVariant StoreDocument(VARTYPE wanted);

  bool m_multiSceneEdit = false;
};
