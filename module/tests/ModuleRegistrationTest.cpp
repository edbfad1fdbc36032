// Registers the control module through the host program into a registry of its own, creates the
// controls and the automation object by ProgID, calls their members and unregisters the module again.

#include "tests/support/TempFolder.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each name is looked for twice: after registering as a whole key ending in `\CLSID]`, and after
// unregistering as a bare prefix. A ProgID added to the module needs an entry here, or neither
// check covers it.
const char* const kProgIds[] = {"ZQT5X.ZQT5CtlStd.1",  "ZQT5X.CtlZQT5StdPropPage.1",  "ZQTX.XS5PropPagePrint",
                                "ZQT6X.ZQT6CtlInet.1", "ZQT6X.CtlZQT6InetPropPage.1", "ZQTX.XI4PropPagePrint",
                                "ZQT6X.ZQT6CtlStd.1",  "ZQT6X.CtlZQT6StdPropPage.1",  "ZQTX.XS4PropPagePrint",
                                "ZQT6X.ZQTCO"};

// GoogleTest builds a new fixture object for each test, so each one starts with its own folder,
// registry file and program folder. Nothing registered in one test is visible in the next, which
// is why every test registers the module itself.
class HostRegistrationTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    const char* build = std::getenv("QUENDA_BUILD_DIR");
    // A fatal failure in SetUp keeps the test body from running, and the return here comes before
    // the null pointer could be assigned to a path.
    ASSERT_NE(build, nullptr);
    m_build = build;
    // A program folder laid out as an install: the master profile and the English library.
    const fs::path language = Program() / "Lang" / "EN";
    // Creates the program folder and Lang on the way to EN. It has to come first: copy_file throws
    // when the target folder is missing, and an ofstream would silently write nothing.
    fs::create_directories(language);
    fs::copy_file(m_build / "Lang" / "EN" / "libTavlex.so", language / "libTavlex.so");
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before a host process can read it. The scripts below are written the same way.
    std::ofstream(language / "DrvString_EN.ini") << "[SpecialChars]\r\nHyphen=-\r\n";
    std::ofstream(Program() / "app.ini") << "[User]\r\nLanguage=EN\r\n";
  }

  std::string Module() const { return (m_build / "module" / "libQuenda.so").string(); }
  fs::path Program() const { return fs::path(m_folder) / "program"; }
  std::string Registry() const { return (fs::path(m_folder) / "registry.reg").string(); }

  // Runs the host with its output captured; returns the exit status.
  int Host(const std::string& arguments, std::string& output) const
  {
    // The assignments in front of the command hold for the host process only and leave the test's
    // own environment alone. The single quotes keep paths with spaces in one piece, and 2>&1 puts
    // error lines into the same captured text as results.
    const std::string command = "QUENDA_REGISTRY_FILE='" + Registry() + "' QUENDA_USER_APPDATA='" + m_folder +
                                "' QUENDA_LOCAL_APPDATA='" + m_folder + "' QUENDA_COMMON_APPDATA='" + m_folder +
                                "' QUENDA_PROGRAM_DIR='" + Program().string() + "' '" +
                                (m_build / "tools" / "host" / "quenda-host").string() + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // No wait status expected by the tests equals -1, so a host that could not be started fails
    // the caller's check.
    if (!pipe)
      return -1;
    std::array<char, 512> buffer{};
    output.clear();
    // A read may return fewer bytes than the buffer holds, so exactly n are appended; zero, at the
    // end of the output, ends the loop.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
      output.append(buffer.data(), n);
    // This is the wait status, not the bare exit code: the code sits in the second byte, so an
    // exit with 1 comes back as 1 << 8, or 256, and success as 0.
    return pclose(pipe);
  }

  std::string RegistryText() const
  {
    // A file that cannot be opened gives an empty string rather than an error.
    std::ifstream in(Registry());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path m_build;
  TempFolder m_temp{"quenda-register"};
  // Initialised from m_temp, so it must stay declared after it: members are built in order of
  // declaration.
  const std::string m_folder = m_temp.Path().string();
};

