// The staged generator program, started by the casebook's presentation export on the data file the
// export wrote: its log appears beside the data file. On a data file with form items the run ends at
// the model's start until a presentation model is installed, which the log records (no display, so
// no message box).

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

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace slatework_program_test {
namespace {

namespace fs = std::filesystem;

// The log once it holds `ended`, waiting for the program at most ten seconds.
std::string LogOnceEnded(const fs::path& log, const std::string& ended)
{
  std::string text;
  for (int wait = 0; wait < 200 && text.find(ended) == std::string::npos; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    text = ReadWholeFile(log);
  }
  return text;
}

TEST(SlateworkProgramTest, TheExportStartsTheStagedProgramWhichLogsBesideTheDataFile)
{
  const fs::path staged = fs::path(std::getenv("QUENDA_BUILD_DIR")) / "program" / "Forms" / "utils" / "Slatework";
  ASSERT_TRUE(fs::exists(staged)) << staged;
  TempGlobals globals;
  TempProfile profile{"[Folders]\r\nPowerPoint=/home/user/decks\r\n"};
  FakeStringTable strings;
  MessageBoxRecorder messages;
  TempFolder folder{"quenda-slatework-program"};
  // The program folder of the globals holds the staged program where the export looks for it.
  const fs::path generator = fs::path(globals->GetFolders().forms) / "utils" / "Slatework";
  fs::create_directories(generator.parent_path());
  fs::copy_file(staged, generator);
  const fs::path templates = folder / "templates";
  fs::create_directories(templates);
  const std::string output = (folder / "Case 12.pptx").string();
  const FilePrompter previousPrompter = SetFilePrompter([&](const FilePromptRequest&, std::string& path) {
    path = output;
    return true;
  });
  PresentationServices services;
  services.pause = [](std::chrono::milliseconds) {};
  const PresentationServices previousServices = SetPresentationServices(services);

  CCasebookDoc document;
  document.SetTitle("Case 12.zqt");
  document.SetDocProperty(CCasebookDoc::kPropDocType, "1");
  document.SetDocProperty(CCasebookDoc::kPropFsDescription, "Traffic Collision");
  document.SetDocProperty(kDocPropFsCustSettings, "<settings><setting name=\"PptTemplateFolder\">" +
                                                      templates.string() + "</setting></settings>");
  document.ExportPresentation();
  SetPresentationServices(previousServices);
  SetFilePrompter(previousPrompter);
  ASSERT_TRUE(messages.shown.empty());

  // The data file the export wrote, and the program's log beside it once the run has ended.
  fs::path dataFile;
  for (const auto& entry : fs::recursive_directory_iterator(globals->GetUserFldr()))
    if (entry.path().extension() == ".ini")
      dataFile = entry.path();
  ASSERT_FALSE(dataFile.empty());
  const fs::path log = dataFile.parent_path() / ("tmp_" + dataFile.stem().string() + ".log");
  // The casebook has no form items: nothing to place.
  const std::string text = LogOnceEnded(log, "Message: There is no presentation available.");
  EXPECT_NE(text.find("Current Ini File: " + dataFile.string() + "\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Message: There is no presentation available. Please fill in information."), std::string::npos)
      << text;
  EXPECT_FALSE(fs::exists(output));
}

TEST(SlateworkProgramTest, WithoutAPresentationModelTheProgramEndsAtItsStart)
{
  const fs::path staged = fs::path(std::getenv("QUENDA_BUILD_DIR")) / "program" / "Forms" / "utils" / "Slatework";
  TempFolder folder{"quenda-slatework-program"};
  const fs::path dataFile = folder / "case12.ini";
  WriteWholeFile(dataFile, "[FormText]\r\nItemCount=1\r\n[FormItem1]\r\nName=SlideSelector\r\nValue=A.pptx\r\n");
  const std::string output = (folder / "out.pptx").string();
  ASSERT_EQ(shell::StartProgram(staged.string(), {output + "|" + dataFile.string() + "|" + folder.Path().string()}), 0);
  const std::string ended = "429 (Slatework) ActiveX component can't create object 0 Error Line: 7";
  const std::string text = LogOnceEnded(folder / "tmp_case12.log", ended);
  EXPECT_NE(text.find("Message: The presentation writer could not be started. Please verify the installation."),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(ended), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(output));
}

}  // namespace
}  // namespace slatework_program_test
