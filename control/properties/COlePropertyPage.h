#pragma once
// A property page of the controls without its window: the page's members are exchanged with the
// dialog fields (DDX_*) and bound by name to the dispatch properties of the objects the page edits
// (DDP_*), so a page works for any host that hands it the controls' IDispatch. The window layer shows
// the page's dialog and runs UpdateData.

#include "com/interfaces/IDispatch.h"
#include "com/variants/COleVariant.h"
#include "control/properties/CDataExchange.h"

#include <string>
#include <vector>

class COlePropertyPage {
public:
  // The page's dialog layout and caption string in the language library.
  COlePropertyPage(UINT dialogId, UINT captionId) : m_dialogId(dialogId), m_captionId(captionId) {}
  virtual ~COlePropertyPage();
  COlePropertyPage(const COlePropertyPage&) = delete;
  COlePropertyPage& operator=(const COlePropertyPage&) = delete;

  UINT GetDialogId() const { return m_dialogId; }
  UINT GetCaptionId() const { return m_captionId; }

  // The objects the page edits (each AddRef'd, the previous ones released); the first one's values
  // fill the page.
  void SetObjects(const std::vector<IDispatch*>& objects);
  const std::vector<IDispatch*>& GetObjects() const { return m_objects; }

  // Runs the page's exchange. Filling (save false): the members take the first object's properties
  // and the dialog the members. Saving: the members take the dialog's fields, and each property whose
  // member changed since the page was filled is set on every object. False, with nothing set, when a
  // field holds no value of its type.
  bool UpdateData(IDialogFields& dialog, bool save);
  // The field that failed the last exchange; 0 when none did.
  UINT GetFailedField() const { return m_failedField; }

protected:
  virtual void DoDataExchange(CDataExchange& dx) = 0;

  // Binds the member of field `id` to the objects' property of that name: filling reads the property
  // into the member (a property that cannot be read leaves the member); saving notes the binding for
  // DDP_PostProcessing.
  void DDP_Text(CDataExchange& dx, UINT id, SHORT& member, const char* property);
  void DDP_Text(CDataExchange& dx, UINT id, float& member, const char* property);
  void DDP_Check(CDataExchange& dx, UINT id, BOOL& member, const char* property);
  // Saving: sets each noted property whose member changed on every object.
  void DDP_PostProcessing(CDataExchange& dx);

private:
  struct Binding {
    std::string property;
    VARTYPE vt;
    void* member;
    COleVariant filled;  // the value the page was filled with
  };

  // The member's current value as a variant of the binding's type.
  static COleVariant MemberValue(const Binding& binding);
  void Bind(CDataExchange& dx, const char* property, VARTYPE vt, void* member);

  UINT m_dialogId;
  UINT m_captionId;
  std::vector<IDispatch*> m_objects;
  std::vector<Binding> m_bindings;
  UINT m_failedField = 0;
};
