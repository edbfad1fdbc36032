/*
 * Checks which export targets a document type and its export definitions lead to, and what each
 * target carries. The first test compares titles and command ids through two small helpers, the
 * second looks at kind, icon, extension and description.
 */
#include "ui/backstage/ExportTargets.h"

#include "core/commands/EditorFrameCommands.h"
#include "core/language/LoadResString.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace backstage_test {
namespace {

constexpr int kPdf = BackstageExportTarget::kPdf;
constexpr int kPresentation = BackstageExportTarget::kPresentation;
// The kind a definition gives for an export of its own; the target made from it reports kCustom.
constexpr int kOwn = 1;

std::vector<std::string> Titles(const std::vector<BackstageExportTarget>& targets)
{
  std::vector<std::string> titles;
  for (const BackstageExportTarget& target : targets)
    titles.push_back(target.title);
  return titles;
}

std::vector<int> Commands(const std::vector<BackstageExportTarget>& targets)
{
  std::vector<int> commands;
  for (const BackstageExportTarget& target : targets)
    commands.push_back(target.Command());
  return commands;
}

// A custom export's command is 40160 plus its index among all definitions, including built-in and
// left-out ones: in "custom, PDF, custom" B has index 2, hence 40162. Definitions without a menu
// text give no target. With a custom export present the definitions' order is kept; with none,
// presentation comes before PDF. Type 1 gives its two fixed targets whatever is defined, and type
// 3 gives none.
TEST(ExportTargetsTest, TheTargetsFollowTheDocumentAndItsDefinitions)
{
  const ExportDefinition pdf{kPdf, "Create PDF...", "", ""};
  const ExportDefinition slides{kPresentation, "Create Presentation...", "", ""};
  const ExportDefinition a{kOwn, "A", "Report files", "rpt"};
  const ExportDefinition b{kOwn, "B", "Data files", "dat"};
  const ExportDefinition unnamed{kOwn, "", "", "x"};
  struct Case {
    const char* name;
    int docType;
    std::vector<ExportDefinition> definitions;
    std::vector<std::string> titles;
    std::vector<int> commands;
  } const cases[] = {
      {"casebook without definitions", 7, {}, {"Create Presentation", "Create PDF"}, {40049, 40011}},
      {"casebook with the built-in two", 7, {pdf, slides}, {"Create Presentation", "Create PDF"}, {40049, 40011}},
      {"custom, PDF, custom", 7, {a, pdf, b}, {"A", "Create PDF", "B"}, {40160, 40011, 40162}},
      {"custom, PDF, presentation, custom",
       7,
       {a, pdf, slides, b},
       {"A", "Create PDF", "Create Presentation", "B"},
       {40160, 40011, 40049, 40163}},
      {"own exports only, the first unnamed", 7, {unnamed, a, b}, {"A", "B"}, {40161, 40162}},
      {"a built-in one without a menu text", 7, {{kPdf, "", "", ""}, a}, {"A"}, {40161}},
      {"zeruriz master",
       1,
       {a},
       {"Create Zeruriz XML Schema", "Create a Localization XML document of this zeruriz"},
       {40104, 40105}},
      {"another document", 3, {a}, {}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<BackstageExportTarget> targets = ExportTargetsFor(c.docType, c.definitions, "Z.brfs", "Traffic");
    EXPECT_EQ(Titles(targets), c.titles) << c.name;
    EXPECT_EQ(Commands(targets), c.commands) << c.name;
  }
}

TEST(ExportTargetsTest, EachTargetHasItsIconExtensionAndDescription)
{
  // The two built-in definitions leave the extension empty, yet their targets carry "pdf" and
  // "pptx"; only the custom one takes it from its definition.
  const std::vector<BackstageExportTarget> casebook = ExportTargetsFor(
      7, {{kOwn, "A", "Report files", "rpt"}, {kPdf, "P", "", ""}, {kPresentation, "S", "", ""}}, "Z.brfs", "Traffic");
  ASSERT_EQ(casebook.size(), 3u);
  struct Row {
    int kind;
    unsigned icon;
    bool fileIcon;
    std::string extension;
    std::string description;
  } const rows[] = {
      {BackstageExportTarget::kCustom, 178, true, "rpt",
       "This is a custom export target defined by the zeruriz Z.brfs (Traffic). It allows you to export Report files."},
      {kPdf, 174, true, "pdf", LoadResString(40547)},
      {kPresentation, 175, true, "pptx", LoadResString(40548)},
  };
  for (std::size_t i = 0; i < casebook.size(); ++i) {
    EXPECT_EQ(casebook[i].exportKind, rows[i].kind) << i;
    EXPECT_EQ(casebook[i].iconId, rows[i].icon) << i;
    EXPECT_EQ(casebook[i].useFileIcon, rows[i].fileIcon) << i;
    EXPECT_EQ(casebook[i].fileExtension, rows[i].extension) << i;
    EXPECT_EQ(casebook[i].description, rows[i].description) << i;
  }
  // Pins the actual wording, since the rows above compare one resource text with another and would
  // also match if both were empty.
  EXPECT_EQ(LoadResString(40547), "Create a PDF document of this casebook.");
  // Both targets of type 1 share one icon and do not use a file icon.
  for (const BackstageExportTarget& target : ExportTargetsFor(1, {}, "", "")) {
    EXPECT_EQ(target.iconId, 173u);
    EXPECT_FALSE(target.useFileIcon);
  }
}

}  // namespace
}  // namespace backstage_test
