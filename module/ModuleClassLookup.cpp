// Which classes the module holds: a host or a test asks by the name archives store.

#include "afx/CObject.h"

#include <cstring>
#include <memory>

// 1 when a class of this name is registered in the module and creates an object of that very class
// (the object is destroyed again); 0 for an unknown name, a class without a factory, or a null name.
extern "C" __attribute__((visibility("default"))) int QuendaCreatesClass(const char* name)
{
  if (!name)
    return 0;
  const std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(name));
  return object && std::strcmp(object->GetRuntimeClass()->m_lpszClassName, name) == 0 ? 1 : 0;
}
