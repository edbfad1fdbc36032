/*
 * Checks how ReadCaseMetadata turns one case element into metadata: trimmed values, a remote path
 * joined from the server's folder and file name, and a local path inside the cache folder. Read
 * wraps the element in a minimal reply and puts the cursor on it before calling. The captured log
 * shows which required values were reported. In each failing read here the local path stays empty.
 */
#include "exchange/wizard/CaseMetadata.h"

#include "exchange/tests/InboxReplies.h"
#include "markup/XmlCursor.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace case_metadata_test {
namespace {

using namespace case_wizard;
using exchange_test::CaseElement;
using exchange_test::InboxCase;

class CaseMetadataTest : public testing::Test {
protected:
  // Reads the case's metadata from a reply holding only that case element.
  bool Read(const std::string& caseElement, CaseMetadata& metadata)
  {
    XmlCursor inbox;
    EXPECT_TRUE(inbox.Parse("<r><ValueList>" + caseElement + "</ValueList></r>"));
    // ReadCaseMetadata is called with the cursor already on the case element.
    EXPECT_TRUE(inbox.FindPath("/r/ValueList/case"));
    return ReadCaseMetadata(inbox, Cache(), metadata);
  }
  std::string Cache() const { return m_folder.Path().string(); }
  std::vector<std::string> Errors() const { return LogMessages(m_log.Text(), "ERR "); }

  TempFolder m_folder{"explorer-cache"};
  LogCapture m_log;
};

TEST_F(CaseMetadataTest, ReadsTheCaseAndJoinsItsPaths)
{
  CaseMetadata metadata;
  ASSERT_TRUE(Read(CaseElement({.id = " 42 ", .checkedOutUser = " ann ", .fileName = "case.final.zqt"}), metadata));
  EXPECT_EQ(metadata.caseId, "42");
  EXPECT_EQ(metadata.checkedOutUser, "ann");
  EXPECT_EQ(metadata.fileName, "case.final.zqt");
  EXPECT_EQ(metadata.remotePath, "cases/case.final.zqt");
  // The local name is made of the zeruriz and the incident name, and takes only the extension from
  // the file name: "case.final.zqt" contributes ".zqt".
  EXPECT_EQ(metadata.localPath, Cache() + "/Traffic_Crash.zqt");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CaseMetadataTest, OtherChildrenMayStandBetweenAndTheCheckedOutUserMayBeEmpty)
{
  CaseMetadata metadata;
  // The unknown children x, y and z are passed over, and the absent CheckedOutUser does not make
  // the read fail.
  ASSERT_TRUE(
      Read("<case ID=\"7\"><x/><FileLocationPUT>p/</FileLocationPUT><y>1</y><FileName>f.zqt</FileName>"
           "<Zeruriz>Z</Zeruriz><IncidentGuid>g</IncidentGuid><z/><IncidentName>I</IncidentName></case>",
           metadata));
  EXPECT_EQ(metadata.checkedOutUser, "");
  EXPECT_EQ(metadata.localPath, Cache() + "/Z_I.zqt");
}

TEST_F(CaseMetadataTest, AChildBeforeTheOneLookedUpJustBeforeReadsAsMissing)
{
  CaseMetadata metadata;
  // Children are looked up in a fixed order, each from the one found before. FileName stands ahead
  // of FileLocationPUT, which is looked up first, so it is not found. The later children still
  // are, which is why only one error is logged and the remote path is just the folder.
  EXPECT_FALSE(
      Read("<case ID=\"7\"><FileName>f.zqt</FileName><FileLocationPUT>p/</FileLocationPUT>"
           "<CheckedOutUser>ann</CheckedOutUser><Zeruriz>Z</Zeruriz><IncidentGuid>g</IncidentGuid>"
           "<IncidentName>I</IncidentName></case>",
           metadata));
  EXPECT_EQ(metadata.remotePath, "p/");
  EXPECT_EQ(metadata.fileName, "");
  EXPECT_EQ(metadata.caseId, "7");
  EXPECT_EQ(metadata.localPath, "");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Inbox value for FileName is required but is empty"});
}

TEST_F(CaseMetadataTest, EveryMissingRequiredValueIsLogged)
{
  CaseMetadata metadata;
  // The read goes on after a missing value and reports each one. A Zeruriz of one space is empty
  // once trimmed, and CheckedOutUser is not reported because it is optional.
  EXPECT_FALSE(Read("<case><FileLocationPUT>p/</FileLocationPUT><Zeruriz> </Zeruriz></case>", metadata));
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Inbox value for ID is required but is empty",
                                                "Inbox value for FileName is required but is empty",
                                                "Inbox value for Zeruriz is required but is empty",
                                                "Inbox value for IncidentGuid is required but is empty",
                                                "Inbox value for IncidentName is required but is empty"}));
  EXPECT_EQ(metadata.localPath, "");
}

