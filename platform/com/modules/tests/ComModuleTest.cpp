/*
 * Takes a real server module through its life in a host: registered, found by ProgID, created,
 * called, connected to an event sink and released. The fixture points the registry at a file in a
 * temporary folder and loads the module directly for its registration entry points, while Create
 * goes through the registry and the client functions as a host would. Other tests cover what goes
 * wrong: missing, damaged or foreign servers, and a registry that is broken or locked. Objects
 * have to be released before the fixture is torn down, for the client keeps a module that is still
 * in use.
 */
#include "com/interfaces/GuidText.h"
#include "com/interfaces/HResult.h"
#include "com/interfaces/IConnectionPoint.h"
#include "com/interfaces/IDispatch.h"
#include "com/interfaces/ITypeInfo.h"
#include "com/modules/ComClient.h"
#include "com/modules/ServerModule.h"
#include "com/objects/CComObject.h"
#include "com/variants/Bstr.h"
#include "com/variants/COleVariant.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"
#include "tests/support/CutLibrary.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kProgId = "QuendaTest.Counter.1";
// In upper case and braces, as GuidToString writes it, because a test compares the registered text
// with it directly.
const char* const kClsid = "{3C7D2E91-5A4B-4F60-8E1D-0B2A3C4D5E60}";

// An event sink that records the dispatch identifiers and first arguments it receives.
class CRecordingSink final : public CComObject<IDispatch> {
public:
  HRESULT GetTypeInfoCount(UINT* count) override
  {
    *count = 0;
    return S_OK;
  }
  // The sink offers no type information and no names; events reach it by dispatch identifier
  // alone.
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override
  {
    // Arguments arrive last first, so index 0 is the first argument only when there is just one.
    // -1 marks an event without arguments, and lVal is read on the understanding that the event
    // passes a LONG.
    received.emplace_back(dispid, params->cArgs > 0 ? params->rgvarg[0].lVal : -1);
    return S_OK;
  }
  std::vector<std::pair<DISPID, LONG>> received;
};

class ComModuleTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string error;
    module_ = ServerModule::Load(QUENDA_TEST_MODULE, error);
    // A fatal failure here keeps the test body from running with a null module.
    ASSERT_TRUE(module_) << error;
  }
  void TearDown() override
  {
    // Gives up the fixture's share first, then the client's map drops its own if the module
    // reports that it is unused.
    module_.reset();
    CoFreeUnusedLibraries();
  }

  // Goes the whole way from ProgID to object and hands the caller one reference. Fatal assertions
  // cannot be used in a function that returns a value, so a failure yields null and callers check
  // for it.
  IDispatch* Create()
  {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);
    IDispatch* object = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid, reinterpret_cast<void**>(&object)),
              S_OK)
        << CoLastLoadError();
    return object;
  }

  // The order matters: registry_ is built from folder_, and destruction runs backwards, so the
  // module goes first and the variable is restored before the folder object is destroyed.
  TempFolder folder_{"quenda-com"};
  ScopedEnv registry_{"QUENDA_REGISTRY_FILE", (folder_ / "registry.reg").string()};
  std::shared_ptr<ServerModule> module_;
};

TEST_F(ComModuleTest, RegistrationWritesTheClassKeysAndUnregistrationRemovesThem)
{
  ASSERT_EQ(module_->RegisterServer(), S_OK);
  ASSERT_EQ(module_->RegisterServer(), S_OK);  // twice leaves the same entries
  CRegKey key;
  std::string text;
  ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, std::string(kProgId) + "\\CLSID"), ERROR_SUCCESS);
  ASSERT_EQ(key.QueryStringValue("", text), ERROR_SUCCESS);
  EXPECT_EQ(text, kClsid);
  ASSERT_EQ(key.Open(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClsid + "\\InprocServer32"), ERROR_SUCCESS);
  ASSERT_EQ(key.QueryStringValue("", text), ERROR_SUCCESS);
  // Compared in canonical form, since the registered path and the build's path may spell the same
  // file differently.
  EXPECT_EQ(fs::canonical(text), fs::canonical(QUENDA_TEST_MODULE));
  ASSERT_EQ(key.QueryStringValue("ThreadingModel", text), ERROR_SUCCESS);
  EXPECT_EQ(text, "Apartment");

  ASSERT_EQ(module_->UnregisterServer(), S_OK);
  EXPECT_EQ(key.Open(HKEY_CLASSES_ROOT, kProgId), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key.Open(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClsid), ERROR_FILE_NOT_FOUND);
  // The type library's key has to go in the same unregistration as the class keys.
  EXPECT_EQ(key.Open(HKEY_CLASSES_ROOT, "TypeLib\\{9B1E5A3C-2F47-4D8B-A6C1-3E5F7A9B0C12}"), ERROR_FILE_NOT_FOUND);
  // Nothing is left to remove, and that is still a success.
  EXPECT_EQ(module_->UnregisterServer(), S_OK);

  CLSID clsid{};
  // The registry is readable but lacks the ProgID, hence this code and not REGDB_E_READREGDB.
  EXPECT_EQ(CLSIDFromProgID(kProgId, &clsid), CO_E_CLASSSTRING);
}

