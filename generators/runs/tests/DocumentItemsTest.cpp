// The word-processor generator's reading of its data file into the collector: the display filter, the
// document selectors and parts, table headings and cells, link references, photographs, diagrams and
// custom images.

#include "generators/runs/DocumentItems.h"

#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/runs/DataFileCollection.h"
#include "generators/runs/tests/SlateworkRunFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators {
namespace {

using slatework_test::kP;

// A record: every field followed by the delimiter.
std::string R(const std::vector<std::string>& fields)
{
  // The delimiter closes a field rather than standing between two, so an empty last field still
  // shows: the two fields 0 and A give 0, kP, A, kP.
  std::string record;
  for (const std::string& field : fields)
    record += field + kP;
  return record;
}

// The collector's lists keep an empty entry at index 0 so that real records count from 1. This
// drops that entry, which lets a case list just its records. It needs a list that has been
// initialized, since an empty one has no first entry to step over.
std::vector<std::string> Records(const FormItemInfoCls::List& list)
{
  return std::vector<std::string>(list.begin() + 1, list.end());
}

class DocumentItemsTest : public ::testing::Test {
protected:
  // The test framework builds a new fixture for each test, so every test starts with a delimiter
  // set and with lists that hold nothing but their leading entry.
  DocumentItemsTest()
  {
    collector.SetDelimiter(kP);
    collector.InitializeContainers();
  }

  // The data file of the given sections, read with the pattern.
  std::vector<std::string> Collect(const std::string& sections, std::int16_t count, const std::string& pattern)
  {
    // The file has to be written before the reading starts. The count is handed on as given and
    // not taken from the sections, so a case must keep the two in step.
    WriteWholeFile(dataFile, sections);
    return CollectDocumentItems(Reading(), count, pattern);
  }
  DataFileReading Reading()
  {
    // With kEndsRun a bad value leaves the reading as a GeneratorError, which the failure tests
    // below rely on.
    return {dataFileText, languageFile, collector, log, progressForm, ItemFailure::kEndsRun};
  }

