/*
 * Tests that registering the module writes its type library and classes to the registry, that
 * unregistering removes them, and that failures report their code and reason. The fixture points
 * QUENDA_REGISTRY_FILE at a file in a temporary folder, supplies the class names from a fake
 * string table and fills a ModuleRegistration; tests then run RegisterModule or UnregisterModule
 * and read the file back through CRegKey or as plain text. The last two tests need no registry and
 * check the class table itself, against the class-object lookup and the type library.
 */
#include "core/app/ModuleRegistration.h"

#include "com/interfaces/GuidText.h"
#include "com/interfaces/HResult.h"
#include "com/interfaces/IClassFactory.h"
#include "com/modules/ComModule.h"
#include "com/objects/TypeLibrary.h"
#include "core/app/ModuleClasses.h"
#include "registry/CRegKey.h"
#include "registry/RegError.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Looked up below each class's "Implemented Categories" key, where they must be present or absent
// together, and below "Component Categories", where their descriptions stand.
const char* kScripting = "{7DD95801-9882-11CF-9FA9-00AA006C42C4}";
const char* kInitializing = "{7DD95802-9882-11CF-9FA9-00AA006C42C4}";

TypeLibraryDefinition ReadModuleTypeLibrary()
{
  // Without the variable the path starts at "..", so the tests then have to run from a directory
  // directly below the source root.
  const char* source = std::getenv("QUENDA_SOURCE_DIR");
  return ParseTypeLibrary(
      ReadWholeFile(std::filesystem::path(source ? source : "..") / "resources" / "Quenda.typelib"));
}

class ModuleRegistrationTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The numbers come in threes: a control's name, its page and its print page. They must be set
    // before a registration runs, since it reads the names from this table.
    for (const auto& [number, text] : std::initializer_list<std::pair<UINT, const char*>>{{4912, "Std 5.1"},
                                                                                          {4913, "Std 5.1 Page"},
                                                                                          {4914, "Std 5.1 Print Page"},
                                                                                          {5392, "Inet 6.0"},
                                                                                          {5393, "Inet 6.0 Page"},
                                                                                          {5394, "Inet 6.0 Print Page"},
                                                                                          {5389, "Std 6.0"},
                                                                                          {5390, "Std 6.0 Page"},
                                                                                          {5391, "Std 6.0 Print Page"}})
      m_strings.Set(number, text);
    m_registration.modulePath = "/opt/quenda/libQuenda.so";
    // A plain pointer to the fixture's own member. Copies of m_registration share it, so they must
    // not outlive the fixture.
    m_registration.typeLibrary = &m_library;
    m_registration.loadGlobals = [] { return true; };
  }
  std::string RegistryFile() const { return m_folder / "registry.reg"; }

  // The default value of HKCR\path, or nullopt when the key or value is absent.
  std::optional<std::string> Classes(const std::string& path, const std::string& name = "") const
  {
    CRegKey key(RegistryFile());
    std::string text;
    // The value is queried only if the key opened. A missing key and a missing value look the same
    // to the caller; HasKey is there for tests that ask about the key alone.
    if (key.Open(HKEY_CLASSES_ROOT, path) != ERROR_SUCCESS || key.QueryStringValue(name, text) != ERROR_SUCCESS)
      return std::nullopt;
    return text;
  }
  bool HasKey(const std::string& path) const
  {
    CRegKey key(RegistryFile());
    return key.Open(HKEY_CLASSES_ROOT, path) == ERROR_SUCCESS;
  }

  // The search resumes one character after each hit, so overlapping hits count: "aa" is found
  // twice in "aaa".
  std::size_t Count(const std::string& text, const std::string& part) const
  {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++n;
    return n;
  }

  TempFolder m_folder;
  // Built from RegistryFile(), which reads m_folder, so m_folder has to be declared above it.
  ScopedEnv m_registryFile{"QUENDA_REGISTRY_FILE", RegistryFile()};
  LogCapture m_log;
  FakeStringTable m_strings;
  TypeLibraryDefinition m_library = ReadModuleTypeLibrary();
  ModuleRegistration m_registration;
};