TEST_F(ComModuleTest, CreatedObjectAnswersByNameAndByDispatchIdentifier)
{
  ASSERT_EQ(module_->RegisterServer(), S_OK);
  IDispatch* counter = Create();
  ASSERT_NE(counter, nullptr);

  std::u16string add = u"add";
  // The parameter type wants writable characters, so the name lives in a local string and not in a
  // literal.
  LPOLESTR names[] = {add.data()};
  DISPID id = 0;
  ASSERT_EQ(counter->GetIDsOfNames(IUnknown::iid, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, 1);
  COleVariant args[] = {COleVariant(LONG{2}), COleVariant(LONG{40})};  // last argument first
  DISPPARAMS params{args, nullptr, 2, 0};
  COleVariant result;
  ASSERT_EQ(counter->Invoke(id, IUnknown::iid, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.lVal, 42);

  // The type information comes from the module's type library.
  ITypeInfo* info = nullptr;
  ASSERT_EQ(counter->GetTypeInfo(0, 0, &info), S_OK);
  BSTR doc = nullptr;
  // Member 1 is add, as resolved above. Null stands for each text that is not wanted, and the
  // returned string is the caller's to free.
  ASSERT_EQ(info->GetDocumentation(1, nullptr, &doc, nullptr, nullptr), S_OK);
  EXPECT_EQ(Utf8FromBstr(doc), "Adds two numbers");
  SysFreeString(doc);
  info->Release();

  // A dispatch exception carries its code and text across the module boundary.
  COleVariant failArgs[] = {COleVariant("Scene 4 does not exist"), COleVariant(LONG{7013})};
  // Again last argument first: the member gets the number 7013, then the text.
  DISPPARAMS failParams{failArgs, nullptr, 2, 0};
  EXCEPINFO excep;
  EXPECT_EQ(counter->Invoke(5, IUnknown::iid, 0, DISPATCH_METHOD, &failParams, nullptr, &excep, nullptr),
            DISP_E_EXCEPTION);
  EXPECT_EQ(excep.wCode, 7013);
  EXPECT_EQ(Utf8FromBstr(excep.bstrDescription), "Scene 4 does not exist");
  // The strings in the exception record belong to the caller once Invoke has returned.
  ClearExcepInfo(excep);

  // The module stays loaded while an object lives.
  EXPECT_EQ(module_->CanUnloadNow(), S_FALSE);
  // The type information was released earlier; it counts as well, so the module would otherwise
  // stay in use after this.
  counter->Release();
  EXPECT_EQ(module_->CanUnloadNow(), S_OK);
}

TEST_F(ComModuleTest, EventsReachAnAdvisedSinkUntilUnadvised)
{
  ASSERT_EQ(module_->RegisterServer(), S_OK);
  IDispatch* counter = Create();
  ASSERT_NE(counter, nullptr);

  IProvideClassInfo* provider = nullptr;
  ASSERT_EQ(QueryInterfaceOf(counter, &provider), S_OK);
  ITypeInfo* classInfo = nullptr;
  ASSERT_EQ(provider->GetClassInfo(&classInfo), S_OK);
  provider->Release();
  ITypeInfo* eventInfo = nullptr;
  // Index 1 of the class's interfaces is its event interface. Its identifier is read from the type
  // information, so the test need not repeat it.
  ASSERT_EQ(classInfo->GetRefTypeInfoOfImplType(1, &eventInfo), S_OK);
  classInfo->Release();
  const TYPEATTR* attr = nullptr;
  ASSERT_EQ(eventInfo->GetTypeAttr(&attr), S_OK);
  // Copied before the Release, after which attr may no longer be read.
  const IID eventIid = attr->guid;
  eventInfo->Release();

  IConnectionPointContainer* container = nullptr;
  ASSERT_EQ(QueryInterfaceOf(counter, &container), S_OK);
  IConnectionPoint* point = nullptr;
  // Plain IDispatch names no connection point, although the sink itself is reached through that
  // interface.
  EXPECT_EQ(container->FindConnectionPoint(IDispatch::iid, &point), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(container->FindConnectionPoint(eventIid, &point), S_OK);
  container->Release();

  // The test keeps its own reference until the end, so the record can still be read after
  // Unadvise.
  auto* sink = new CRecordingSink;
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(sink, &cookie), S_OK);
  DISPPARAMS none;
  COleVariant result;
  // Member 6 raises event 1 with a running count, so two calls are recorded as {1, 1} and {1, 2}.
  ASSERT_EQ(counter->Invoke(6, IUnknown::iid, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
  ASSERT_EQ(counter->Invoke(6, IUnknown::iid, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(sink->received, (std::vector<std::pair<DISPID, LONG>>{{1, 1}, {1, 2}}));

  ASSERT_EQ(point->Unadvise(cookie), S_OK);
  // A cookie ends with its connection, so using it again is an error.
  EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(counter->Invoke(6, IUnknown::iid, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr), S_OK);
  // The third call still succeeds but no longer reaches the sink, so the record stays at two.
  EXPECT_EQ(sink->received.size(), 2u);
  point->Release();
  sink->Release();
  counter->Release();
}

TEST_F(ComModuleTest, CreationFailuresAreReported)
{
  CLSID clsid = *GuidFromString(kClsid);
  IDispatch* object = nullptr;
  // RegisterServer is not called in this test: at first the class is unknown, and later the keys
  // are written by hand to shape each failure.
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);

  // A server path that is not absolute is never searched for.
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClsid + "\\InprocServer32"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("", "libquenda_com_testmodule.so"), ERROR_SUCCESS);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid, reinterpret_cast<void**>(&object)),
            CO_E_DLLNOTFOUND);

  // Absolute but absent. With the junk file further down, this covers both results ModuleOf
  // chooses between by asking whether the file exists.
  ASSERT_EQ(key.SetStringValue("", (folder_ / "missing.so").string()), ERROR_SUCCESS);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid, reinterpret_cast<void**>(&object)),
            CO_E_DLLNOTFOUND);

  // A file that is no module.
  std::ofstream(folder_ / "junk.so") << "not a library";
  ASSERT_EQ(key.SetStringValue("", (folder_ / "junk.so").string()), ERROR_SUCCESS);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid, reinterpret_cast<void**>(&object)),
            CO_E_ERRORINDLL);
  EXPECT_FALSE(CoLastLoadError().empty());

  // A registered module without the class.
  ASSERT_EQ(key.SetStringValue("", fs::absolute(QUENDA_TEST_MODULE).string()), ERROR_SUCCESS);
  // Here the module loads, and the refusal comes from its own class table, which does not list
  // this identifier.
  const CLSID other = *GuidFromString("{00000000-1111-2222-3333-444444444444}");
  CRegKey otherKey;
  ASSERT_EQ(otherKey.Create(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToString(other) + "\\InprocServer32"), ERROR_SUCCESS);
  ASSERT_EQ(otherKey.SetStringValue("", fs::absolute(QUENDA_TEST_MODULE).string()), ERROR_SUCCESS);
  EXPECT_EQ(CoCreateInstance(other, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid, reinterpret_cast<void**>(&object)),
            CLASS_E_CLASSNOTAVAILABLE);
  // CoCreateInstance nulls the pointer before it looks for the class, so a failure leaves nothing
  // to release.
  EXPECT_EQ(object, nullptr);
}