  // The order of these members matters: the data file's path and the log are built from the
  // folder, and the progress form from the log and the call list. They are destroyed in reverse,
  // so the folder outlives what points into it.
  TempFolder folder{"quenda-document-items"};
  const std::filesystem::path dataFile = folder / "case12.ini";
  const std::string dataFileText = dataFile.string();
  const std::string languageFile;
  FormItemInfoCls collector;
  ErrorClass log = LogIn(folder.Path());
  std::vector<std::string> progress;
  slatework_test::RecordingProgressForm progressForm{log, progress};
};

// Sections are numbered from 1. The keys must end with a line break, or the next section's heading
// would run on from the last value.
std::string Item(int k, const std::string& keys)
{
  return "[FormItem" + std::to_string(k) + "]\r\n" + keys;
}

// The two record lists are given without the collector's leading empty entry, while the selected
// templates include their entry for part 0.
struct ItemsCase {
  const char* name;
  std::string sections;
  std::int16_t count;
  // A star collects everything. Other patterns are tried against the item's classification, so ^S
  // takes Secret and leaves Unclassified. An empty pattern takes the items whose classification is
  // not empty.
  const char* pattern;
  // A record holds the part, name, value, type and number of links, then the links. Numbered
  // references come first and the plain one last: two numbered and one plain give 3, r1, r2,
  // plain. A table's heading record has only the part, the table name and the type, and leaves the
  // link count empty.
  std::vector<std::string> formItems;
  // A cell record holds the part, table name, row, column and text. A row or column that the item
  // lacks becomes 0, and a br tag in the text becomes CR LF.
  std::vector<std::string> tableItems;
  // Entry 0 belongs to the items ahead of the first selector and is empty when there is no
  // selector. Entry k names the template of part k.
  std::vector<std::string> selected;
};

class DocumentItemsTableTest : public DocumentItemsTest, public ::testing::WithParamInterface<ItemsCase> {};

TEST_P(DocumentItemsTableTest, CollectsTheRecordsOfEachPart)
{
  const ItemsCase& test = GetParam();
  // The reading has to come first because it fills the collector that the next two checks look at.
  EXPECT_EQ(Collect(test.sections, test.count, test.pattern), test.selected);
  EXPECT_EQ(Records(collector.FormItems()), test.formItems);
  EXPECT_EQ(Records(collector.TableItems()), test.tableItems);
  EXPECT_TRUE(LogTexts(folder.Path()).empty());
}

// One item for each way the filter can go: an empty classification, one that starts with S, none
// at all on the specially treated name seal, and one that starts with another letter.
const std::string kClassified = Item(1, "Name=A\r\nType=fiText\r\nValue=a\r\nClassification=\r\n") +
                                Item(2, "Name=B\r\nType=fiText\r\nValue=b\r\nClassification=Secret\r\n") +
                                Item(3, "Name=seal\r\nType=fiPic\r\nValue=s\r\n") +
                                Item(4, "Name=C\r\nType=fiText\r\nValue=c\r\nClassification=Unclassified\r\n");

// In the selector case I0 falls in part 0 and A.docx opens part 1. The docselector with an empty
// value opens no part and adds no record, so I1b stays in part 1, and B.docx opens part 2. In the
// table cases a heading is written whenever the table name differs from that of the cell before or
// the part has changed: A, B, A gives three headings, while Loss followed by LOSS gives one,
// though each cell keeps its own spelling.
INSTANTIATE_TEST_SUITE_P(
    DataFiles, DocumentItemsTableTest,
    ::testing::Values(
        ItemsCase{"StarCollectsEverything",
                  kClassified,
                  4,
                  "*",
                  {R({"0", "A", "a", "fiText", "0"}), R({"0", "B", "b", "fiText", "0"}),
                   R({"0", "seal", "s", "fiPic", "0"}), R({"0", "C", "c", "fiText", "0"})},
                  {},
                  {""}},
        ItemsCase{"PatternAndTheAlwaysCollectedNames",
                  kClassified,
                  4,
                  "^S",
                  {R({"0", "B", "b", "fiText", "0"}), R({"0", "seal", "s", "fiPic", "0"})},
                  {},
                  {""}},
        ItemsCase{"PipeFormCollectsTheClassified",
                  kClassified + Item(5, "Name=InsigniaRIGHT\r\nValue=i\r\n"),
                  5,
                  "",
                  {R({"0", "B", "b", "fiText", "0"}), R({"0", "seal", "s", "fiPic", "0"}),
                   R({"0", "C", "c", "fiText", "0"}), R({"0", "InsigniaRIGHT", "i", "", "0"})},
                  {},
                  {""}},
        ItemsCase{"SelectorsMakeTheParts",
                  Item(1, "Name=I0\r\nValue=v0\r\n") + Item(2, "Name=DocSelector\r\nValue=A.docx\r\n") +
                      Item(3, "Name=I1\r\nValue=v1\r\n") + Item(4, "Name=docselector\r\nValue=\r\n") +
                      Item(5, "Name=I1b\r\nValue=v1b\r\n") + Item(6, "Name=DocSelector\r\nValue=B.docx\r\n") +
                      Item(7, "Name=I2\r\nValue=v2\r\n"),
                  7,
                  "*",
                  {R({"0", "I0", "v0", "", "0"}), R({"1", "I1", "v1", "", "0"}), R({"1", "I1b", "v1b", "", "0"}),
                   R({"2", "I2", "v2", "", "0"})},
                  {},
                  {"", "A.docx", "B.docx"}},
        ItemsCase{"SlideSelectorDropped", Item(1, "Name=SlideSelector\r\nValue=S.pptx\r\n"), 1, "*", {}, {}, {""}},
        ItemsCase{"AlternatingTablesHeadEachRun",
                  Item(1, "Name=c1\r\nType=fiTable\r\nTableName=A\r\nRow=1\r\nColumn=1\r\nValue=x<br />y\r\n") +
                      Item(2, "Name=c2\r\nType=fiGrid\r\nTableName=B\r\nRow=1\r\nColumn=2\r\nValue=b\r\n") +
                      Item(3, "Name=c3\r\nType=fiTable\r\nTableName=A\r\nValue=a\r\n"),
                  3,
                  "*",
                  {R({"0", "A", "", "fiTable", ""}), R({"0", "B", "", "fiGrid", ""}), R({"0", "A", "", "fiTable", ""})},
                  {R({"0", "A", "1", "1", "x\r\ny"}), R({"0", "B", "1", "2", "b"}), R({"0", "A", "0", "0", "a"})},
                  {""}},
        ItemsCase{"TableNamesCompareWithoutCase",
                  Item(1, "Name=c1\r\nTableName=Loss\r\nRow=1\r\nColumn=1\r\nValue=1\r\n") +
                      Item(2, "Name=c2\r\nTableName=LOSS\r\nRow=2\r\nColumn=1\r\nValue=2\r\n"),
                  2,
                  "*",
                  {R({"0", "Loss", "", "", ""})},
                  {R({"0", "Loss", "1", "1", "1"}), R({"0", "LOSS", "2", "1", "2"})},
                  {""}},
        ItemsCase{"ANewSelectorHeadsTheTableAgain",
                  Item(1, "Name=c1\r\nTableName=Loss\r\nRow=1\r\nColumn=1\r\nValue=1\r\n") +
                      Item(2, "Name=DocSelector\r\nValue=A.docx\r\n") +
                      Item(3, "Name=c2\r\nTableName=Loss\r\nRow=1\r\nColumn=1\r\nValue=2\r\n"),
                  3,
                  "*",
                  {R({"0", "Loss", "", "", ""}), R({"1", "Loss", "", "", ""})},
                  {R({"0", "Loss", "1", "1", "1"}), R({"1", "Loss", "1", "1", "2"})},
                  {"", "A.docx"}},
        ItemsCase{"NumberedAndPlainLinkReferencesAllKept",
                  Item(1,
                       "Name=L\r\nValue=v\r\nLinkReference=plain\r\nLinkReference1=r1\r\nLinkReference2=r2\r\n"
                       "LinkReferenceCount=2\r\n"),
                  1,
                  "*",
                  {R({"0", "L", "v", "", "3", "r1", "r2", "plain"})},
                  {},
                  {""}},
        ItemsCase{"PlainLinkReferenceAlone",
                  Item(1, "Name=M\r\nValue=w\r\nLinkReference=only\r\n"),
                  1,
                  "*",
                  {R({"0", "M", "w", "", "1", "only"})},
                  {},
                  {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentItemsTest, AMalformedLinkCountOrARejectedPatternFailsTheReading)
{
  // A count that is not a number throws instead of being taken as 0.
  EXPECT_THROW(Collect(Item(1, "Name=L\r\nLinkReferenceCount=many\r\n"), 1, "*"), GeneratorError);
  // The item carries a classification so that there is a text to try the pattern on; the pattern
  // is an unclosed bracket, which is no valid regular expression.
  EXPECT_THROW(Collect(Item(1, "Name=L\r\nClassification=Secret\r\n"), 1, "["), GeneratorError);
  EXPECT_TRUE(LogTexts(folder.Path()).empty()) << "the run's failure path writes the one record";
}

// The eighth field of a photo's record is its class. Both photos keep their meta item and its text
// at the end of the record, but only the exact spelling also copies Secret into the eighth field.
TEST_F(DocumentItemsTest, OnlyTheExactMetaItemNameSetsThePhotosClass)
{
  WriteWholeFile(dataFile,
                 "[Photo1]\r\nItemCount=1\r\nMetaItem1=PhotoSecurityClass\r\nText1=Secret\r\n"
                 "[Photo2]\r\nItemCount=1\r\nMetaItem1=photosecurityclass\r\nText1=Secret\r\n");
  CollectPhotos(Reading(), 2);
  // Two photos and the leading entry make three. The check stops the test here if one is missing,
  // before the indexes below are used.
  ASSERT_EQ(collector.PhotoItems().size(), 3u);
  EXPECT_EQ(collector.PhotoItems()[1],
            R({"Photo1", "", "", "", "", "", "", "Secret", "", "1", "PhotoSecurityClass", "", "Secret", ""}));
  EXPECT_EQ(collector.PhotoItems()[2],
            R({"Photo2", "", "", "", "", "", "", "", "", "1", "photosecurityclass", "", "Secret", ""}));
}

TEST_F(DocumentItemsTest, ADiagramWithoutSizesGetsTheDefaults)
{
  WriteWholeFile(dataFile, "[Diagram1]\r\npath=/d.png\r\n");
  CollectDiagrams(Reading(), 1);
  // Only the path is given, so the two sizes of 100, the 1.0 and the closing 0 are all filled in
  // by the reading.
  EXPECT_EQ(Records(collector.DiagramItems()),
            std::vector<std::string>{R({"Diagram1", "100", "100", "/d.png", "1.0", "", "", "0"})});
}

TEST_F(DocumentItemsTest, FiveCustomImagesMoveTheBarThroughEachFifth)
{
  std::string sections;
  for (int k = 1; k <= 5; ++k)
    sections += "[CustomImage" + std::to_string(k) + "]\r\npath=/i" + std::to_string(k) + ".png\r\n";
  WriteWholeFile(dataFile, sections);
  CollectCustomImages(Reading(), 5);
  std::vector<std::string> bars;
  // The form records its other calls in the same list, so the bar's moves are picked out by their
  // prefix.
  for (const std::string& call : progress)
    if (call.starts_with("UpdatePB"))
      bars.push_back(call);
  // One move per image: the first number climbs from 1 to 5 while the other three stay the same.
  EXPECT_EQ(bars, (std::vector<std::string>{"UpdatePB 1 0 5 10", "UpdatePB 2 0 5 10", "UpdatePB 3 0 5 10",
                                            "UpdatePB 4 0 5 10", "UpdatePB 5 0 5 10"}));
  EXPECT_EQ(collector.CustomImageItems().size(), 6u);
}

TEST_F(DocumentItemsTest, AnEmptyOrMalformedCountFailsWhereFailuresEndTheRun)
{
  WriteWholeFile(dataFile, "[counts]\r\nphotos=\r\n");
  // The same empty count is read in both modes: where failures end the run it throws, and where
  // they are logged it counts as 0 and the reading goes on.
  EXPECT_THROW(ReadDataFileCounts(dataFileText, ItemFailure::kEndsRun), GeneratorError);
  EXPECT_EQ(ReadDataFileCounts(dataFileText, ItemFailure::kLogged).photos, 0);
  // The number is well formed but above 32767, the largest value of the 16-bit type in which item
  // counts are passed. The file is written anew, so the empty photo count above cannot be what
  // throws.
  WriteWholeFile(dataFile, "[FormText]\r\nItemCount=40000\r\n");
  EXPECT_THROW(ReadDataFileCounts(dataFileText, ItemFailure::kEndsRun), GeneratorError);
}

}  // namespace
}  // namespace generators