TEST_F(ModuleRegistrationTest, RegistersTheTypeLibraryAndEveryClass)
{
  ASSERT_EQ(RegisterModule(m_registration), S_OK);

  const std::string libid = GuidToString(kModuleTypeLibraryId);
  EXPECT_TRUE(HasKey("TypeLib\\" + libid + "\\1.0"));

  struct Expected {
    const char* progId;
    // Rows 1 and 7 share a class id, as do rows 2 and 8, and a class key holds one name. The key
    // carries the name given in rows 7 and 8, so rows 1 and 2 leave it unchecked.
    std::optional<std::string> name;  // nullopt: the other of a shared pair names the class
    // Also tells controls from other classes: where it is null, the class must have no Control key
    // and the control-only values are not checked.
    const char* bitmap;
    bool safe;
  };
  const Expected expected[] = {
      {"ZQT5X.ZQT5CtlStd.1", "Std 5.1", "1395", false},
      {"ZQT5X.CtlZQT5StdPropPage.1", std::nullopt, nullptr, false},
      {"ZQTX.XS5PropPagePrint", std::nullopt, nullptr, false},
      {"ZQT6X.ZQT6CtlInet.1", "Inet 6.0", "1398", true},
      {"ZQT6X.CtlZQT6InetPropPage.1", "Inet 6.0 Page", nullptr, false},
      {"ZQTX.XI4PropPagePrint", "Inet 6.0 Print Page", nullptr, false},
      {"ZQT6X.ZQT6CtlStd.1", "Std 6.0", "1399", false},
      {"ZQT6X.CtlZQT6StdPropPage.1", "Std 6.0 Page", nullptr, false},
      {"ZQTX.XS4PropPagePrint", "Std 6.0 Print Page", nullptr, false},
      {"ZQT6X.ZQTCO", "ZQT6X.ZQTCO", nullptr, false},
  };
  // The loop indexes both lists with the same i, so the sizes must match first, and the rows must
  // keep the order of GetModuleClasses.
  ASSERT_EQ(GetModuleClasses().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.progId);
    const std::string clsid = GuidToString(GetModuleClasses()[i].clsid);
    // Checked for every row: both program ids of a shared pair must lead to the same class id.
    EXPECT_EQ(Classes(std::string(e.progId) + "\\CLSID"), clsid);
    const std::string key = "CLSID\\" + clsid;
    if (e.name) {
      EXPECT_EQ(Classes(key), e.name);
    }
    EXPECT_EQ(Classes(key + "\\InprocServer32"), "/opt/quenda/libQuenda.so");
    EXPECT_EQ(Classes(key + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(HasKey(key + "\\Control"), e.bitmap != nullptr);
    if (e.bitmap) {
      EXPECT_EQ(Classes(key + "\\ProgID"), e.progId);
      EXPECT_EQ(Classes(key + "\\MiscStatus\\1"), "131473");
      // The value is the module path, a comma, a space and the bitmap number, as in
      // "/opt/quenda/libQuenda.so, 1395".
      EXPECT_EQ(Classes(key + "\\ToolboxBitmap32"), std::string("/opt/quenda/libQuenda.so, ") + e.bitmap);
      EXPECT_EQ(Classes(key + "\\TypeLib"), libid);
      EXPECT_EQ(Classes(key + "\\Version"), "1.0");
    }
    // Comparing with e.safe also checks absence: only the row for ZQT6X.ZQT6CtlInet.1 may have the
    // two category keys.
    EXPECT_EQ(HasKey(key + "\\Implemented Categories\\" + kScripting), e.safe);
    EXPECT_EQ(HasKey(key + "\\Implemented Categories\\" + kInitializing), e.safe);
  }
  EXPECT_EQ(Classes(std::string("Component Categories\\") + kScripting, "409"), "Controls that are safely scriptable");
  EXPECT_EQ(Classes(std::string("Component Categories\\") + kInitializing, "409"),
            "Controls safely initializable from persistent data");

  const std::string log = m_log.Text();
  // find returns npos, the largest value, for missing text. A missing "initiated" therefore fails
  // here, but a missing "succeeded" would pass, hence the separate check that follows.
  EXPECT_LT(log.find("DllRegisterServer initiated"), log.find("DllRegisterServer succeeded")) << log;
  EXPECT_NE(log.find("DllRegisterServer succeeded"), std::string::npos) << log;
  // Three is the number of rows with a bitmap, so the record is written once per control and not
  // once per class.
  EXPECT_EQ(Count(log, "BEGIN - UpdateRegistry"), 3u) << log;
  EXPECT_EQ(Count(log, "AfxOleRegisterControlClass success = 1"), 3u) << log;
}

TEST_F(ModuleRegistrationTest, RegisteringTwiceLeavesTheSameEntries)
{
  ASSERT_EQ(RegisterModule(m_registration), S_OK);
  const std::string once = ReadWholeFile(RegistryFile());
  ASSERT_EQ(RegisterModule(m_registration), S_OK);
  // The whole file is compared, so a second run must neither add entries nor reorder or change
  // them.
  EXPECT_EQ(ReadWholeFile(RegistryFile()), once);
}

TEST_F(ModuleRegistrationTest, UnregisteringRemovesEveryClassAndTheTypeLibrary)
{
  ASSERT_EQ(RegisterModule(m_registration), S_OK);
  ASSERT_EQ(UnregisterModule(m_registration), S_OK);
  // Shared class ids turn up twice in this loop, so removing a class whose key went with its
  // partner must not have failed the call above.
  for (const ModuleClass& cls : GetModuleClasses()) {
    EXPECT_FALSE(HasKey(cls.progId)) << cls.progId;
    EXPECT_FALSE(HasKey("CLSID\\" + GuidToString(cls.clsid))) << cls.progId;
  }
  EXPECT_FALSE(HasKey("TypeLib\\" + GuidToString(kModuleTypeLibraryId)));
  const std::string log = m_log.Text();
  EXPECT_LT(log.find("DllUnRegisterServer initiated"), log.find("DllUnRegisterServer succeeded")) << log;
  EXPECT_NE(log.find("DllUnRegisterServer succeeded"), std::string::npos) << log;
  // Unregistering what is not there is no failure.
  EXPECT_EQ(UnregisterModule(m_registration), S_OK);
}

TEST_F(ModuleRegistrationTest, FailuresStopWithTheirCodeAndReasonAndWriteNothing)
{
  struct Case {
    const char* name;
    bool install;
    // Prepares the failure, either in the registration, which is a copy made for the row, or in
    // the row's registry file or string source.
    std::function<void(ModuleRegistration&, const std::string& registry)> arrange;
    HRESULT expected;
    const char* record;
    std::string reason;  // the start of what the host is told
  };
  // The number in the type library records is the returned code printed as a signed decimal. The
  // globals row also shows how a reason is built: the text set by the callback, "no language
  // library", follows a fixed introduction.
  const Case cases[] = {
      {"globals", true,
       [](ModuleRegistration& r, const std::string&) {
         r.loadGlobals = [] {
           SetModuleRegistrationError("no language library");
           return false;
         };
       },
       E_FAIL, "Unable to load application globals", "the application globals cannot be loaded: no language library"},
      {"no type library", true, [](ModuleRegistration& r, const std::string&) { r.typeLibrary = nullptr; },
       SELFREG_E_TYPELIB, "AfxOleRegisterTypeLib failed with result:-2147220992",
       "the module's type library cannot be read"},
      {"unreadable registry", false,
       [](ModuleRegistration&, const std::string& registry) { std::ofstream(registry) << "[broken\n"; },
       SELFREG_E_TYPELIB, "AfxOleRegisterTypeLib failed with result:-2147220992", ":1: not a registry file"},
      // The registry turns unreadable while the type names are read: it is read after them, so the
      // registration stops before it writes anything.
      {"registry broken while the names are read", true,
       [](ModuleRegistration&, const std::string& registry) {
         SetStringSource([registry](UINT) {
           std::ofstream(registry, std::ios::app) << "[broken\n";
           return std::string("name");
         });
       },
       SELFREG_E_TYPELIB, "AfxOleRegisterTypeLib failed with result:-2147220992", ":1: not a registry file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row has its own folder and overrides the fixture's registry variable for its duration,
    // so a file broken by one row does not reach the next.
    TempFolder folder;
    const std::string registry = folder / "registry.reg";
    const ScopedEnv registryFile("QUENDA_REGISTRY_FILE", registry);
    FakeStringTable strings;
    ModuleRegistration registration = m_registration;
    // Comes after the string table is set up, because one row installs a string source of its own
    // that has to be the one in force.
    c.arrange(registration, registry);
    EXPECT_EQ(c.install ? RegisterModule(registration) : UnregisterModule(registration), c.expected);
    const std::vector<std::string> fatal = LogMessages(m_log.Text(), "FTL ");
    ASSERT_FALSE(fatal.empty()) << m_log.Text();
    // m_log gathers the records of all rows, so the newest fatal message is the one compared.
    EXPECT_EQ(fatal.back(), c.record);
    const std::string reason = ModuleRegistrationError();
    // The expected text may stand anywhere in the reason, not just at its start.
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    const std::string text = ReadWholeFile(registry);
    // The library id is searched for in the raw text because some rows leave a file that cannot be
    // read as a registry.
    EXPECT_EQ(text.find(GuidToString(kModuleTypeLibraryId)), std::string::npos) << text;
  }
}

TEST(ModuleClassesTest, NoClassIsCreatableBeforeItsImplementationRegisters)
{
  for (const ModuleClass& cls : GetModuleClasses()) {
    // Pointing the variable at itself gives it a value that is surely not null, so the check below
    // shows that a failed lookup clears it.
    void* object = &object;
    EXPECT_EQ(GetModuleClassObject(cls.clsid, IClassFactory::iid, &object), CLASS_E_CLASSNOTAVAILABLE) << cls.progId;
    EXPECT_EQ(object, nullptr);
  }
  // The same class gave CLASS_E_CLASSNOTAVAILABLE in the loop, so a null result pointer takes
  // precedence over an unavailable class.
  EXPECT_EQ(GetModuleClassObject(GetModuleClasses()[0].clsid, IClassFactory::iid, nullptr), E_POINTER);
}

TEST(ModuleClassesTest, SharedPagesAndTheTypeLibraryAgree)
{
  const auto classes = GetModuleClasses();
  // Property pages are shared between two controls: entries 1 and 7 are the same page class, and
  // entries 2 and 8 the same print page class.
  EXPECT_EQ(classes[1].clsid, classes[7].clsid);
  EXPECT_EQ(classes[2].clsid, classes[8].clsid);
  const TypeLibraryDefinition library = ReadModuleTypeLibrary();
  EXPECT_EQ(library.libid, kModuleTypeLibraryId);
  // Each coclass of the library is the registered class of the same name.
  const std::pair<const char*, std::size_t> coclasses[] = {{"ZQT6CtlStd", 6}, {"ZQT6CtlInet", 3}, {"ZQTCO", 9}};
  // The index is the position in GetModuleClasses, so reordering that table means changing these
  // numbers; ZQT6CtlInet, for example, is entry 3.
  for (const auto& [name, index] : coclasses) {
    const auto it = std::find_if(library.coclasses.begin(), library.coclasses.end(),
                                 [coclass = name](const TypeCoclass& c) { return c.name == coclass; });
    // Stops the test before the iterator is dereferenced when the library lacks the name.
    ASSERT_NE(it, library.coclasses.end()) << name;
    EXPECT_EQ(it->clsid, classes[index].clsid) << name;
  }
}

}  // namespace
