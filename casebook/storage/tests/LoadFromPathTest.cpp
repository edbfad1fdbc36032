/*
 * Tests that loading by path picks the right reader for each kind of file: letter pairs in a
 * ".txt" file, a compound file embedded in an ".ole" file, a flat file, or a plain compound file.
 * One table runs the kinds through a fresh document and checks the result and the exact error. The
 * remaining tests cover what a load leaves behind, such as the open storage, the path name and the
 * working file. The fixture supplies the message strings and builds the input files.
 */
#include "casebook/document/CCasebookDoc.h"
#include "casebook/document/ProgramIdentity.h"
#include "casebook/tests/CasebookFixture.h"
#include "storage/Storage.h"

#include <fstream>

namespace load_from_path_test {
namespace {

using Bytes = std::vector<BYTE>;
namespace fs = std::filesystem;

// Letter pairs: the low half of each byte, then the high half, as letters from 'A'.
std::string LetterPairs(const Bytes& bytes)
{
  // Each byte gives two letters, low half first: 0x4B ('K') has the halves 11 and 4 and becomes
  // "LE". Swapping the two lines would make every pair decode to another byte.
  std::string text;
  for (const BYTE byte : bytes) {
    text += static_cast<char>('A' + (byte & 0x0F));
    text += static_cast<char>('A' + (byte >> 4));
  }
  return text;
}

class LoadFromPathTest : public CasebookFixture {
protected:
  LoadFromPathTest()
  {
    m_strings.Set(5195, "File open error: %1, %2");
    m_strings.Set(5882, "An error occurred loading file\n%1\nThis file is not compatible with %2 version %3");
    m_strings.Set(6787, "Unable to open %1");
    m_strings.Set(6534, "Unable to open %1. File is already open in this program or is being edited by another user.");
    m_strings.Set(7024, "Failed to locate the OLE signature in %1");
  }

