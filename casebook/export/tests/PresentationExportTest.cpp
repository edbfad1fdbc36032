// The presentation export command with a recording save prompt and program starter: the one
// argument of the generator, and what stops it from being started.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/export/PresentationData.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/tables/ZerurizProperties.h"
#include "core/testing/TempGlobals.h"
#include "shell/StartProgram.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace presentation_export_test {
namespace {

namespace fs = std::filesystem;

// Each test changes one input of the fixture, calls ExportPresentation and reads what the
// recorders caught. The prompter, the program starter and the services are global hooks, so the
// constructor saves the previous ones and the destructor puts them back. The lambdas capture this
// and must not stay installed after the fixture is gone.
class PresentationExportTest : public ::testing::Test {
protected:
  PresentationExportTest()
  {
    m_strings.Set(6787, "Unable to open %1");
    m_strings.Set(7050, "pptx");
    m_strings.Set(7051, "Presentation files");
    m_strings.Set(7055, "No presentation template folder is configured for the zeruriz %1.");
    // An empty answer plays the user cancelling: the prompter then returns false. The request is
    // recorded either way.
    m_previousPrompter = SetFilePrompter([this](const FilePromptRequest& request, std::string& path) {
      prompts.push_back(request);
      path = answer;
      return !answer.empty();
    });
    // One entry of started is a whole command: the program first, then its arguments in order. The
    // returned number is the error code of the start, 0 for success.
    m_previousStarter =
        shell::SetProgramStarter([this](const std::string& program, const std::vector<std::string>& arguments) {
          started.push_back({program});
          started.back().insert(started.back().end(), arguments.begin(), arguments.end());
          return startResult;
        });
    // The pause does nothing, so a wait inside the export costs the tests no time.
    PresentationServices services;
    services.pause = [](std::chrono::milliseconds) {};
    m_previousServices = SetPresentationServices(services);

    // The generator only has to exist as a file. It is never run, because the starter above merely
    // records the call.
    fs::create_directories(generator.parent_path());
    std::ofstream(generator) << "#!/bin/sh\n";
    fs::create_directories(templates);
    // A zeruriz master is its own zeruriz: its custom settings name the template folder.
    document.SetTitle("Case 12.zqt");
    document.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    // This description is the name that the message about a missing template folder quotes.
    document.SetDocProperty(CCasebookDoc::kPropFsDescription, "Traffic Collision");
    SetTemplateFolder(templates.string());
  }
  // The hooks are put back here, while the vectors they write to still exist; members are
  // destroyed only after this body.
  ~PresentationExportTest() override
  {
    SetPresentationServices(m_previousServices);
    shell::SetProgramStarter(m_previousStarter);
    SetFilePrompter(m_previousPrompter);
  }

  // The folder goes into the XML unescaped. Quotes are legal in element text, but a folder
  // containing an ampersand or a less-than sign would make the settings ill-formed.
  void SetTemplateFolder(const std::string& folder)
  {
    document.SetDocProperty(kDocPropFsCustSettings,
                            "<settings><setting name=\"PptTemplateFolder\">" + folder + "</setting></settings>");
  }

  // The data files in the work folder.
  std::vector<fs::path> DataFiles() const
  {
    std::vector<fs::path> files;
    const fs::path folder = m_globals->GetUserFldr();
    // The iterator would throw on a folder that does not exist, so a missing work folder counts as
    // holding no data files.
    if (fs::exists(folder))
      for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".ini")
          files.push_back(entry.path());
    return files;
  }

  TempGlobals m_globals;
  // The export offers this folder as the starting folder of the save prompt.
  TempProfile m_profile{"[Folders]\r\nPowerPoint=/home/user/decks\r\n"};
  FakeStringTable m_strings;
  MessageBoxRecorder m_messages;
  TempFolder m_folder{"quenda-presentation"};
  // Declaration order matters: this initializer reads m_globals and the next one m_folder, so both
  // must be declared earlier.
  const fs::path generator = fs::path(m_globals->GetFolders().forms) / "utils" / "Slatework";
  // The quotes, the space and the semicolon would be split or interpreted by a shell. The first
  // test expects the path to reach the generator unchanged.
  const fs::path templates = m_folder.Path() / "my \"templates\"; x";
  CCasebookDoc document;
  std::string answer = "/home/user/decks/Case 12.pptx";
  int startResult = 0;
  std::vector<FilePromptRequest> prompts;
  std::vector<std::vector<std::string>> started;

private:
  FilePrompter m_previousPrompter;
  shell::ProgramStarter m_previousStarter;
  PresentationServices m_previousServices;
};

