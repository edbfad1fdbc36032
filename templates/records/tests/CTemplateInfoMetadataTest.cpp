/*
 * Checks what a record holds after SetMetadata reads a metadata text, and when a translations file
 * replaces its group, label and description. The first test runs a table of texts, each on a new
 * record, and compares levels, description, keywords, logged errors and the text that is kept. The
 * second works in a temporary folder and depends on its own order of steps, because the
 * translations document is shared by the whole process and stays open once a call has found it.
 */
#include "core/base/Log.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/records/TemplateFileMetadata.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// One metadata text and the state expected after it. An empty `errors` doesn't mean success: the
// text that is not XML logs no error either, yet fills nothing.
struct MetadataCase {
  const char* name;
  std::string metadata;
  std::vector<std::string> levels;  // collection, diagram, group, label
  std::string description;
  std::set<std::string> keywords;
  std::vector<std::string> errors;
};

// Fields are looked for one after another, so a refusal keeps the fields before it and leaves the
// later ones empty. With Group placed before Diagram, the search for Diagram passes over Group, D
// is taken, and the search for Group then starts too late to find it. An empty Label still keeps
// description "d" but loses keyword "k".
TEST(TemplateInfoMetadata, SetMetadataTakesTheFieldsInOrderAndStopsAtTheFirstRefusal)
{
  const std::vector<MetadataCase> cases = {
      {"full",
       "<Template><Collection>Streets</Collection><Diagram>Incident</Diagram><Group>Crossings</Group><Filename>x.pwdt"
       "</Filename><Description>Two roads</Description><Label>Four way</Label><KeywordList><Keyword>road</Keyword>"
       "<Keyword>cross</Keyword></KeywordList></Template>",
       {"Streets", "Incident", "Crossings", "Four way"},
       "Two roads",
       {"road", "cross"},
       {}},
      {"group before diagram",
       "<Template><Collection>C</Collection><Group>G</Group><Diagram>D</Diagram></Template>",
       {"C", "D", "", ""},
       "",
       {},
       {"Invalid template metadata - Missing <Group> node"}},
      {"no collection",
       "<Template><Diagram>D</Diagram></Template>",
       {"", "", "", ""},
       "",
       {},
       {"Invalid template metadata - Missing <Collection> node"}},
      {"empty diagram",
       "<Template><Collection>C</Collection><Diagram/></Template>",
       {"C", "", "", ""},
       "",
       {},
       {"Invalid template metadata - Required <Diagram> value is empty"}},
      {"empty group",
       "<Template><Collection>C</Collection><Diagram>D</Diagram><Group></Group></Template>",
       {"C", "D", "", ""},
       "",
       {},
       {"Invalid template metadata - Required <Group> value is empty"}},
      {"empty label",
       "<Template><Collection>C</Collection><Diagram>D</Diagram><Group>G</Group><Description>d</Description><Label/>"
       "<KeywordList><Keyword>k</Keyword></KeywordList></Template>",
       {"C", "D", "G", ""},
       "d",
       {},
       {"Invalid template metadata - Required <Label> value is empty"}},
      {"no template root",
       "<Other><Collection>C</Collection></Other>",
       {"", "", "", ""},
       "",
       {},
       {"Invalid template metadata - Missing <Template> node"}},
      {"not XML", "<Template><Collection>C", {"", "", "", ""}, "", {}, {}},
      {"the default text",
       TemplateFileMetadata::kDefaultMetadata,
       {"Unspecified", "Incident", "Unspecified", ""},
       "",
       {"Unspecified"},
       {"Invalid template metadata - Missing <Label> node"}},
  };
  for (const MetadataCase& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    CTemplateInfo info;
    // The language "de" keeps the translations out, so the expected values come from the text
    // alone.
    info.SetMetadata(c.metadata, "/nonexistent", "de");
    EXPECT_EQ(info.GetDomains(), c.levels);
    EXPECT_EQ(info.GetDescription(), c.description);
    EXPECT_EQ(info.GetKeywords(), c.keywords);
    EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogError)), c.errors);
    // The text is kept when no error was logged and a collection came out, which excludes the text
    // that is not XML. The one refusal that still keeps it is a missing Label node, so the default
    // text stays although it logs an error; its keyword is read too. An empty Label has another
    // message and does not keep the text.
    const bool kept = c.errors.empty() ? c.levels[0] != "" : c.errors[0].find("Label> node") != std::string::npos;
    EXPECT_EQ(info.GetMetadata(), kept ? c.metadata : "");
  }
}

TEST(TemplateInfoMetadata, ExampleTemplatesInEnglishAreTranslatedFromTheTranslationsFile)
{
  TempFolder folder{"quenda-template-translations"};
  const auto metadata = [](const std::string& group, const std::string& label) {
    return "<Template><Collection>Streets</Collection><Diagram>Incident</Diagram><Group>" + group +
           "</Group><Description>old</Description><Label>" + label + "</Label></Template>";
  };
  LogCapture log;
  CTemplateInfo missing;
  // Made before the file exists, so the miss is logged and the document stays closed for a later
  // try. This must be the first English lookup in the process: with the document already open, no
  // "Did not find" record would appear.
  missing.SetMetadata(metadata("Example", "a"), folder.Path().string(), "EN");
  const std::string file = (folder / "System/Templates/Metadata/EN/TemplateTranslations_EN.xml").string();
  EXPECT_EQ(LogMessages(log.Text(), LogSeverityTag(kLogInfo)), std::vector<std::string>{"Did not find: " + file});

  // The file has to be complete before the next call, which opens it and keeps that document for
  // the rest of the process.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  WriteWholeFile(file,
                 "<Translations><T path=\"Streets\\Incident\\Example\\a\"><Group>Beispiel</Group><Label>A"
                 "</Label><Description>new</Description></T><T path=\"Streets\\Incident\\example\\b\"><Group>"
                 "G</Group><Description>nd</Description></T></Translations>");
  CTemplateInfo translated;
  translated.SetMetadata(metadata("Example", "a"), folder.Path().string(), "EN");
  EXPECT_EQ(translated.GetTemplatePath(), "Streets\\Incident\\Beispiel\\A");
  EXPECT_EQ(translated.GetDescription(), "new");
  CTemplateInfo noLabel;
  // The group "example" in lower case counts as an example group as well. The path
  // Streets\Incident\example\b matches the second element exactly, and its absent Label gives an
  // empty text that overwrites "b". The language is written "en" here, but the open document is
  // used without building a file name again.
  noLabel.SetMetadata(metadata("example", "b"), folder.Path().string(), "en");
  EXPECT_EQ(noLabel.GetTemplatePath(), "Streets\\Incident\\G\\") << "a missing Label empties level 3";
  CTemplateInfo noMatch;
  // No element has the path ending in "z", so the record keeps its own group and label.
  noMatch.SetMetadata(metadata("Example", "z"), folder.Path().string(), "en");
  EXPECT_EQ(noMatch.GetTemplatePath(), "Streets\\Incident\\Example\\z");
  CTemplateInfo german;
  german.SetMetadata(metadata("Example", "a"), folder.Path().string(), "de");
  EXPECT_EQ(german.GetTemplatePath(), "Streets\\Incident\\Example\\a");
  const std::vector<std::string> infos = LogMessages(log.Text(), LogSeverityTag(kLogInfo));
  // Three English calls follow the writing of the file, yet only the first of them opens it.
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Translating templates from: " + file), 1) << "opened once";
}

}  // namespace
