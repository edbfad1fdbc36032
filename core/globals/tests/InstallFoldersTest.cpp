/*
 * Checks how the install folders are worked out from a set of base paths and how numbered system
 * folders map to paths. Most tests take Sources(), change one base path and compare the result of
 * DiscoverInstallFolders with paths built by Product(). The base paths lie under a temporary root,
 * so the folders that discovery creates stay inside it. The last tests ask the functions that use
 * the current globals, the product names or the environment instead.
 */
#include "core/globals/InstallFolders.h"

#include "core/globals/CurrentGlobals.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class InstallFoldersTest : public ::testing::Test {
protected:
  // These paths are only named here; a test that needs one of them on disk creates it itself.
  InstallFolderSources Sources() const
  {
    return {(m_root.Path() / "program" / "libQuenda.so").string(), (m_root.Path() / "program").string(),
            m_root / "roaming", m_root / "local", m_root / "common"};
  }
  // The default product is the current one. Tests pass the other name to get the folders of the
  // previous product.
  std::string Product(const std::string& base, const std::string& leaf, const std::string& product = "Moravel 6") const
  {
    return (m_root.Path() / base / "Hembrix" / product / leaf).string();
  }

  TempFolder m_root;
};

// The program folder lies outside the local product folder, so the data goes under the common one.
TEST_F(InstallFoldersTest, MachineInstallUsesTheCommonFolderAndLogsInOrder)
{
  LogCapture log;
  InstallFolders folders;
  ASSERT_TRUE(DiscoverInstallFolders(Sources(), folders));
  const std::string data = Product("common", "ActiveX");
  EXPECT_EQ(folders.program, m_root / "program");
  EXPECT_EQ(folders.data, data);
  EXPECT_EQ(folders.shared, Product("common", "Shared"));
  EXPECT_EQ(folders.previousData, Product("common", "ActiveX", "Moravel 5"));
  EXPECT_EQ(folders.user, Product("roaming", "ActiveX"));
  // The canonical and user template paths end in a slash but the custom one does not. The
  // comparison is exact, so code that appends names can count on this.
  EXPECT_EQ(folders.canonicalTemplate, data + "/System/Templates/Data/Canonical/");
  EXPECT_EQ(folders.customCanonical, data + "/System/Templates/Data/Canonical/Custom");
  EXPECT_EQ(folders.userTemplate, data + "/System/Template/");
  EXPECT_EQ(folders.previousTemplate, Product("common", "ActiveX", "Moravel 5") + "/System/Template/");
  EXPECT_TRUE(fs::is_directory(data)) << "the data folder is created";

  const std::vector<std::string> expected = {
      "ProgramInstallFolder    : " + folders.program,
      "ProgramDataFolder       : " + folders.data,
      "ProgramDataFolderShared : " + folders.shared,
      "UserDataFolder          : " + folders.user,
      "TemplateFolder          : " + folders.canonicalTemplate,
  };
  // Whole lists are compared, so a missing, extra or reordered information message fails the test.
  EXPECT_EQ(LogMessages(log.Text(), "INF "), expected);
}

TEST_F(InstallFoldersTest, ModuleInTheLocalProductFolderIsAPerUserInstall)
{
  InstallFolderSources sources = Sources();
  // The trailing slash must not keep the folder from being recognised as the local product folder.
  sources.programFolder = Product("local", "ActiveX") + "/";
  fs::create_directories(sources.programFolder);
  InstallFolders folders;
  ASSERT_TRUE(DiscoverInstallFolders(sources, folders));
  EXPECT_EQ(folders.data, Product("local", "ActiveX"));
  // A per-user install has no shared folder.
  EXPECT_EQ(folders.shared, "");
  EXPECT_EQ(folders.previousData, Product("local", "ActiveX", "Moravel 5"));
  EXPECT_FALSE(fs::exists(m_root / "common")) << "nothing is made in the common folder";
}

