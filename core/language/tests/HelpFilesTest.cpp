/*
 * Checks on a temporary folder tree how FindHelpFiles chooses between a language folder and the
 * English one. The help file and each document are decided separately, so one result can mix both
 * folders.
 */
#include "core/language/HelpFiles.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(HelpFilesTest, EachDocumentComesWholeFromOneFolder)
{
  TempFolder root;
  const fs::path fr = root.Path() / "FR";
  const fs::path en = root.Path() / "EN";
  for (const char* name : {"UserGuide", "QuickStart", "TipSheet", "ReleaseNotes"})
    fs::create_directories(en / name);
  fs::create_directories(fr / "UserGuide");
  fs::create_directories(fr / "TipSheet");
  // The launcher alone makes the French user guide count, as no PDF is written beside it.
  WriteWholeFile(fr / "UserGuide" / "PDFLaunch.exe", "");
  WriteWholeFile(fr / "TipSheet" / "TipSheet.pdf", "");  // a document without its launcher does not count
  WriteWholeFile(en / "Help.chm", "");

  const HelpFiles files = FindHelpFiles(fr.string(), en.string());
  EXPECT_EQ(files.helpFile, (en / "Help.chm").string()) << "absent from the language folder";
  const struct {
    HelpDocumentKind kind;
    fs::path folder;
    const char* name;
  } cases[] = {{kUserGuide, fr, "UserGuide"},
               {kQuickStart, en, "QuickStart"},
               {kTipSheet, en, "TipSheet"},
               {kReleaseNotes, en, "ReleaseNotes"}};
  for (const auto& c : cases) {
    // The English document folders are empty, so these paths are expected without the files being
    // there. Launcher and document must name the same folder, even for the tip sheet, whose PDF
    // exists in French.
    EXPECT_EQ(files.documents[c.kind].launcher, (c.folder / c.name / "PDFLaunch.exe").string()) << c.name;
    EXPECT_EQ(files.documents[c.kind].document, (c.folder / c.name / (std::string(c.name) + ".pdf")).string())
        << c.name;
  }

  // Once the language folder has its own help file, that one wins over the English file still
  // present.
  WriteWholeFile(fr / "Help.chm", "");
  EXPECT_EQ(FindHelpFiles(fr.string(), en.string()).helpFile, (fr / "Help.chm").string());
}

}  // namespace
