// Drives the built quenda-host against the test module, as the end-to-end tests drive the control.

#include "HostRun.h"
#include "tests/support/CutLibrary.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Registers the test module in a registry file of the test's own before each test, so that the
// host processes a test starts share that registration and nothing outside the folder is touched.
// Each RunHost call is a new process: objects last for one call, the registry file for the whole
// test.
class HostTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // These assertions are fatal: when one fails in SetUp, the test body does not run, so a
    // missing host or a failed registration is reported once and not as a string of later
    // mismatches.
    ASSERT_TRUE(fs::exists(HostPath())) << HostPath();
    const HostRun registered = RunHost({"register", QUENDA_TEST_MODULE});
    ASSERT_EQ(registered.status, 0) << registered.output;
    // The host prints the resolved path, so the expected one goes through canonical as well.
    ASSERT_EQ(registered.output, "registered " + fs::canonical(QUENDA_TEST_MODULE).string() + "\n");
  }
  // Declared before registry_, whose initializer uses its path; members are built in this order
  // and destroyed in reverse.
  TempFolder folder_{"quenda-host"};
  // The child inherits the environment, which is how each host process finds this file.
  ScopedEnv registry_{"QUENDA_REGISTRY_FILE", (folder_ / "registry.reg").string()};
};

TEST(HostVersionTest, PrintsItsVersion)
{
  const HostRun run = RunHost({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "quenda-host 6.0\n");
  // No command and an unknown command both end with 2, the status for wrong usage; a command that
  // was understood and failed gives 1.
  EXPECT_EQ(RunHost({}).status, 2);
  EXPECT_EQ(RunHost({"frobnicate"}).status, 2);
}

TEST_F(HostTest, CallsByProgIdPrintResultsExceptionsAndEvents)
{
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string output;
  };
  const std::string progId = "QuendaTest.Counter.1";
  // A member is given by name in either case or by "#" and its number. Half of 9 is 4, as the
  // fraction is dropped, and 70000 does not fit its parameter. Failures to convert name the
  // argument, counted from 1. In the "#5" row, -2147467259 is 0x80004005 as an unsigned 32-bit
  // number (4294967296 - 2147467259 = 2147500037), so it prints in hexadecimal with its name,
  // while 7013 prints as a plain decimal. Tick shows its event before its result.
  const Case cases[] = {
      {{"call", progId, "Add", "2", "40"}, 0, "42\n"},
      {{"call", progId, "#1", "2", "40"}, 0, "42\n"},
      {{"call", progId, "add", "2.5", "0.5"}, 0, "2\n"},  // each argument rounds to even first
      {{"call", progId, "Describe", "scene"}, 0, "\"scene\"\n"},
      {{"call", progId, "Describe", "scene", "12"}, 0, "\"scene 12\"\n"},
      {{"call", progId, "Half", "9"}, 0, "4\n"},
      {{"call", progId, "Half", "70000"}, 1, "error 0x8002000A DISP_E_OVERFLOW: Half (argument 1)\n"},
      {{"call", progId, "Add", "two", "3"}, 1, "error 0x80020005 DISP_E_TYPEMISMATCH: Add (argument 1)\n"},
      {{"call", progId, "Add", "1"}, 1, "error 0x8002000E DISP_E_BADPARAMCOUNT: Add\n"},
      {{"call", progId, "Fail", "7013", "\"Scene 4 does not exist\""}, 1, "exception 7013: Scene 4 does not exist\n"},
      {{"call", progId, "#5", "-2147467259", "generic"}, 1, "exception 0x80004005 E_FAIL: generic\n"},
      {{"call", progId, "Tick"}, 0, "event Ticked(1)\n1\n"},
      {{"call", progId, "Nothing"}, 1, "error 0x80020006 DISP_E_UNKNOWNNAME: Nothing\n"},
      {{"call", progId, "#77"}, 1, "error 0x80020003 DISP_E_MEMBERNOTFOUND: #77\n"},
      {{"call", "Nobody.Here.1", "Add", "1", "2"},
       1,
       "error 0x800401F3 CO_E_CLASSSTRING: Nobody.Here.1 is not registered\n"},
  };
  for (const auto& c : cases) {
    // The member's name; every row has at least three arguments.
    SCOPED_TRACE(c.args[2]);
    const HostRun run = RunHost(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, c.output);
  }
}