TEST_F(InstallFoldersTest, WithoutCommonFolderTheDataFoldersStayEmpty)
{
  InstallFolderSources sources = Sources();
  sources.commonAppData.clear();
  InstallFolders folders;
  // A missing common folder is no failure as long as the user folder can be named.
  EXPECT_TRUE(DiscoverInstallFolders(sources, folders));
  EXPECT_EQ(folders.data, "");
  EXPECT_EQ(folders.shared, "");
  // The template path must stay empty too; a suffix joined to an empty data folder would give
  // "/System/Templates/Data/Canonical/" at the root of the disk.
  EXPECT_EQ(folders.canonicalTemplate, "");
  EXPECT_EQ(folders.user, Product("roaming", "ActiveX"));

  // The common folder is still cleared here, so now neither base is left.
  sources.roamingAppData.clear();
  InstallFolders withoutUser;
  EXPECT_FALSE(DiscoverInstallFolders(sources, withoutUser)) << "the user folder decides";
}

TEST_F(InstallFoldersTest, DataFolderThatCannotBeMadeFails)
{
  InstallFolderSources sources = Sources();
  // A plain file in the way makes creation fail for every account, while withheld permissions
  // would not stop a test run as root. Unlike an empty common folder, one that is set but unusable
  // is an error.
  WriteWholeFile(m_root.Path() / "blocked", "a file where a folder must go");
  sources.commonAppData = m_root / "blocked";
  InstallFolders folders;
  EXPECT_FALSE(DiscoverInstallFolders(sources, folders));
}

TEST_F(InstallFoldersTest, SystemFolderKinds)
{
  const fs::path program = m_root.Path() / "program";
  // Only these folders exist, so the other cases show that a path is returned whether or not it is
  // on disk.
  fs::create_directories(program / "System" / "Symbols");
  fs::create_directories(program / "Forms");
  const std::string p = program.string();
  // Numbers without a folder of their own, such as 2, 7 or 12, must give the program folder
  // itself.
  const struct {
    unsigned kind;
    std::string expected;
  } cases[] = {
      {1, p + "/System"},
      {3, p + "/Forms"},
      {4, p + "/System/formtools"},
      {5, p + "/System/Symbols"},
      {6, p + "/System/symbdev"},
      {9, p + "/System/ppt"},
      {10, p + "/Img"},
      {11, p + "/System/script"},
      {2, p},
      {7, p},
      {8, p},
      {0, p},
      {12, p},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetSystemFolderOfKind(p, c.kind), c.expected) << c.kind;
}

TEST(CurrentFormsFolderTest, IsTheCurrentGlobalsFormsFolderAndEmptyWithoutGlobals)
{
  {
    const TempGlobals globals;
    // The expected name is in lower case here, while the test above creates "Forms" and expects
    // that spelling.
    EXPECT_EQ(CurrentFormsFolder(), globals->GetPgmFldr() + "/forms");
  }
  // The previous globals are put back at the end, so that later tests in the same process do not
  // run without them. EXPECT_EQ does not leave the test on failure, so that line is still reached.
  kGlobals* const previous = SetCurrentGlobals(nullptr);
  EXPECT_EQ(CurrentFormsFolder(), "");
  SetCurrentGlobals(previous);
}

TEST(ProductFolderNamesTest, CurrentAndPrevious)
{
  // The tests above spell these names out, so a change of either also means changing Product's
  // default and the calls that name the previous folder.
  EXPECT_EQ(CurrentProductFolderName(), "Moravel 6");
  EXPECT_EQ(PreviousProductFolderName(), "Moravel 5");
}

TEST_F(InstallFoldersTest, PerUserInstallationFoldersLieUnderTheApplicationDataFolders)
{
  // Here the base folders come from two environment variables and not from an
  // InstallFolderSources.
  const ScopedEnv roaming("QUENDA_USER_APPDATA", (m_root.Path() / "roaming").string());
  const ScopedEnv local("QUENDA_LOCAL_APPDATA", (m_root.Path() / "local").string());
  EXPECT_EQ(BuildActiveXFolderPath(), Product("roaming", "ActiveX"));
  EXPECT_EQ(BuildLocalActiveXFolderPath(), Product("local", "ActiveX"));
  // The previous installation is looked for under the local folder, not the roaming one.
  EXPECT_EQ(BuildPreviousActiveXFolderPath(), Product("local", "ActiveX", "Moravel 5"));
  // The application-data folders are made; the installation folders are only named.
  EXPECT_TRUE(fs::is_directory(m_root.Path() / "roaming"));
  EXPECT_TRUE(fs::is_directory(m_root.Path() / "local"));
  EXPECT_FALSE(fs::exists(Product("local", "ActiveX")));
}

}  // namespace