TEST_F(HostRegistrationTest, RegisterCreateAndUnregister)
{
  std::string output;
  ASSERT_EQ(Host("register '" + Module() + "'", output), 0) << output;
  std::string registry = RegistryText();
  for (const char* progId : kProgIds)
    EXPECT_NE(registry.find(std::string("[HKEY_CLASSES_ROOT\\") + progId + "\\CLSID]"), std::string::npos) << progId;
  EXPECT_NE(registry.find("@=\"Quenda Standard Control 6.0\""), std::string::npos) << registry;
  EXPECT_NE(registry.find("\"ThreadingModel\"=\"Apartment\""), std::string::npos) << registry;

  // Each control and the automation object is made, answers its version and is let go again.
  const std::string version = std::string("\"") + QUENDA_FULL_VERSION + "\"\n";
  // The host prints a string result in quotes with a line feed, hence the form of the expected
  // version.
  const std::string script = (fs::path(m_folder) / "create.txt").string();
  std::ofstream(script) << "create standard ZQT6X.ZQT6CtlStd.1\nget standard Version\n"
                           "create internet ZQT6X.ZQT6CtlInet.1\nget internet Version\n"
                           "create previous ZQT5X.ZQT5CtlStd.1\nget previous Version\n"
                           "create automation ZQT6X.ZQTCO\nget automation Version\n"
                           "release standard\nrelease internet\nrelease previous\nrelease automation\necho done\n";
  EXPECT_EQ(Host("run '" + script + "'", output), 0) << output;
  // The whole text is compared, so create and release must print nothing: four versions, then the
  // echo.
  EXPECT_EQ(output, version + version + version + version + "done\n");

  ASSERT_EQ(Host("call ZQT6X.ZQT6CtlStd.1 Version", output), 0) << output;
  EXPECT_EQ(output, version);

  // Failures reach the host as the members' dispatch exceptions and errors.
  std::ofstream(script) << "create standard ZQT6X.ZQT6CtlStd.1\nset standard ActiveSceneNbr 3\n"
                           "set standard SceneCount 3\ncreate automation ZQT6X.ZQTCO\n"
                           "get automation ActiveSceneName\nget automation IsEditorOpen\n";
  // One failing command makes the host exit with 1, yet the script runs on: the messages checked
  // below come from its second, third, fifth and sixth lines.
  EXPECT_EQ(Host("run '" + script + "'", output), 1 << 8) << output;
  // The module's document has no diagram to choose: the code and the whole message of the failure.
  EXPECT_TRUE(std::regex_search(output, std::regex(R"(exception (\d+): Error \1 - .* \[QuendaX[^@]*@21-\d+\] \n)")))
      << output;
  EXPECT_NE(output.find("exception 0x800A017F CTL_E_SETNOTSUPPORTED: "), std::string::npos) << output;
  // Here the name is known but cannot be read as a property, whereas IsEditorOpen below already
  // fails at the name lookup.
  EXPECT_NE(output.find("error 0x80020003 DISP_E_MEMBERNOTFOUND: ActiveSceneName\n"), std::string::npos) << output;
  EXPECT_NE(output.find("error 0x80020006 DISP_E_UNKNOWNNAME: IsEditorOpen\n"), std::string::npos) << output;

  ASSERT_EQ(Host("unregister '" + Module() + "'", output), 0) << output;
  // Read again because the host changed the file in another process; the earlier string still
  // holds the registered state.
  registry = RegistryText();
  // Without a closing bracket the search also finds any subkey left behind under the ProgID.
  for (const char* progId : kProgIds)
    EXPECT_EQ(registry.find(std::string("[HKEY_CLASSES_ROOT\\") + progId), std::string::npos) << progId;
  EXPECT_EQ(registry.find("Quenda Standard Control"), std::string::npos) << registry;
}

