/*
 * Checks the profile functions against real files: a test puts raw bytes on disk, calls the public
 * functions on that path, and compares either the returned UTF-8 text or the exact bytes left in
 * the file. The fixture hands out a path where nothing exists yet, so a test that skips the setup
 * write starts from a missing file. Byte escapes in the expected strings keep the two encodings
 * apart. The last two tests use no file: one covers number parsing, the other the process-wide
 * path.
 */
#include "profile/ProfileFile.h"

#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
  // Writes straight to disk, past the profile functions, so the cached parse is not told of the
  // change. The stream closes on return, which puts the bytes in place before the next call reads
  // them.
  void Put(const std::string& bytes)
  {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Binary mode keeps CR LF visible to the comparisons. A file that cannot be opened gives an
  // empty string, not a failure.
  std::string Bytes() const
  {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Must stay above file_, whose initialiser uses it: members are initialised in the order of
  // their declaration.
  TempFolder dir_{"quenda-profile"};
  fs::path file_ = dir_ / "app.ini";
};

// LF and CR LF are mixed on purpose. Lonely holds a single quote character, too short to be an
// enclosing pair, and Face appears twice so that the first match can be told from the second.
const char* const kSample =
    "; leading comment\n"
    "[Visual]\r\n"
    "MessageDisplay=1\n"
    "  HandleRadius = 4  \n"
    "Empty=\n"
    "Quoted=\"  padded  \"\n"
    "Single='x'\n"
    "Lonely=\"\n"
    "NoEquals\n"
    "; comment inside\n"
    "\n"
    "[Fonts]\n"
    "Face=Arial\n"
    "Face=Second\n";

// Visual/Face finds nothing although Fonts has that key, because the search ends at the next
// section line. An empty string means the key is there without a value; nullopt means it was not
// found.
TEST_F(ProfileFileTest, ReadsWhatTheFileHolds)
{
  Put(kSample);
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  } cases[] = {
      {"Visual", "MessageDisplay", "1"},
      {"visual", "MESSAGEDISPLAY", "1"},
      {" Visual ", " messagedisplay ", "1"},
      {"Visual", "HandleRadius", "4"},
      {"Visual", "Empty", ""},
      {"Visual", "Quoted", "  padded  "},
      {"Visual", "Single", "x"},
      {"Visual", "Lonely", "\""},
      {"Visual", "NoEquals", ""},
      {"Visual", "Missing", std::nullopt},
      {"Visual", "; comment inside", std::nullopt},
      {"Visual", "Face", std::nullopt},
      {"Fonts", "Face", "Arial"},
      {"Nowhere", "Face", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(profile::ReadString(file_, c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST_F(ProfileFileTest, CutsValuesToTheReadersBuffer)
{
  // The value is four bytes on disk. A limit of 3 keeps E9 74 E9, which comes back as five bytes
  // of UTF-8: the limit counts stored characters, not returned bytes.
  Put("[A]\nB=\xE9t\xE9s\n");
  EXPECT_EQ(profile::ReadString(file_, "A", "B", 3), "\xC3\xA9t\xC3\xA9");
  // A limit of 0 still reports the key as present, with an empty value.
  EXPECT_EQ(profile::ReadString(file_, "A", "B", 0), "");
  EXPECT_EQ(profile::ReadString(file_, "A", "B", 10), "\xC3\xA9t\xC3\xA9s");
}

TEST_F(ProfileFileTest, MissingFileReadsAsEmpty)
{
  EXPECT_EQ(profile::ReadString(file_, "A", "B"), std::nullopt);
  EXPECT_TRUE(profile::ReadSections(file_).empty());
  EXPECT_TRUE(profile::ReadKeys(file_, "A").empty());
}

TEST_F(ProfileFileTest, ListsSectionsAndKeys)
{
  Put(kSample);
  EXPECT_EQ(profile::ReadSections(file_), (std::vector<std::string>{"Visual", "Fonts"}));
  EXPECT_EQ(profile::ReadKeys(file_, "VISUAL"), (std::vector<std::string>{"MessageDisplay", "HandleRadius", "Empty",
                                                                          "Quoted", "Single", "Lonely", "NoEquals"}));
}

TEST_F(ProfileFileTest, WritesKeepEveryOtherLine)
{
  Put(kSample);
  // The changed line is rebuilt from the parsed name, so the file's spelling of the key stays but
  // the blanks around the name and value go.
  ASSERT_TRUE(profile::WriteString(file_, "visual", "handleradius", "6"));
  // The new key lands above the blank line that ends the section, since trailing blank lines are
  // stepped over before the insert.
  ASSERT_TRUE(profile::WriteString(file_, "Visual", "NewKey", "new"));
  ASSERT_TRUE(profile::WriteString(file_, "Snap", "Grid", "1"));
  // Only the first Face goes, so the second one becomes the value that later reads find.
  ASSERT_TRUE(profile::WriteString(file_, "Fonts", "Face", std::nullopt));
  EXPECT_EQ(Bytes(),
            "; leading comment\r\n"
            "[Visual]\r\n"
            "MessageDisplay=1\r\n"
            "HandleRadius=6\r\n"
            "Empty=\r\n"
            "Quoted=\"  padded  \"\r\n"
            "Single='x'\r\n"
            "Lonely=\"\r\n"
            "NoEquals\r\n"
            "; comment inside\r\n"
            "NewKey=new\r\n"
            "\r\n"
            "[Fonts]\r\n"
            "Face=Second\r\n"
            "\r\n"
            "[Snap]\r\n"
            "Grid=1\r\n");
  EXPECT_EQ(profile::ReadString(file_, "Fonts", "Face"), "Second");
}

TEST_F(ProfileFileTest, CreatesAMissingFile)
{
  ASSERT_TRUE(profile::WriteString(file_, "Logo", "UseCustomLogo", "1"));
  EXPECT_EQ(Bytes(), "[Logo]\r\nUseCustomLogo=1\r\n");
  // Missing folders are not created: the temporary file cannot be opened there, and the write
  // fails.
  EXPECT_FALSE(profile::WriteString(dir_ / "no-such-folder" / "x.ini", "A", "B", "C"));
}

TEST_F(ProfileFileTest, NeverReplacesAFileItCannotRead)
{
  fs::create_directory(file_);  // exists, but reads fail
  EXPECT_EQ(profile::ReadString(file_, "A", "B"), std::nullopt);
  EXPECT_FALSE(profile::WriteString(file_, "A", "B", "1"));
  EXPECT_FALSE(profile::DeleteSection(file_, "A"));
  EXPECT_TRUE(fs::is_directory(file_));
  // The directory has to go before a regular file can take the same path.
  fs::remove(file_);
  Put("[Keep]\nAll=1\n");
  // Root can read a file whatever its permission bits say, so this part only means something for
  // an ordinary user.
  RunUnprivileged({dir_.Path()}, [&] {
    // With write permission alone the size can still be queried but opening for reading fails, so
    // WriteString gives up before it saves.
    fs::permissions(file_, fs::perms::owner_write);
    EXPECT_FALSE(profile::WriteString(file_, "A", "B", "1"));
    // Read permission must return before Bytes opens the file, or the comparison would see an
    // empty string.
    fs::permissions(file_, fs::perms::owner_all);
    EXPECT_EQ(Bytes(), "[Keep]\nAll=1\n");
  });
}

TEST_F(ProfileFileTest, DeletingWhatIsAbsentChangesNothing)
{
  Put("[A]\nB=1\n");
  EXPECT_TRUE(profile::WriteString(file_, "A", "C", std::nullopt));
  EXPECT_TRUE(profile::WriteString(file_, "Z", "C", std::nullopt));
  EXPECT_TRUE(profile::DeleteSection(file_, "Z"));
  // The bare LF line ends are the proof that nothing was saved: a save would have turned them into
  // CR LF.
  EXPECT_EQ(Bytes(), "[A]\nB=1\n");
}

TEST_F(ProfileFileTest, DeletesASection)
{
  Put("[A]\nB=1\n[C]\nD=2\n");
  ASSERT_TRUE(profile::DeleteSection(file_, "a"));
  EXPECT_EQ(Bytes(), "[C]\r\nD=2\r\n");
}

TEST_F(ProfileFileTest, TextIsWindows1252OnDisk)
{
  ASSERT_TRUE(profile::WriteString(file_, "Caf\xC3\xA9", "Cl\xC3\xA9", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"));
  EXPECT_EQ(Bytes(), "[Caf\xE9]\r\nCl\xE9=\xE9t\xE9 \x80\r\n");
  // The capital É is C9 in Windows-1252 and folds to E9 by adding 32, so it matches the stored
  // small letter.
  EXPECT_EQ(profile::ReadString(file_, "CAF\xC3\x89", "CL\xC3\x89"), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(ProfileFileTest, TheUtf8FormStoresEveryCharacterAndKeepsItsMarker)
{
  struct Case {
    const char* name;
    std::string value;
  };
  const Case cases[] = {
      {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"Arabic", "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85"},
      {"Chinese", "\xE6\xA1\x88\xE4\xBB\xB6"},
      {"Polish", "\xC5\x81\xC3\xB3\xC5\xBA"},
      {"Greek folder", "/cases/\xCE\xA6\xCF\x89\xCF\x84\xCE\xBF/a.jpg"},
  };
  ASSERT_TRUE(profile::CreateUtf8(file_));
  // The marker comes from the document's form and not from its lines, so it is written even when
  // there are none.
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBF");
  std::string expected = "\xEF\xBB\xBF[Texts]\r\n";
  for (const Case& test : cases) {
    ASSERT_TRUE(profile::WriteString(file_, "Texts", test.name, test.value));
    expected += std::string(test.name) + "=" + test.value + "\r\n";
  }
  EXPECT_EQ(Bytes(), expected);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(profile::ReadString(file_, "TEXTS", test.name), test.value);
  }
  // Cut at whole characters, as the Windows-1252 form cuts at bytes.
  EXPECT_EQ(profile::ReadString(file_, "Texts", "Chinese", 1), "\xE6\xA1\x88");
  EXPECT_EQ(profile::ReadKeys(file_, "texts").size(), std::size(cases));
  ASSERT_TRUE(profile::DeleteSection(file_, "texts"));
  EXPECT_EQ(Bytes(), "\xEF\xBB\xBF");
}

TEST_F(ProfileFileTest, AFileWithoutTheMarkerReadsAsWindows1252)
{
  // UTF-8 bytes read one by one: the form is the marker's, never guessed.
  Put("[A]\r\nB=\xC3\xA9\r\n");
  // C3 and A9 are taken as two characters, and each becomes two bytes of UTF-8.
  EXPECT_EQ(profile::ReadString(file_, "A", "B"), "\xC3\x83\xC2\xA9");
  // Only ASCII letters fold in the UTF-8 form: bytes of other characters are compared as they are.
  Put("\xEF\xBB\xBF[\xC3\xA9]\r\nB=1\r\n");
  EXPECT_EQ(profile::ReadString(file_, "\xC3\xA9", "b"), "1");
  EXPECT_EQ(profile::ReadString(file_, "\xC3\x89", "b"), std::nullopt);
}

// The key "\n[Evil]" is refused because its line break first becomes a blank and is then trimmed,
// leaving '[' in front. "A[1" is accepted because a section name runs up to the first ']'.
TEST_F(ProfileFileTest, NamesAndLineBreaksCannotForgeEntries)
{
  const std::string before = "[A]\r\nB=1\r\n";
  const struct {
    const char* name;
    const char* section;
    const char* key;
    bool written;
  } cases[] = {
      {"section name with a closing bracket", "Folders] AppData", "K", false},
      {"key that opens a section", "A", "[Folders] AppData", false},
      {"key that opens a section after blanks", "A", " \t[Evil]", false},
      {"key that opens a section after a line break", "A", "\n[Evil]", false},
      {"key with an equals sign", "A", "Grid=1;x", false},
      {"key that starts a comment", "A", ";Grid", false},
      {"brackets and a semicolon inside a key", "A", "Grid[1];x", true},
      {"opening bracket inside a section name", "A[1", "K", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(before);
    EXPECT_EQ(profile::WriteString(file_, c.section, c.key, "2"), c.written);
    EXPECT_EQ(profile::IsStorableName(c.section, c.key), c.written);
    if (c.written) {
      EXPECT_EQ(profile::ReadString(file_, c.section, c.key), "2");
    } else {
      EXPECT_EQ(Bytes(), before);
      // Deleting an absent key normally succeeds; here the name check comes first and gives false.
      EXPECT_FALSE(profile::WriteString(file_, c.section, c.key, std::nullopt)) << "nor deleted";
    }
  }

  Put(before);
  ASSERT_TRUE(profile::WriteString(file_, "A", "Label", "one\r\n[Evil]\nKey=2"));
  EXPECT_EQ(profile::ReadSections(file_), std::vector<std::string>{"A"});
  // CR and LF each become one blank, hence two blanks after "one" and one before "Key".
  EXPECT_EQ(profile::ReadString(file_, "A", "Label"), "one  [Evil] Key=2");
}

TEST_F(ProfileFileTest, SeesChangesMadeBehindItsBack)
{
  Put("[A]\nB=1\n");
  EXPECT_EQ(profile::ReadString(file_, "A", "B"), "1");
  // One byte longer than before, so the cached parse is dropped by size even if both writes get
  // the same modification time.
  Put("[A]\nB=22\n");
  EXPECT_EQ(profile::ReadString(file_, "A", "B"), "22");
}

TEST_F(ProfileFileTest, ConcurrentWritersLoseNothing)
{
  constexpr int kThreads = 4, kWrites = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kWrites; ++i) {
        std::string key = "K" + std::to_string(t) + "_" + std::to_string(i);
        // Threads 0 and 2 share S0, 1 and 3 share S1, while the thread number keeps all 160 keys
        // distinct. An update lost between load and save would show up as a missing key.
        profile::WriteString(file_, "S" + std::to_string(t % 2), key, std::to_string(i));
        profile::ReadString(file_, "S0", "K0_0");
      }
    });
  for (auto& th : threads)
    th.join();
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kWrites; ++i)
      EXPECT_EQ(
          profile::ReadString(file_, "S" + std::to_string(t % 2), "K" + std::to_string(t) + "_" + std::to_string(i)),
          std::to_string(i));
  // Two threads that both found their section absent would each have added a header, giving more
  // than two.
  EXPECT_EQ(profile::ReadSections(file_).size(), 2u);
}

TEST(ProfileParseInt, ReadsLeadingDigits)
{
  // 4294967297 is 2^32 + 1, so it wraps to 1.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"12abc", 12}, {"abc", 0}, {"-5", -5}, {"", 0}, {" 7", 7}, {"+3", 3}, {"4294967297", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(profile::ParseInt(c.text), c.expected) << c.text;
}

TEST(ApplicationProfile, IsProcessWide)
{
  profile::SetApplicationProfile("/tmp/x/app.ini");
  EXPECT_EQ(profile::ApplicationProfile(), fs::path("/tmp/x/app.ini"));
  // The path outlives the test, so it is emptied again for whatever runs next in the process.
  profile::SetApplicationProfile({});
  EXPECT_TRUE(profile::ApplicationProfile().empty());
}

}  // namespace
