#include "control/ControlObjects.h"

#include "core/app/ModuleClasses.h"

#include <cstring>
#include <exception>

IMPLEMENT_DYNCREATE(ZQT6CtlStd, CObject)
IMPLEMENT_DYNCREATE(ZQT6CtlInet, CObject)
IMPLEMENT_DYNCREATE(CtlZQT5Em, CObject)
IMPLEMENT_DYNCREATE(CZqt6Co, CObject)

namespace {

// Created by name as well: by a host that asks the module for its classes.
[[maybe_unused]] const bool g_classesRegistered =
    AfxRegisterClass(RUNTIME_CLASS(ZQT6CtlStd)) && AfxRegisterClass(RUNTIME_CLASS(ZQT6CtlInet)) &&
    AfxRegisterClass(RUNTIME_CLASS(CtlZQT5Em)) && AfxRegisterClass(RUNTIME_CLASS(CZqt6Co));

}  // namespace

// No members yet: every name and dispatch identifier is unknown.
const DispatchMap& ZQT6CtlStd::GetDispatchMap()
{
  static const DispatchMap map({}, "ZQT6X.ZQT6CtlStd.1");
  return map;
}

const DispatchMap& ZQT6CtlInet::GetDispatchMap()
{
  static const DispatchMap map({}, "ZQT6X.ZQT6CtlInet.1");
  return map;
}

const DispatchMap& CtlZQT5Em::GetDispatchMap()
{
  static const DispatchMap map({}, "ZQT5X.ZQT5CtlStd.1");
  return map;
}

const DispatchMap& CZqt6Co::GetDispatchMap()
{
  static const DispatchMap map({}, "ZQT6X.ZQTCO");
  return map;
}

namespace {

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
    {"ZQT6X.ZQT6CtlStd.1", CreateControlObject<ZQT6CtlStd>},
    {"ZQT6X.ZQT6CtlInet.1", CreateControlObject<ZQT6CtlInet>},
    {"ZQT5X.ZQT5CtlStd.1", CreateControlObject<CtlZQT5Em>},
    {"ZQT6X.ZQTCO", CreateControlObject<CZqt6Co>},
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
