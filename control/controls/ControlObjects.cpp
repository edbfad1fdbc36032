// The module's three controls and its automation object become creatable by class identifier and by
// name when the module loads.

#include "control/controls/CZqt6Co.h"
#include "control/controls/CtlZQT5Em.h"
#include "control/controls/ZQT6CtlInet.h"
#include "control/controls/ZQT6CtlStd.h"
#include "core/app/ModuleClasses.h"

#include <cstring>
#include <exception>

namespace {

// Created by name as well: by a host that asks the module for its classes.
[[maybe_unused]] const bool g_classesRegistered =
    AfxRegisterClass(RUNTIME_CLASS(ZQT6CtlStd)) && AfxRegisterClass(RUNTIME_CLASS(ZQT6CtlInet)) &&
    AfxRegisterClass(RUNTIME_CLASS(CtlZQT5Em)) && AfxRegisterClass(RUNTIME_CLASS(CZqt6Co));

// A new object with one reference; null when it cannot be made (the module's start-up fails, the
// language library gives no document title), so that the host's creation fails instead of the host.
template <class Object>
IUnknown* CreateControlObject()
{
  try {
    return static_cast<IDispatch*>(new Object);
  } catch (const std::exception&) {
    return nullptr;
  }
}

struct ObjectCreator {
  const char* progId;
  IUnknown* (*create)();
};

constexpr ObjectCreator kCreators[] = {
    {ZQT6CtlStd::kProgId, CreateControlObject<ZQT6CtlStd>},
    {ZQT6CtlInet::kProgId, CreateControlObject<ZQT6CtlInet>},
    {CtlZQT5Em::kProgId, CreateControlObject<CtlZQT5Em>},
    {CZqt6Co::kProgId, CreateControlObject<CZqt6Co>},
};

// Runs when the module loads.
const bool g_creatorsSet = [] {
  for (const ModuleClass& moduleClass : GetModuleClasses())
    for (const ObjectCreator& creator : kCreators)
      if (std::strcmp(moduleClass.progId, creator.progId) == 0)
        SetModuleClassCreator(moduleClass.clsid, creator.create);
  return true;
}();

}  // namespace