TEST_F(HostTest, ScriptSetsAndGetsPropertiesAndPassesByteArrays)
{
  {
    // The length 5 is given because the bytes hold a zero, at which a string made from the literal
    // alone would end. The block closes the stream, so the file is complete before the host reads
    // it.
    std::ofstream(folder_ / "in.bin", std::ios::binary) << std::string("\x01\x02\x03\x00\xff", 5);
  }
  // One object c carries its state through the script: Count set to 41 becomes 42 with Tick, and
  // "#3" reads the same 42 back by number. Reverse runs twice, once printing its bytes and once
  // writing them to a file. After release the name c is unknown, so the last Tick fails.
  const std::string script =
      "# a host script\n"
      "create c QuendaTest.Counter.1\n"
      "get c Count\n"
      "set c Count 41\n"
      "call c Tick\n"
      "get c #3\n"
      "set c Ratio \"0.25\"\n"
      "get c Ratio\n"
      "get c Name\n"
      "set c Name other\n"
      "call c Reverse @" +
      (folder_ / "in.bin").string() +
      "\n"
      "call c Reverse @" +
      (folder_ / "in.bin").string() + " >" + (folder_ / "out.bin").string() +
      "\n"
      "echo done with c\n"
      "release c\n"
      "call c Tick\n";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // host starts.
  std::ofstream(folder_ / "script.txt") << script;
  const HostRun run = RunHost({"run", (folder_ / "script.txt").string()});
  EXPECT_EQ(run.status, 1);  // two commands failed; the script went on
  // The steps create, set and release print nothing when they succeed, so the first line is the
  // initial Count. The two 42s are Tick's result and the value read by "#3".
  EXPECT_EQ(run.output,
            "0\n"
            "event Ticked(42)\n"
            "42\n"
            "42\n"
            "0.25\n"
            "\"counter\"\n"
            "exception 0x800A017F CTL_E_SETNOTSUPPORTED: Property is read-only\n"
            "byte[5] ff 00 03 02 01\n"
            "wrote 5 bytes to " +
                (folder_ / "out.bin").string() +
                "\n"
                "done with c\n"
                "error 0x80070057 E_INVALIDARG: no object named c\n");
  std::ifstream written(folder_ / "out.bin", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
  // Compared with an explicit length again, as the second byte is zero.
  EXPECT_EQ(bytes, std::string("\xff\x00\x03\x02\x01", 5));
}

TEST_F(HostTest, MalformedScriptLineStopsWithItsNumber)
{
  const HostRun run =
      RunHost({"run", "-"}, "create c QuendaTest.Counter.1\ncall c Add 1 1\nfly c away\ncall c Add 2 2\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "2\n-:3: cannot read 'fly c away'\n");
}

TEST_F(HostTest, APrintingTargetNeedsAModuleThatOpensOne)
{
  // The test module exports no printing target: the command fails and the script goes on; a "$name"
  // that names no target stays the word it is.
  const HostRun run = RunHost({"run", "-"},
                              "create c QuendaTest.Counter.1\n"
                              "target page c " +
                                  (folder_ / "page.pdf").string() +
                                  "\n"
                                  "close page\n"
                                  "call c Add 1 1\n");
  EXPECT_EQ(run.status, 1);
  // Closing an unknown target is reported with its line number, like an unreadable line, but the
  // script goes on: the call after it still prints 1 + 1 = 2.
  EXPECT_EQ(run.output,
            "error 0x80004002 E_NOINTERFACE: the module of c opens no printing target\n"
            "-:3: no target named page\n"
            "2\n");
  EXPECT_FALSE(fs::exists(folder_ / "page.pdf"));
}

TEST_F(HostTest, AFilePrinterNeedsAModuleThatAddsOneAndATextResultIsWrittenAsUtf8)
{
  // The test module adds no file printer: the command fails and the script goes on. A text result
  // written to a file is its UTF-8 bytes; a number is neither text nor bytes.
  const HostRun run = RunHost({"run", "-"},
                              "create c QuendaTest.Counter.1\n"
                              "printer c to-scale\n"
                              "printer c to-scale tabloid\n"
                              "get c Name >" +
                                  (folder_ / "name.txt").string() +
                                  "\n"
                                  "get c Count >" +
                                  (folder_ / "count.txt").string() + "\n");
  EXPECT_EQ(run.status, 1);
  // The unknown paper size is reported although the module adds no printer at all, so the paper is
  // checked before the module is asked.
  EXPECT_EQ(run.output,
            "error 0x80004002 E_NOINTERFACE: the module of c adds no file printer\n"
            "error 0x80070057 E_INVALIDARG: no paper size tabloid (letter, a4 or legal)\n"
            "wrote 7 bytes to " +
                (folder_ / "name.txt").string() +
                "\n"
                "error 0x80020005 DISP_E_TYPEMISMATCH: the result of Count is neither a byte array nor a "
                "text\n");
  std::ifstream written(folder_ / "name.txt", std::ios::binary);
  // The file holds the bare 7 bytes of the text, without the quotation marks that get prints
  // around it on the console.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>()), "counter");
  // A result of the wrong type must not leave an empty file behind.
  EXPECT_FALSE(fs::exists(folder_ / "count.txt"));
}

TEST_F(HostTest, PropertyFilesNeedAPersistentObjectAndAWholeFile)
{
  std::ofstream(folder_ / "broken.bag") << "Count\ti4\t1\nCount\tdate\t2\n";
  std::ofstream(folder_ / "fine.bag") << "Count\ti4\t1\n";
  // The steps show the order of the checks. The broken and the missing file are reported as such,
  // though this class keeps no properties, so the file is read first. With the fine file the
  // object is what fails, yet d stays usable afterwards: get prints its initial 0 and not the 1
  // from the file.
  const std::string script = "create c QuendaTest.Counter.1\nsave c " + (folder_ / "c.bag").string() +
                             "\nload d QuendaTest.Counter.1 " + (folder_ / "broken.bag").string() +
                             "\nload d QuendaTest.Counter.1 " + (folder_ / "fine.bag").string() +
                             "\nload e QuendaTest.Counter.1 " + (folder_ / "missing.bag").string() + "\nget d Count\n";
  const HostRun run = RunHost({"run", "-"}, script);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "error 0x80004002 E_NOINTERFACE: c keeps no properties\n"
            "error 0x80070057 E_INVALIDARG: " +
                (folder_ / "broken.bag").string() +
                ": line 2 is no property value\n"
                "error 0x80004002 E_NOINTERFACE: d keeps no properties\n"
                "error 0x80070057 E_INVALIDARG: cannot read " +
                (folder_ / "missing.bag").string() + "\n0\n");
  EXPECT_FALSE(fs::exists(folder_ / "c.bag"));
}

TEST_F(HostTest, UnregisterRemovesTheClass)
{
  // Removes what SetUp registered. The call below runs in a new process and so depends on the
  // registry file alone.
  const HostRun run = RunHost({"unregister", QUENDA_TEST_MODULE});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "unregistered " + fs::canonical(QUENDA_TEST_MODULE).string() + "\n");
  const HostRun call = RunHost({"call", "QuendaTest.Counter.1", "Add", "1", "2"});
  EXPECT_EQ(call.status, 1);
  EXPECT_EQ(call.output, "error 0x800401F3 CO_E_CLASSSTRING: QuendaTest.Counter.1 is not registered\n");
  std::ifstream registry(folder_ / "registry.reg");
  const std::string text((std::istreambuf_iterator<char>(registry)), std::istreambuf_iterator<char>());
  // Beyond the failing call, no entry that mentions the class by name may stay in the file.
  EXPECT_EQ(text.find("QuendaTest"), std::string::npos) << text;
  EXPECT_EQ(text.find("3C7D2E91"), std::string::npos) << text;
}