struct UnsafeValues {
  const char* name;
  InboxCase values;
  const char* localName;  // empty: the case counts as missing its metadata
  // Compared only when localName is empty.
  const char* error;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const UnsafeValues& c, std::ostream* out)
{
  *out << c.name;
}

class UnsafeValuesTest : public CaseMetadataTest, public testing::WithParamInterface<UnsafeValues> {};

TEST_P(UnsafeValuesTest, NameOnlyAFileInsideTheCacheFolder)
{
  CaseMetadata metadata;
  const bool read = Read(CaseElement(GetParam().values), metadata);
  if (*GetParam().localName == '\0') {
    EXPECT_FALSE(read);
    EXPECT_EQ(metadata.localPath, "");
    EXPECT_EQ(Errors(), std::vector<std::string>{GetParam().error});
    return;
  }
  ASSERT_TRUE(read);
  EXPECT_EQ(metadata.localPath, Cache() + "/" + GetParam().localName);
  // Only the local name is altered; "../../run.sh" stays as it is in the remote path.
  EXPECT_EQ(metadata.remotePath, "cases/" + GetParam().values.fileName) << "the server's own path is kept";
}

// Slashes, backslashes, control characters and leading dots disappear from the local name:
// "../../x" leaves "x", and "../.." leaves nothing, so it counts as missing. A colon stays, as
// "C:x" shows. The names double as test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, UnsafeValuesTest,
    testing::Values(
        UnsafeValues{"ParentFolders", {.id = "1", .zeruriz = "../../x"}, "x_Crash.zqt", ""},
        UnsafeValues{"Separator", {.id = "1", .incidentName = "a/b"}, "Traffic_ab.zqt", ""},
        UnsafeValues{"DriveAndBackslash", {.id = "1", .zeruriz = "C:\\x"}, "C:x_Crash.zqt", ""},
        UnsafeValues{"FileNameWithFolders", {.id = "1", .fileName = "../../run.sh"}, "Traffic_Crash.sh", ""},
        UnsafeValues{"ControlCharacters", {.id = "1", .incidentName = "a&#9;b&#10;c"}, "Traffic_abc.zqt", ""},
        UnsafeValues{"LeadingDots", {.id = "1", .zeruriz = ".hidden"}, "hidden_Crash.zqt", ""},
        UnsafeValues{
            "NothingLeft", {.id = "1", .zeruriz = "../.."}, "", "Inbox value for Zeruriz is required but is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaseMetadataTest, WithoutACacheFolderNoCaseHasACachePath)
{
  XmlCursor inbox;
  ASSERT_TRUE(inbox.Parse("<r><ValueList>" + CaseElement({.id = "9"}) + "</ValueList></r>"));
  ASSERT_TRUE(inbox.FindPath("/r/ValueList/case"));
  CaseMetadata metadata;
  // The case itself is complete; the empty cache folder alone makes the read fail.
  EXPECT_FALSE(ReadCaseMetadata(inbox, "", metadata));
  EXPECT_EQ(metadata.localPath, "");
}

TEST_F(CaseMetadataTest, APathThatALinkLeadsOutOfTheCacheCountsAsMissing)
{
  TempFolder elsewhere{"explorer-elsewhere"};
  WriteWholeFile(elsewhere / "target.zqt", "casebook");
  // The link has the very name that the default zeruriz and incident name produce, so the local
  // path looks right as text and leaves the cache only once the link is followed.
  std::filesystem::create_symlink(elsewhere / "target.zqt", m_folder / "Traffic_Crash.zqt");
  CaseMetadata metadata;
  EXPECT_FALSE(Read(CaseElement({.id = "9"}), metadata));
  EXPECT_EQ(metadata.localPath, "");
  ASSERT_EQ(Errors().size(), 1u);
  // Looks for the telling phrase only, so the rest of the message may change.
  EXPECT_NE(Errors()[0].find("outside the casebook cache"), std::string::npos) << Errors()[0];
}

}  // namespace
}  // namespace case_metadata_test