TEST_F(ComModuleTest, ACutModuleIsRefusedBeforeItIsMapped)
{
  const fs::path cut = folder_ / "libcut.so";
  WriteCutLibrary(QUENDA_TEST_MODULE, cut);
  std::string error;
  EXPECT_EQ(ServerModule::Load(cut, error), nullptr);
  // This wording comes from the file check that runs ahead of dlopen, which shows that the loader
  // never got the file.
  EXPECT_NE(error.find(cut.string() + " is cut short: a loadable segment needs bytes up to "), std::string::npos)
      << error;

  // Through the registry, as a host creating the class would reach it.
  CRegKey key;
  ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, std::string("CLSID\\") + kClsid + "\\InprocServer32"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetStringValue("", cut.string()), ERROR_SUCCESS);
  IDispatch* object = nullptr;
  EXPECT_EQ(CoCreateInstance(*GuidFromString(kClsid), nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid,
                             reinterpret_cast<void**>(&object)),
            CO_E_ERRORINDLL);
  // The reason travels from ServerModule::Load through ModuleOf into this thread's load error.
  EXPECT_NE(CoLastLoadError().find("is cut short"), std::string::npos) << CoLastLoadError();
}

TEST_F(ComModuleTest, FailedRegistrationLeavesTheRegistryAsItWasAndTellsWhy)
{
  // A registry the module cannot read: nothing is written, and the module says where it broke.
  const fs::path registry = folder_ / "registry.reg";
  const std::string broken = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Kept]\n@=oops\n";
  std::ofstream(registry, std::ios::trunc) << broken;
  // Reading fails before either step has run, and that counts as the type library's code.
  EXPECT_EQ(module_->RegisterServer(), SELFREG_E_TYPELIB);
  EXPECT_EQ(module_->RegistrationError(), registry.string() + ":4: unknown value form");
  std::ifstream in(registry);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), broken);

  fs::remove(registry);
  // With the broken file gone registration succeeds, which also clears the reason left by the
  // failure.
  ASSERT_EQ(module_->RegisterServer(), S_OK);
  EXPECT_EQ(module_->RegistrationError(), "");
}