TEST_F(PresentationExportTest, TheGeneratorGetsOutputDataFileAndTemplateFolderAsOneArgument)
{
  document.ExportPresentation();
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_TRUE(prompts[0].save);
  // The title "Case 12.zqt" loses its extension before the new one is added.
  EXPECT_EQ(prompts[0].fileName, "Case 12.pptx");
  EXPECT_EQ(prompts[0].defaultExtension, "pptx");
  EXPECT_EQ(prompts[0].filters, (std::vector<std::pair<std::string, std::string>>{{"Presentation files", "*pptx"}}));
  EXPECT_EQ(prompts[0].initialFolder, "/home/user/decks");
  const std::vector<fs::path> data = DataFiles();
  // This stops the test before data[0] is read from an empty list.
  ASSERT_EQ(data.size(), 1u);
  // Comparing the whole list also proves that there was exactly one start, with exactly one
  // argument: the three paths joined by vertical bars.
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{
                         {generator.string(), answer + "|" + data[0].string() + "|" + templates.string()}}));
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(PresentationExportTest, ACancelledPromptDoesNothing)
{
  answer.clear();
  document.ExportPresentation();
  EXPECT_TRUE(started.empty());
  // A cancelled export must not leave a data file behind either.
  EXPECT_TRUE(DataFiles().empty());
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(PresentationExportTest, AMissingGeneratorIsNamedAndNothingStarts)
{
  fs::remove(generator);
  document.ExportPresentation();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"Unable to open " + generator.string()});
}

TEST_F(PresentationExportTest, ATemplateFolderThatIsNoFolderIsNamedAndNothingStarts)
{
  // The path exists but is a regular file, so a mere check for existence would not be enough to
  // pass this test.
  const fs::path file = m_folder.Path() / "template.potx";
  std::ofstream(file) << "x";
  SetTemplateFolder(file.string());
  document.ExportPresentation();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(m_messages.Texts(), std::vector<std::string>{"Unable to open " + file.string()});
}

TEST_F(PresentationExportTest, WithoutATemplateFolderTheUserLearnsWhichZerurizLacksIt)
{
  // An empty setting gets its own message, which names the zeruriz; a bad folder is reported by
  // its path.
  SetTemplateFolder("");
  document.ExportPresentation();
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(
      m_messages.Texts(),
      std::vector<std::string>{"No presentation template folder is configured for the zeruriz Traffic Collision."});
}

TEST_F(PresentationExportTest, AFailedStartShowsTheSystemsReason)
{
  startResult = EACCES;
  document.ExportPresentation();
  // The starter records the call before it returns the error, so the failed attempt counts as one
  // entry.
  EXPECT_EQ(started.size(), 1u);
  ASSERT_EQ(m_messages.shown.size(), 1u);
  // Only the system's text for the error is looked for, which leaves the wording around it free.
  EXPECT_NE(m_messages.shown[0].first.find(std::strerror(EACCES)), std::string::npos) << m_messages.shown[0].first;
}

TEST_F(PresentationExportTest, TheProposedNameFallsBackToTheControlNameCutAtItsLastDot)
{
  document.SetTitle("");
  document.ExportPresentation();
  ASSERT_EQ(prompts.size(), 1u);
  std::string expected = m_globals->GetControlName();
  // A name such as "a.b.c" becomes "a.b". Without a dot nothing may be erased, since erase throws
  // when given npos.
  if (const std::size_t dot = expected.rfind('.'); dot != std::string::npos)
    expected.erase(dot);
  EXPECT_EQ(prompts[0].fileName, expected + ".pptx");
}

}  // namespace
}  // namespace presentation_export_test