TEST_F(HostRegistrationTest, PropertiesSavedByTheHostComeBackInANewControl)
{
  std::string output;
  ASSERT_EQ(Host("register '" + Module() + "'", output), 0) << output;
  const fs::path folder(m_folder);
  const std::string script = (folder / "properties.txt").string();
  std::ofstream(script)
      << "create internet ZQT6X.ZQT6CtlInet.1\nget internet EditorWindowRight\n"
         "set internet UserID \"inspector 7\"\nset internet EditorWindowLeft 44\n"
         "set internet BackColor 255\nset internet MultiSceneEdit true\n"
         "save internet "
      << (folder / "internet.bag").string()
      << "\n"
         "load again ZQT6X.ZQT6CtlInet.1 "
      << (folder / "internet.bag").string()
      << "\n"
         "get again UserID\nget again EditorWindowLeft\nget again BackColor\nget again MultiSceneEdit\n"
         "create standard ZQT6X.ZQT6CtlStd.1\nset standard UserID \"inspector 7\"\n"
         "save standard "
      << (folder / "standard.bag").string()
      << "\n"
         "load again ZQT6X.ZQT6CtlStd.1 "
      << (folder / "standard.bag").string() << "\nget again UserID\nget again EditorWindowRight\n";
  ASSERT_EQ(Host("run '" + script + "'", output), 0) << output;
  // The 780 is read before anything is set. The internet control's four values survive the reload,
  // while the standard control's UserID comes back empty although it was set before saving, so it
  // is not among its 14 saved properties.
  EXPECT_EQ(output, "780\nsaved 15 properties to " + (folder / "internet.bag").string() +
                        "\n\"inspector 7\"\n44\n255\ntrue\nsaved 14 properties to " +
                        (folder / "standard.bag").string() + "\n\"\"\n620\n");
  // Each line of a bag holds name, type and value separated by tabs, and the version entry must
  // come first.
  std::ifstream bag(folder / "internet.bag");
  std::string first;
  std::getline(bag, first);
  EXPECT_EQ(first, "_Version\ti4\t65536");

  ASSERT_EQ(Host("unregister '" + Module() + "'", output), 0) << output;
}

TEST_F(HostRegistrationTest, AControlStoresItsCasebookAndLoadsItBack)
{
  std::string output;
  ASSERT_EQ(Host("register '" + Module() + "'", output), 0) << output;
  const fs::path folder(m_folder);
  const std::string stored = (folder / "stored.zqt").string();
  const std::string bytes = (folder / "stored.bin").string();
  const std::string script = (folder / "store.txt").string();
  // Every store carries the casebook's custom list collection, empty here.
  std::ofstream(script) << "create standard ZQT6X.ZQT6CtlStd.1\ncall standard DuzurovovStoreToFile \"" << stored
                        << "\"\ncall standard DuzurovovStoreToByteArray >" << bytes
                        << "\ncall standard DuzurovovStoreToString\ncall standard DuzurovovLoadFromFile \"" << stored
                        << "\"\ncreate other ZQT6X.ZQT6CtlStd.1\ncall other DuzurovovLoadFromFile \"" << stored
                        << "\"\nrelease other\nrelease standard\necho done\n";
  // The stored file is loaded both into the control that wrote it and into a new one. Any failing
  // command would make the status nonzero.
  ASSERT_EQ(Host("run '" + script + "'", output), 0) << output;
  EXPECT_EQ(output.find("exception"), std::string::npos) << output;
  EXPECT_NE(output.find("wrote "), std::string::npos) << output;
  // The echo is the script's last command, so this shows that the host got past both releases.
  EXPECT_TRUE(output.ends_with("done\n")) << output;
  // file_size throws for a missing file, which also fails the test.
  EXPECT_GT(fs::file_size(stored), 0u);
  EXPECT_GT(fs::file_size(bytes), 0u);

  ASSERT_EQ(Host("unregister '" + Module() + "'", output), 0) << output;
}

TEST_F(HostRegistrationTest, TheHostShowsAControlsGeneralPageInItsWindowLoop)
{
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under a display (xvfb-run)";
  std::string output;
  ASSERT_EQ(Host("register '" + Module() + "'", output), 0) << output;
  const std::string script = (fs::path(m_folder) / "page.txt").string();
  // Letting the control go closes its page, the last window, which ends the host's window loop.
  std::ofstream(script) << "create internet ZQT6X.ZQT6CtlInet.1\npage internet 0\npage internet 1\n"
                           "page internet 2\nrelease internet\necho done\n";
  // Pages 0 and 1 exist and page 2 does not, so the expected status is 1. Host returns only when
  // the process closes its output and exits, so a window loop that never ended would hang here.
  EXPECT_EQ(Host("--gui run '" + script + "'", output), 1 << 8) << output;
  EXPECT_EQ(output,
            "page General\npage Print\nerror 0x80070057 E_INVALIDARG: internet has no property page 2\n"
            "done\n");
  ASSERT_EQ(Host("unregister '" + Module() + "'", output), 0) << output;
}

}  // namespace