TEST_F(HostTest, CorruptRegistryIsReportedNotFatal)
{
  const fs::path registry = folder_ / "registry.reg";
  std::ofstream(registry, std::ios::trunc)
      << "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\X]\n@=broken\n";
  const HostRun call = RunHost({"call", "QuendaTest.Counter.1", "Add", "1", "2"});
  EXPECT_EQ(call.status, 1);
  EXPECT_EQ(call.output, "error 0x80040150 REGDB_E_READREGDB: " + registry.string() + ":3: unknown value form\n");
  // Registration names the module and the registry's own reason.
  const std::string module = fs::canonical(QUENDA_TEST_MODULE).string();
  // Unregistering fails in the same way, since it too has to read the registry first.
  for (const char* verb : {"register", "unregister"}) {
    SCOPED_TRACE(verb);
    const HostRun reg = RunHost({verb, QUENDA_TEST_MODULE});
    EXPECT_EQ(reg.status, 1);
    // The first letter tells the two verbs apart and picks the entry point that the message names.
    EXPECT_EQ(reg.output, "error 0x80040200 CONNECT_E_NOCONNECTION/SELFREG_E_TYPELIB: " +
                              std::string(verb[0] == 'r' ? "DllRegisterServer" : "DllUnregisterServer") +
                              " failed for " + module + ": " + registry.string() + ":3: unknown value form\n");
  }
}

TEST_F(HostTest, CutModuleIsRefusedWithItsReason)
{
  const fs::path cut = folder_ / "libcut.so";
  WriteCutLibrary(QUENDA_TEST_MODULE, cut);
  const HostRun run = RunHost({"register", cut.string()});
  EXPECT_EQ(run.status, 1);
  // Only the start is compared, up to "is cut short: "; the detail after it is free to change.
  EXPECT_EQ(run.output.rfind("error 0x800401F8 CO_E_DLLNOTFOUND: " + cut.string() + " is cut short: ", 0), 0u)
      << run.output;
}

TEST_F(HostTest, MissingModuleIsReported)
{
  const HostRun run = RunHost({"register", (folder_ / "absent.so").string()});
  EXPECT_EQ(run.status, 1);
  // The code and its name are what counts here, wherever they stand in the output; the wording
  // after them is not fixed.
  EXPECT_NE(run.output.find("error 0x800401F8 CO_E_DLLNOTFOUND"), std::string::npos) << run.output;
}

}  // namespace
