/*
 * Checks the copy of a zeruriz file that a casebook carries inside its own compound file.
 * WriteZerurizMaster puts the file from the forms folder into the casebook's saved storage,
 * CommitSavedStorage makes it lasting, and LoadEmbeddedZerurizMaster builds a document from it
 * again. The tests write real files, and inspect the result through a listing of the storage as
 * well as by loading it back.
 */
#include "casebook/tests/CasebookFixture.h"
#include "casebook/tests/OlefileListing.h"
#include "core/seams/model/IWorkbook.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace zeruriz_master_test {
namespace {

const std::string kMaster = "Main Forms.brfs";

// The olefile line of a stream: its path, size and first 12 bytes.
std::string ListingLine(const std::string& path, const std::vector<BYTE>& bytes)
{
  std::string line = "f " + path + " " + std::to_string(bytes.size());
  for (std::size_t i = 0; i < bytes.size() && i < 12; ++i) {
    // Room for a blank, two hex digits and the terminating zero. The bytes 0A FF at path "a/b"
    // give the line "f a/b 2 0A FF".
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
    line += hex;
  }
  return line;
}

class ZerurizMasterTest : public CasebookFixture {
protected:
  ZerurizMasterTest() : m_forms(m_globals->GetSysFldr(3)) { std::filesystem::create_directories(m_forms); }

  // A flat zeruriz file in the forms folder whose workbook holds the named drawings.
  void WriteZeruriz(const std::vector<std::string>& drawings)
  {
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Zeruriz Master");
    for (const std::string& name : drawings)
      workbook->Add(name).properties = {{82, "1"}};
    CCasebookDoc zeruriz(std::move(workbook));
    zeruriz.SetDocProperty(CCasebookDoc::kPropDocType, "1");
    // The stored name differs from the file's name on purpose: a zeruriz loaded later must answer
    // the name the casebook uses, not this one.
    zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Other name.brfs");
    std::string error;
    ASSERT_TRUE(zeruriz.SaveFlatToPath((m_forms / kMaster).string(), error)) << error;
  }

  std::filesystem::path m_forms;
};

TEST_F(ZerurizMasterTest, TheCopyReplacesAnEarlierOneAndLoadsBackAsTheCasebooksZeruriz)
{
  const std::string path = WriteCasebook(m_folder / "case.zqt");
  {
    CCasebookDoc casebook;
    ASSERT_TRUE(casebook.OpenCompoundFile(path)) << casebook.GetLastError();
    casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    std::string error;
    // The first copy holds three forms and the second only one. Bytes left over from the longer
    // copy would change the size in the listing.
    WriteZeruriz({"Incident", "Witness", "Vehicle"});
    ASSERT_TRUE(casebook.WriteZerurizMaster(*casebook.GetSavedStorage(), error)) << error;
    WriteZeruriz({"Incident"});
    ASSERT_TRUE(casebook.WriteZerurizMaster(*casebook.GetSavedStorage(), error)) << error;
    // The copy is committed before the block ends, and the casebook is gone before the listing
    // reads the file.
    ASSERT_TRUE(casebook.CommitSavedStorage(error)) << error;
  }
  const std::vector<std::string> listing = OlefileListing(path);
  const auto listed = [&listing](const std::string& line) {
    return std::find(listing.begin(), listing.end(), line) != listing.end();
  };
  EXPECT_TRUE(listed("d ZerurizMaster"));
  EXPECT_TRUE(listed(ListingLine("ZerurizMaster/Contents", ReadFileBytes(m_forms / kMaster))))
      << "the second, shorter copy replaced the first whole";

  CCasebookDoc casebook;
  ASSERT_TRUE(casebook.OpenCompoundFile(path)) << casebook.GetLastError();
  casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
  // With the file gone from the forms folder, the zeruriz can only come from the casebook's
  // storage.
  std::filesystem::remove(m_forms / kMaster);
  std::string error;
  const auto zeruriz = casebook.LoadEmbeddedZerurizMaster(error);
  ASSERT_NE(zeruriz, nullptr) << error;
  EXPECT_EQ(zeruriz->GetDocProperty(CCasebookDoc::kPropFsMasterFile), kMaster) << "the casebook's name";
  EXPECT_EQ(zeruriz->GetDocProperty(CCasebookDoc::kPropDocType), "1");
  ASSERT_NE(zeruriz->GetWrkBk(), nullptr);
  // "Zeruriz Master" and "Incident", the drawings of the second copy.
  EXPECT_EQ(zeruriz->GetWrkBk()->GetDrawingCount(), 2);
  EXPECT_NE(zeruriz->GetWrkBk()->LookupByName("Incident"), nullptr);
}

TEST_F(ZerurizMasterTest, AMissingOrOutsideZerurizFileIsNotCopied)
{
  const std::string path = WriteCasebook(m_folder / "case.zqt");
  std::filesystem::create_directories(m_folder / "outside");
  std::ofstream(m_folder / "outside" / kMaster) << "outside bytes";
  CCasebookDoc casebook;
  ASSERT_TRUE(casebook.OpenCompoundFile(path)) << casebook.GetLastError();
  // WriteZeruriz is not called here, so the first name has no file in the forms folder; the second
  // leaves that folder through "..". Both get the same message, with the name as it was set.
  for (const std::string& name : {kMaster, "../../outside/" + kMaster}) {
    casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, name);
    std::string error;
    EXPECT_FALSE(casebook.WriteZerurizMaster(*casebook.GetSavedStorage(), error));
    EXPECT_EQ(error, "Failure occurred loading the zeruriz file (" + name + ")");
  }
  std::string error;
  EXPECT_EQ(casebook.LoadEmbeddedZerurizMaster(error), nullptr) << "no storage written";
  EXPECT_NE(error, "");
}

TEST_F(ZerurizMasterTest, WithoutASavedFileThereIsNoEmbeddedZeruriz)
{
  // The file lies in the forms folder, but this casebook was not opened from a compound file. The
  // embedded loader does not fall back to the folder.
  WriteZeruriz({"Incident"});
  CCasebookDoc casebook;
  casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
  std::string error;
  EXPECT_EQ(casebook.LoadEmbeddedZerurizMaster(error), nullptr);
}

}  // namespace
}  // namespace zeruriz_master_test
