/*
 * Template files with chosen header versions and metadata are written into a temporary folder, and
 * the results are checked in the catalogue, the parse counters and the log. A scan walks the
 * folders set in the context, loads each template through the virtual LoadTemplateFromFile and
 * enters the readable ones by path. Other tests take the steps singly: building and parsing the
 * metadata text, rewriting it inside a file, and reading a composite document with many templates.
 * The context must have its folders before a scan starts, and one running scan holds off a scan by
 * another dictionary.
 */
#include "core/base/Log.h"
#include "markup/XmlCursor.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/library/tests/TemplateDictionaryFixture.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/records/TemplateFileMetadata.h"
#include "templates/tests/TemplateFiles.h"
#include "tests/support/LogRecords.h"
#include "tests/support/Unprivileged.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Header metadata in which only the label and the description vary. The label goes into the XML
// unescaped, so callers must pass text without markup characters. There is no Filename element.
std::string Metadata(const std::string& label)
{
  return "<Template><Collection>Streets</Collection><Diagram>Incident</Diagram><Group>Crossings</Group><Description>"
         "About " +
         label + "</Description><Label>" + label +
         "</Label><KeywordList><Keyword>road</Keyword></KeywordList></Template>";
}

class TemplateScan : public TemplateDictionaryFixture, public ::testing::Test {
protected:
  // The messages of one severity in the order they were logged, which is what lets tests ask for
  // the last one.
  std::vector<std::string> Records(int severity) const { return LogMessages(m_log.Text(), LogSeverityTag(severity)); }
};

TEST_F(TemplateScan, TheScanCataloguesWellFormedTemplatesAndCountsTheFailedOnes)
{
  // Seven files count as parsed: V156, V155, Loud, Deep, V153, Not a casebook and ReadOnly. V153
  // and Not a casebook fail, which leaves five in the catalogue. Other.txt is not counted, because
  // only the template extension is looked at, in either letter case.
  fs::create_directories(m_templates / "Sub");
  WriteTemplateFile(PathOf("V156.pwdt"), 156, Metadata("One"));
  WriteTemplateFile(PathOf("V155.pwdt"), 155, Metadata("Two"));
  WriteTemplateFile(PathOf("Loud.PWDT"), 156, Metadata("Three"));
  WriteTemplateFile((m_templates / "Sub" / "Deep.pwdt").string(), 156, Metadata("Four"));
  WriteTemplateFile(PathOf("V153.pwdt"), 153, "");
  WriteWholeFile(PathOf("Not a casebook.pwdt"), "plain text, no header");
  WriteTemplateFile(PathOf("ReadOnly.pwdt"), 156, Metadata("Five"));
  // Write permission is taken from everyone, so a loader that opened the file for writing would
  // fail under an ordinary account. For root the bits do not bind, which is why the next test
  // repeats this as another user.
  fs::permissions(PathOf("ReadOnly.pwdt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  WriteWholeFile(PathOf("Other.txt"), "not a template");
  // The second folder does not exist. It must neither stop the scan nor change the counts.
  m_context->SetTemplateFolders({m_templates.string(), (m_folder / "Missing").string()});

  m_dictionary.LoadFromFileSystem();
  EXPECT_EQ(m_dictionary.GetTemplatesParsed(), 7u);
  EXPECT_EQ(m_dictionary.GetTemplatesFailed(), 2u);
  EXPECT_EQ(m_dictionary.GetCount(), 5u);
  const auto one = m_dictionary.GetTemplate(PathOf("V156.pwdt"));
  ASSERT_TRUE(one);
  // The metadata gives the first three levels; the last comes from the file name V156, not from
  // the label One.
  EXPECT_EQ(one->GetTemplatePath(), "Streets\\Incident\\Crossings\\V156") << "the file stem wins level 3";
  EXPECT_EQ(one->GetLabel(), "One");
  EXPECT_EQ(one->GetDescription(), "About One");
  EXPECT_EQ(one->GetKeywords(), std::set<std::string>{"road"});
  EXPECT_TRUE(m_dictionary.GetTemplate((m_templates / "Sub" / "Deep.pwdt").string()));
  EXPECT_TRUE(m_dictionary.GetTemplate(PathOf("ReadOnly.pwdt"))) << "a read-only template is read";
  EXPECT_TRUE(m_dictionary.GetTemplate(PathOf("V155.pwdt")));
  EXPECT_TRUE(m_dictionary.GetTemplate(PathOf("Loud.PWDT")));

  const std::vector<std::string> errors = Records(kLogError);
  // Each message must appear exactly once. The file without a header causes two: one for the
  // format and one for the failed load.
  for (const std::string& expected :
       {std::string("Error parsing TemplateMetadata: "), "Error loading template file: " + PathOf("V153.pwdt"),
        "File not a valid template: " + PathOf("Not a casebook.pwdt"),
        "Error loading template file: " + PathOf("Not a casebook.pwdt")})
    EXPECT_EQ(std::count(errors.begin(), errors.end(), expected), 1) << expected;
  const std::vector<std::string> infos = Records(kLogInfo);
  // The missing folder gets no such message; the test with the empty folder below shows when it is
  // written. Here rfind with position 0 serves as a test for the prefix.
  EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                          [](const std::string& line) { return line.rfind("No new canonical", 0) == 0; }),
            0);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Total templates parsed        : 7"), 1);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Total templates failed        : 2"), 1);
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Total templates loaded        : 5"), 1);
  EXPECT_TRUE(m_dictionary.GetCurrentFile().empty());
}