  // A flat casebook with a form page and a scene.
  Bytes FlatCasebook()
  {
    auto workbook = std::make_unique<StandInWorkbook>();
    workbook->Add("Page 1").properties = {{82, "1"}};
    workbook->Add("Scene 1").properties = {{82, "3"}};
    CCasebookDoc document(std::move(workbook));
    // The file stays in the test folder as "flat.kvd", and a later test loads it by that name.
    const fs::path path = m_folder / "flat.kvd";
    std::string error;
    EXPECT_TRUE(document.SaveFlatToPath(path.string(), error)) << error;
    return ReadFileBytes(path);
  }
  // An ".ole" file: `offset` bytes of padding, then a compound file whose "Contents" holds a casebook
  // (none when `withContents` is false).
  std::string OleFile(const std::string& name, std::size_t offset, bool withContents)
  {
    // The prefix keeps the compound file apart from the ".ole" file that is built from it.
    const fs::path compound = m_folder / ("inner-" + name);
    if (withContents)
      WriteCasebook(compound);
    else
      WriteBareStorage(compound);
    // Parentheses are needed: they give offset copies of 'x', while braces would ask for a list of
    // two elements.
    Bytes bytes(offset, 'x');
    const Bytes inner = ReadFileBytes(compound);
    bytes.insert(bytes.end(), inner.begin(), inner.end());
    WriteFileBytes(m_folder / name, bytes);
    return (m_folder / name).string();
  }
};

TEST_F(LoadFromPathTest, EachKindOfPathLoadsOrSaysWhy)
{
  const Bytes flat = FlatCasebook();
  const std::string letters = LetterPairs(flat);
  WriteFileBytes(m_folder / "pairs.TXT", Bytes(letters.begin(), letters.end()));
  WriteFileBytes(m_folder / "empty.txt", {});
  // An odd number of letters: six of them make three bytes and the seventh has no partner. The
  // result is refused with the message kept in tooShort.
  WriteFileBytes(m_folder / "seven.txt", {'A', 'B', 'C', 'D', 'E', 'F', 'G'});
  // 1015 and 1016 are the two sides of the search limit, so a signature one byte further on is no
  // longer found.
  const std::string ole1015 = OleFile("at1015.ole", 1015, true);
  const std::string ole1016 = OleFile("at1016.ole", 1016, true);
  const std::string oleBare = OleFile("bare.ole", 20, false);
  const std::string missing = (m_folder / "missing.kvd").string();
  const std::string missingText = (m_folder / "missing.txt").string();
  const std::string good = WriteCasebook(m_folder / "good.zqt");
  const std::string later = WriteCasebook(m_folder / "later.zqt");
  // Format 157 is one above the 156 that this program writes, and the load refuses it without any
  // error text.
  SetContentsFormat(later, 157);
  const std::string tooShort = CCasebookDoc::GetReadabilityMessage(FR_FileNotKvdFamily, "", CCasebookDocHdr());

  const struct {
    const char* name;
    std::string path;
    bool loaded;
    std::string error;  // the whole text, or its start followed by "..."
  } cases[] = {
      {"letter pairs of a flat casebook", (m_folder / "pairs.TXT").string(), true, ""},
      {"empty letter-pair file", (m_folder / "empty.txt").string(), false, ""},
      {"missing letter-pair file", missingText, false, "Unable to open " + missingText},
      {"seven letters: three bytes, too short for a header", (m_folder / "seven.txt").string(), false, tooShort},
      {"OLE signature at 1015", ole1015, true, ""},
      {"OLE signature at 1016", ole1016, false, "Failed to locate the OLE signature in " + ole1016},
      {"OLE file without Contents", oleBare, false, ""},
      {"missing flat file", missing, false, "Error 5195 - File open error: 2, 2..."},
      {"compound file of a later format", later, false, ""},
      {"good compound file", good, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCasebookDoc document;
    // Starts as a non-empty text, so cases that expect "" prove that the load clears it, even when
    // it fails without a message.
    std::string error = "earlier";
    EXPECT_EQ(document.LoadFromPath(c.path, error), c.loaded) << error;
    if (c.error.ends_with("...")) {
      // Removes the three dots and compares the start, because the rest of that message depends on
      // the system.
      EXPECT_EQ(error.rfind(c.error.substr(0, c.error.size() - 3), 0), 0u) << error;
    } else {
      EXPECT_EQ(error, c.error);
    }
    if (c.loaded) {
      const auto* workbook = dynamic_cast<const StandInWorkbook*>(document.GetWorkbookObject());
      ASSERT_NE(workbook, nullptr);
      // Both ways of building a good file put two drawings into the workbook, so one count serves
      // all successful cases.
      EXPECT_EQ(workbook->GetDrawingCount(), 2);
    }
  }
}

TEST_F(LoadFromPathTest, AMissingFlatFileNamesThePathAndTheSystemMessage)
{
  const std::string missing = (m_folder / "missing.kvd").string();
  CCasebookDoc document;
  std::string error;
  EXPECT_FALSE(document.LoadFromPath(missing, error));
  // The pieces join to a closing bracket, two spaces and the path in parentheses.
  EXPECT_NE(error.find("] " + std::string(" (") + missing + ") "), std::string::npos) << error;
}

TEST_F(LoadFromPathTest, AGoodCompoundFileIsOpenedAsTheDocument)
{
  const std::string path = WriteCasebook(m_folder / "good.zqt");
  CCasebookDoc document;
  std::string error;
  ASSERT_TRUE(document.LoadFromPath(path, error)) << error;
  // A compound file stays open as the document's saved storage, so loading does more here than
  // copy the content.
  EXPECT_NE(document.GetSavedStorage(), nullptr);
  EXPECT_EQ(document.GetPathName(), path);
}

TEST_F(LoadFromPathTest, ACompoundFileHeldElsewhereIsRefusedWithItsPath)
{
  const std::string path = WriteCasebook(m_folder / "held.zqt");
  HeldByAnotherProcess holder(path);
  // Checked first, since without the hold the load would succeed and the test would say nothing
  // about refusal. The holder lives until the end of the test.
  ASSERT_TRUE(holder.Held());
  CCasebookDoc document;
  std::string error;
  EXPECT_FALSE(document.LoadFromPath(path, error));
  EXPECT_EQ(error,
            "Unable to open " + path + ". File is already open in this program or is being edited by another user.");
}

TEST_F(LoadFromPathTest, AFlatLoadDeletesTheWorkingFileOfEarlierContent)
{
  const std::string casebook = WriteCasebook(m_folder / "case.zqt");
  // Called for the "flat.kvd" it leaves in the folder; the returned bytes are not needed.
  FlatCasebook();
  CCasebookDoc document;
  ASSERT_TRUE(document.OpenCompoundFile(casebook)) << document.GetLastError();
  ASSERT_NE(document.GetTempStorage(), nullptr);
  // Copied as text before the load, because the storage object it comes from is gone afterwards.
  const std::string working = document.GetTempStorage()->FilePath().string();
  std::string error;
  ASSERT_TRUE(document.LoadFromPath((m_folder / "flat.kvd").string(), error)) << error;
  EXPECT_EQ(document.GetTempStorage(), nullptr);
  // Checked on disk as well, since dropping the storage object alone would leave the working file
  // in the folder.
  EXPECT_FALSE(fs::exists(working));
}

}  // namespace
}  // namespace load_from_path_test
