// The station line's measurements on the clipboard and as a document file: the three forms in one
// copy, the first free of the nine document files, and the file opened with the user's program.

#include "measure/stations/StationLineDocument.h"

#include "core/display/ClipboardFormats.h"
#include "geometry/kDgmScale.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/tests/FakeClipboard.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace station_line_document_test {

const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// Binary mode and a copy of the whole buffer keep the bytes exactly as written, which the
// comparisons below rely on.
std::string Read(const fs::path& path)
{
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Uses the block's full size, so a terminating zero is part of the result; an empty block gives an
// empty string.
std::string TextOf(const GlobalBlock& block)
{
  return block ? std::string(reinterpret_cast<const char*>(block.Data()), block.Size()) : std::string();
}

class StationLineDocumentTest : public ::testing::Test {
protected:
  StationLineDocumentTest()
  {
    m_strings.Set(5577, "Station Line Measurement Points");
    m_strings.Set(5588, "ID,Description,Station,Dir,Distance");
    m_line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(1500, 250, "1", "tyre mark"));
  }
  // Follows the naming of the document files, so a test can occupy or inspect a file by its
  // number.
  fs::path File(int number) const { return m_folder.Path() / ("ZQT" + std::to_string(number) + ".rtf"); }

  TempProfile m_profile;
  FakeStringTable m_strings;
  TempFolder m_folder{"zqt-documents"};
  kStationLn m_line;
};

TEST_F(StationLineDocumentTest, CopyPutsTextSylkAndRtfOnTheClipboardAtOnce)
{
  FakeClipboard clipboard;
  ASSERT_TRUE(CopyStationLineToClipboard(m_line, kFeet, false));
  // A count of 1 shows that the three forms went out in one call.
  EXPECT_EQ(clipboard.puts, 1);
  EXPECT_EQ(clipboard.text, m_line.ExportText(kFeet, false));
  const std::string sylk = m_line.ExportSylk(kFeet, false);
  const std::string rtf = m_line.ExportRtf(kFeet, "Station Line Measurement Points", false);
  // The offered blocks end in a zero byte that the export itself lacks, so it is added to the
  // expected text.
  EXPECT_EQ(TextOf(clipboard.offered[RegisterClipboardFormat("application/x-sylk")]), sylk + '\0');
  EXPECT_EQ(TextOf(clipboard.offered[RegisterClipboardFormat("text/rtf")]), rtf + '\0');
}

TEST_F(StationLineDocumentTest, DocumentGoesIntoTheFirstFreeFile)
{
  // ZQT1 is held under a lock, ZQT2 has an office lock file beside it, ZQT3 is a link elsewhere.
  std::ofstream(File(1)) << "held";
  // A flock lock belongs to the open file description, so a second open of the same file is
  // refused the lock even within this process. The descriptor has to stay open until the document
  // is written.
  const int held = ::open(File(1).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // The temporary stream closes at the end of the statement. The lock file alone makes number 2
  // busy, as ZQT2.rtf itself does not exist.
  std::ofstream(m_folder.Path() / ".~lock.ZQT2.rtf#") << "lock";
  const fs::path elsewhere = m_folder.Path() / "elsewhere.txt";
  std::ofstream(elsewhere) << "untouched";
  // Writing through this link would overwrite the other file, whose text is checked at the end.
  fs::create_symlink(elsewhere, File(3));
  // The old content is longer than the new text, so a file that was not truncated would show a
  // leftover tail.
  std::ofstream(File(4)) << "a longer document from before";

  const std::optional<std::string> written = WriteFirstFreeDocument(m_folder.Path().string(), "{\\rtf1 new}");
  ::close(held);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, File(4).string());
  EXPECT_EQ(Read(File(4)), "{\\rtf1 new}") << "written over from the start";
  EXPECT_EQ(Read(File(1)), "held");
  EXPECT_EQ(Read(elsewhere), "untouched");
  EXPECT_FALSE(fs::exists(File(2)));
}

TEST_F(StationLineDocumentTest, NineBusyFilesWriteNothing)
{
  // No document exists here, just the lock files, so the later check that none exists proves that
  // nothing was created.
  for (int number = 1; number <= kDocumentFileCount; ++number)
    std::ofstream(m_folder.Path() / (".~lock.ZQT" + std::to_string(number) + ".rtf#")) << "lock";
  EXPECT_EQ(WriteFirstFreeDocument(m_folder.Path().string(), "{\\rtf1}"), std::nullopt);
  for (int number = 1; number <= kDocumentFileCount; ++number)
    EXPECT_FALSE(fs::exists(File(number)));
}

TEST_F(StationLineDocumentTest, ViewAsDocumentWritesUnderTheUsersAppDataAndOpensTheFile)
{
  // Sends the user's data folder into the temporary one, which keeps the test away from real
  // files.
  const ScopedEnv appData("QUENDA_USER_APPDATA", m_folder.Path().string());
  std::vector<std::string> opened;
  // Records the path instead of starting a program, and returns the opener that was set before.
  const UserProgramOpener previous = SetUserProgramOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  // The first call creates the folders and the file; the second finds the file present but
  // unlocked and writes to it again instead of moving on to number 2.
  ViewStationLineAsDocument(m_line, kFeet, false);
  ViewStationLineAsDocument(m_line, kFeet, false);
  // Restored before the assertions: an early return would otherwise leave an opener that refers to
  // the destroyed `opened` list.
  SetUserProgramOpener(previous);
  const fs::path folder = m_folder.Path() / "Hembrix" / "ZQT";
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], (folder / "ZQT1.rtf").string());
  EXPECT_EQ(opened[1], (folder / "ZQT1.rtf").string()) << "a file nobody holds is used again";
  EXPECT_EQ(Read(folder / "ZQT1.rtf"), m_line.ExportRtf(kFeet, "Station Line Measurement Points", false));
}

}  // namespace station_line_document_test