TEST_F(ComModuleTest, ARegistryLockedByAStuckProcessIsUnreadableNotUnregistered)
{
  ASSERT_EQ(module_->RegisterServer(), S_OK);
  // Another holder of the lock: a separate open file description conflicts as another process would.
  const std::string lockPath = (folder_ / "registry.reg.lock").string();
  // Opened without O_CREAT: the lock file has to be there already from the registration above.
  const int holder = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  CLSID clsid{};
  // The lookup gives up waiting for the lock. Its result must differ from that of a missing
  // ProgID, or a host would take the class for unregistered.
  EXPECT_EQ(CLSIDFromProgID(kProgId, &clsid), REGDB_E_READREGDB);
  ::close(holder);
  // The lock went with its only descriptor, and the same lookup now succeeds.
  EXPECT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);
}

// How many times the registry file is replaced (a write renames a new file over it) while step runs.
int ReplacementsOfRegistry(const fs::path& folder, const std::function<void()>& step)
{
  // Non-blocking, so that the read loop ends once the queue is empty instead of waiting for more.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch, 0);
  // Set up before step runs; the kernel queues the events, so they can be counted afterwards.
  EXPECT_GE(::inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO), 0);
  step();
  int count = 0;
  // Aligned because the events are read in place as structures.
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // The name is padded with null bytes, and building a string from it stops at the first.
      // Renames onto other files in the folder do not count.
      count += event->len > 0 && std::string(event->name) == "registry.reg";
      // Events vary in length. "registry.reg" with its terminator takes 13 bytes, padded to 16, so
      // after the 16-byte header the next event starts 32 bytes on.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  ::close(watch);
  return count;
}

TEST_F(ComModuleTest, RegistrationAndUnregistrationAreOneWriteEach)
{
  // One replacement, not one for the type library and another for the classes.
  EXPECT_EQ(ReplacementsOfRegistry(folder_.Path(), [&] { EXPECT_EQ(module_->RegisterServer(), S_OK); }), 1);
  EXPECT_EQ(ReplacementsOfRegistry(folder_.Path(), [&] { EXPECT_EQ(module_->UnregisterServer(), S_OK); }), 1);
}

TEST_F(ComModuleTest, DispatchMapAgreesWithTheTypeLibrary)
{
  ASSERT_EQ(module_->RegisterServer(), S_OK);
  IDispatch* counter = Create();
  ASSERT_NE(counter, nullptr);
  // Every member of the type library resolves by name, and its dispatch identifier answers.
  ITypeInfo* info = nullptr;
  ASSERT_EQ(counter->GetTypeInfo(0, 0, &info), S_OK);
  const TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  // The type library and the object's own dispatch map are separate lists, so a member described
  // in the library but missing from the map shows up here.
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    const FUNCDESC* desc = nullptr;
    ASSERT_EQ(info->GetFuncDesc(i, &desc), S_OK);
    BSTR name = nullptr;
    UINT count = 0;
    ASSERT_EQ(info->GetNames(desc->memid, &name, 1, &count), S_OK);
    LPOLESTR names[] = {name};
    DISPID id = 0;
    EXPECT_EQ(counter->GetIDsOfNames(IUnknown::iid, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, desc->memid);
    SysFreeString(name);
    // Calling with no arguments never says the member is unknown.
    DISPPARAMS none;
    COleVariant result;
    // Anything that is not a plain function is tried as a property read, whichever accessor the
    // entry describes.
    const WORD flags = desc->invkind == INVOKE_FUNC ? DISPATCH_METHOD : DISPATCH_PROPERTYGET;
    // Other errors are accepted, since a member may well complain about its missing arguments.
    EXPECT_NE(counter->Invoke(desc->memid, IUnknown::iid, 0, flags, &none, &result, nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
  }
  // Held until here because the loop reads attr and the function descriptions obtained from it.
  info->Release();
  counter->Release();
}

}  // namespace