TEST_F(TemplateScan, AReadOnlyTemplateIsReadByAUserFilePermissionsBind)
{
  WriteTemplateFile(PathOf("ReadOnly.pwdt"), 156, Metadata("Five"));
  // Root may read a file whatever its permission bits say, so the refusal can be seen only under
  // an ordinary account. The permissions are changed inside the body, which that user can do only
  // for a file it owns.
  RunUnprivileged({m_folder.Path()}, [&] {
    fs::permissions(PathOf("ReadOnly.pwdt"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A dictionary of its own starts with its counters at zero, so the single failure counted is
    // the unreadable file.
    CTemplateDictionary dictionary;
    EXPECT_TRUE(dictionary.LoadTemplateFromFile(PathOf("ReadOnly.pwdt")));
    fs::permissions(PathOf("ReadOnly.pwdt"), fs::perms::none);
    EXPECT_FALSE(dictionary.LoadTemplateFromFile(PathOf("ReadOnly.pwdt"))) << "an unreadable one is not";
    EXPECT_EQ(dictionary.GetTemplatesFailed(), 1u);
  });
}

TEST_F(TemplateScan, FoldersListedTwiceListTheirFilesTwiceAndEmptyFoldersSaySo)
{
  fs::create_directories(m_templates / "Sub");
  fs::create_directories(m_folder / "Empty");
  WriteTemplateFile((m_templates / "Sub" / "Deep.pwdt").string(), 156, Metadata("Four"));
  // Deep.pwdt is reached twice, once by descending from the parent folder and once through its own
  // folder. It is therefore parsed twice, but both visits share one key and leave one entry.
  m_context->SetTemplateFolders({m_templates.string(), (m_templates / "Sub").string(), (m_folder / "Empty").string()});
  m_dictionary.LoadFromFileSystem();
  EXPECT_EQ(m_dictionary.GetTemplatesParsed(), 2u);
  EXPECT_EQ(m_dictionary.GetCount(), 1u);
  // Meeting the same unchanged file again must leave the entry marked as present.
  EXPECT_FALSE(m_dictionary.GetTemplate((m_templates / "Sub" / "Deep.pwdt").string())->IsMissing());
  const std::vector<std::string> infos = Records(kLogInfo);
  EXPECT_EQ(std::count(infos.begin(), infos.end(),
                       "No new canonical template metadata files found in folder: " + (m_folder / "Empty").string()),
            1);
}

TEST(TemplateScanStatistics, TheBlockWritesCountsAndRatesAsAStreamDoes)
{
  // The arguments are parsed, failed, loaded and milliseconds. With 250 ms the rates are 10 / 0.25
  // = 40 and 8 / 0.25 = 32.
  EXPECT_EQ(CTemplateDictionary::ScanStatistics(10, 2, 8, 250),
            (std::vector<std::string>{std::string(38, '+'), "Total templates parsed        : 10",
                                      "Total templates failed        : 2", "Total templates loaded        : 8",
                                      "Load time in seconds          : 0.25", "Templates parsed/second       : 40",
                                      "Templates loaded/second       : 32", std::string(38, '+')}));
  // With no elapsed time the division is done in floating point and not guarded: 3 / 0 prints inf
  // and 0 / 0 prints a NaN, whose sign depends on the platform.
  const std::vector<std::string> instant = CTemplateDictionary::ScanStatistics(3, 0, 0, 0);
  EXPECT_EQ(instant[4], "Load time in seconds          : 0");
  EXPECT_EQ(instant[5], "Templates parsed/second       : inf");
  EXPECT_TRUE(instant[6] == "Templates loaded/second       : -nan" ||
              instant[6] == "Templates loaded/second       : nan")
      << instant[6];
  // 1 / 0.003 is cut to six significant digits, the default precision of a stream.
  EXPECT_EQ(CTemplateDictionary::ScanStatistics(1, 0, 1, 3)[5], "Templates parsed/second       : 333.333");
}

// A header reader that waits until it is let go.
class SlowDictionary : public CTemplateDictionary {
public:
  // The scan calls this override for each file, so it can be halted in mid-scan while it still
  // holds the scan flag. After the release the normal loader does the work.
  TemplateInfoPtr LoadTemplateFromFile(const std::string& filePath) override
  {
    entered = true;
    while (!release)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return CTemplateDictionary::LoadTemplateFromFile(filePath);
  }
  // Both flags are atomic because one thread sets them while another polls: entered is set by the
  // scanning thread, release by the test.
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
};

// The two scans belong to different dictionaries, so the flag that keeps them apart must be shared
// between objects. A member flag would let both run.
TEST_F(TemplateScan, OnlyOneScanRunsAtATime)
{
  WriteTemplateFile(PathOf("A.pwdt"), 156, Metadata("A"));
  SlowDictionary slow;
  slow.SetContext(m_context);
  std::thread first([&slow] { slow.LoadFromFileSystem(); });
  // The second scan may start only once the first is certainly inside a file; otherwise it could
  // win the flag itself.
  while (!slow.entered)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // This call must return instead of waiting for its turn: the first scan is released only
  // afterwards, so a waiting call would never come back.
  m_dictionary.LoadFromFileSystem();
  EXPECT_EQ(m_dictionary.GetTemplatesParsed(), 0u) << "the second scan returned at once";
  slow.release = true;
  first.join();
  EXPECT_EQ(slow.GetCount(), 1u);
  m_dictionary.LoadFromFileSystem();
  EXPECT_EQ(m_dictionary.GetTemplatesParsed(), 1u) << "the flag is free again";
}

TEST(TemplateMetadataText, BuildAndParse)
{
  const std::string kDefault = TemplateFileMetadata::kDefaultMetadata;
  // The six fields are collection, diagram, group, file name, description and label. If all are
  // empty, or there are none, the default text is returned whole and the keywords are dropped.
  EXPECT_EQ(CTemplateDictionary::BuildTemplateMetadata(std::vector<std::string>(6), {"kept out"}), kDefault);
  EXPECT_EQ(CTemplateDictionary::BuildTemplateMetadata({}, {}), kDefault);

  std::vector<std::string> fields;
  // One filled field is enough to leave the default. The three empty levels then become
  // Unspecified, while the file name and the description stay empty.
  CTemplateDictionary::ParseTemplateMetadata(CTemplateDictionary::BuildTemplateMetadata({"", "", "", "", "", "L"}, {}),
                                             fields);
  EXPECT_EQ(fields, (std::vector<std::string>{"Unspecified", "Unspecified", "Unspecified", "", "", "L", ""}))
      << "one empty Keyword without keywords";

  // The same vector is passed again, and its old content is replaced, not added to: the result has
  // seven entries, not fourteen.
  CTemplateDictionary::ParseTemplateMetadata(kDefault, fields);
  EXPECT_EQ(fields, (std::vector<std::string>{"Unspecified", "Incident", "Unspecified", "", "", "", "Unspecified"}));
  CTemplateDictionary::ParseTemplateMetadata("not <xml", fields);
  EXPECT_EQ(fields.size(), 7u) << "unchanged";

  const std::vector<std::string> full = {"Streets", "Incident", "Crossings", "x.pwdt", "A & B", "Four <way>"};
  // The ampersand and the angle brackets must survive the round trip, so building has to escape
  // them. The keywords follow the six fixed fields, in the order given.
  CTemplateDictionary::ParseTemplateMetadata(CTemplateDictionary::BuildTemplateMetadata(full, {"road", "cross"}),
                                             fields);
  std::vector<std::string> expected = full;
  expected.insert(expected.end(), {"road", "cross"});
  EXPECT_EQ(fields, expected);
}

TEST_F(TemplateScan, InjectionRewritesTheHeaderAndKeepsTheDataByteForByte)
{
  // The length is given explicitly because the text holds a zero byte, at which a plain string
  // constructor would stop. The 32 bytes also take in the zero that ends the literal.
  const std::string data("document\0data\xff after the header", 32);
  const std::string path = PathOf("T.pwdt");
  WriteTemplateFile(path, 156, Metadata("A much longer label than the default text has, to make the header shrink"),
                    data);
  // Empty metadata stands for the default text here. It is shorter than the old label, so the data
  // moves towards the start and the file must be cut, or old bytes would remain at its end.
  CTemplateDictionary::InjectMetadataIntoTemplateFile(path, "");
  const std::string expected = TemplateHeaderBytes(156, TemplateFileMetadata::kDefaultMetadata, PathOf("h.bin")) + data;
  EXPECT_EQ(ReadWholeFile(path), expected) << "the file ends where the new content ends";
  EXPECT_EQ(Records(kLogInfo).back(), "Reading: " + path);

  // The scan accepts version 155, but injection works only on 156. An older file must stay
  // untouched, byte for byte.
  WriteTemplateFile(PathOf("Old.pwdt"), 155, Metadata("A"), data);
  const std::string before = ReadWholeFile(PathOf("Old.pwdt"));
  CTemplateDictionary::InjectMetadataIntoTemplateFile(PathOf("Old.pwdt"), Metadata("B"));
  EXPECT_EQ(ReadWholeFile(PathOf("Old.pwdt")), before);
  WriteWholeFile(PathOf("Plain.pwdt"), "no header");
  CTemplateDictionary::InjectMetadataIntoTemplateFile(PathOf("Plain.pwdt"), "");
  CTemplateDictionary::InjectMetadataIntoTemplateFile(PathOf("Missing.pwdt"), "");
  // The errors come in the order of the calls: one for the old version, two for the file without a
  // header, one for the missing file.
  EXPECT_EQ(Records(kLogError),
            (std::vector<std::string>{
                "File is version: 155 Must be current version (156) to inject metadata.  Run F9/updatetemplates first",
                "Unable to read file - FR_FileNotKvdFamily: " + PathOf("Plain.pwdt"),
                "File not a valid template: " + PathOf("Plain.pwdt"), "File not readable: " + PathOf("Missing.pwdt")}));
}

TEST_F(TemplateScan, TheRecordsInjectionUsesTheCanonicalLayoutAndKeepsTheHeadersText)
{
  const fs::path folder = m_folder / "root" / "Data" / "Canonical" / "Streets";
  fs::create_directories(folder);
  WriteTemplateFile((folder / "T.pwdt").string(), 156, Metadata("Own"), "data");
  CTemplateInfo info("Streets\\Incident\\Crossings\\T");
  // The record's own path leads elsewhere on purpose. The file to rewrite is found from the root,
  // Data, Canonical, the collection and the name; diagram and group do not appear in that path.
  info.SetFilepath("/elsewhere/T.pwdt");
  // Empty metadata here keeps the text already in the header, unlike the dictionary's function,
  // which puts in the default.
  EXPECT_FALSE(info.InjectMetadataIntoTemplateFile((m_folder / "root").string(), "unused", ""));
  EXPECT_EQ(ReadWholeFile(folder / "T.pwdt"), TemplateHeaderBytes(156, Metadata("Own"), PathOf("h.bin")) + "data");
  // The result is false after a rewrite as well, so the test judges the outcome by the file's
  // bytes.
  EXPECT_FALSE(info.InjectMetadataIntoTemplateFile((m_folder / "root").string(), "unused", Metadata("New")));
  EXPECT_EQ(ReadWholeFile(folder / "T.pwdt"), TemplateHeaderBytes(156, Metadata("New"), PathOf("h.bin")) + "data");
  // A collection of ".." would lead out of the canonical folder. The existing file must keep the
  // text of the previous injection.
  CTemplateInfo outside("..\\Incident\\Crossings\\T");
  outside.SetFilepath("/elsewhere/T.pwdt");
  EXPECT_FALSE(outside.InjectMetadataIntoTemplateFile((m_folder / "root" / "Data" / "Canonical" / "Streets").string(),
                                                      "", Metadata("X")));
  EXPECT_EQ(ReadWholeFile(folder / "T.pwdt"), TemplateHeaderBytes(156, Metadata("New"), PathOf("h.bin")) + "data");
}

TEST_F(TemplateScan, TheCompositeReaderReadsEveryTemplateOfTheList)
{
  // Each call hands the dictionary a new document, which it then owns, and returns the reader's
  // result.
  const auto read = [this](const std::string& text) {
    auto document = std::make_unique<XmlCursor>();
    document->Parse(text);
    m_dictionary.SetCompositeDocument(std::move(document));
    return m_dictionary.ParseTemplateMetadataComposite();
  };
  const std::string good =
      "<Template><Collection>C</Collection><Diagram>D</Diagram><Group>G</Group><Filename>f.pwdt"
      "</Filename><Description>d</Description><Label>l</Label><KeywordList><Keyword>k</Keyword>"
      "</KeywordList></Template>";
  // An incomplete template is logged and the reader goes on to the next. With the good one last
  // the result is 0; in the next case the incomplete one is last and the result is 1. The logged
  // path holds the levels read before the missing one.
  EXPECT_EQ(
      read("<Root><TemplateList><Template><Collection>C</Collection></Template>" + good + "</TemplateList></Root>"), 0);
  EXPECT_EQ(Records(kLogError),
            std::vector<std::string>{"XML TemplateMetadata parse error - <Diagram> not found or empty for path: \\C"});
  EXPECT_EQ(read("<Root><TemplateList>" + good +
                 "<Template><Collection>C</Collection><Diagram>D</Diagram></Template>"
                 "</TemplateList></Root>"),
            1);
  EXPECT_EQ(Records(kLogError).back(),
            "XML TemplateMetadata parse error - <Group> not found or empty for path: \\C\\D");
  EXPECT_EQ(read("<Root><Other/></Root>"), 1);
  const std::vector<std::string> errors = Records(kLogError);
  EXPECT_EQ(errors[errors.size() - 2], "XML parse error in CollectionMetadataMain");
  EXPECT_EQ(errors.back(), "Unable to find <TemplateList>: ");
  // An empty list is not an error, unlike a document without a list.
  EXPECT_EQ(read("<Root><TemplateList/></Root>"), 0);

  XmlCursor document;
  document.Parse("<L>" + good + "</L>");
  // The node reader works on the element where the cursor stands, so the cursor is first moved to
  // the root L and then to its Template child.
  document.FindNext();
  document.FindChild("Template");
  const auto info = std::make_shared<CTemplateInfo>();
  EXPECT_EQ(CTemplateDictionary::ParseTemplateMetadataCompositeNode(document, info, {}), 0);
  // The last level is the Filename without its extension, so f.pwdt becomes f.
  EXPECT_EQ(info->GetTemplatePath(), "\\C\\D\\G\\f");
  EXPECT_EQ(info->GetDomains(), (std::vector<std::string>{"C", "D", "G", "f"}));
  EXPECT_EQ(info->GetDescription(), "d");
  EXPECT_EQ(info->GetKeywords(), std::set<std::string>{"k"});
}

}  // namespace
