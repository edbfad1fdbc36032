#pragma once
// The automation object shape of the three controls and the automation object: a creatable run-time
// class, reference counting and IDispatch answered from Derived's dispatch map, class information from
// the type library, and the shared members over its own control implementation. Derived declares
//   static const DispatchMap& GetDispatchMap();
//   static constexpr const char* kTypeLibraryClass;  // its class in the type library; null for none
// Its construction throws ModuleStartupError when the module's start-up fails.

#include "afx/CObject.h"
#include "com/interfaces/ITypeInfo.h"
#include "com/objects/CDispatchObject.h"
#include "control/controls/CControlMembers.h"
#include "control/controls/ControlTypeLibrary.h"

template <class Derived, class... Others>
class CControlObject : public CObject,
                       public CDispatchObject<Derived, IProvideClassInfo, Others...>,
                       public CControlMembers {
public:
  HRESULT GetClassInfo(ITypeInfo** info) override
  {
    return ProvideControlClassInfo(Derived::kTypeLibraryClass ? Derived::kTypeLibraryClass : "", info);
  }

protected:
  // `owner` (not owned) is null for the automation object.
  explicit CControlObject(IOwnerControl* owner) : CControlMembers(owner) {}
};
