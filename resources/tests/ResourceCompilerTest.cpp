/*
 * Checks the resource compiler through its public functions: the text parsers, the version record
 * builder, the folder collector and the writer of the library source. Parser tests pass literals
 * straight in, while the folder tests write small sources under the fixture's temporary root and
 * run CollectResources on it. Bad input is mostly listed in tables that pair a source with a
 * fragment of the expected message, and SCOPED_TRACE names the entry that failed.
 */
#include "resources/compiler/LibrarySource.h"
#include "resources/compiler/ResourceSources.h"
#include "resources/compiler/VersionRecord.h"
#include "resources/tests/VersionRecordWalk.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::HasSubstr;

namespace {

// The error is matched as a substring, so an entry spells out the file and line only where the
// position matters.
struct BadSource {
  const char* text;
  const char* error;
};

TEST(StringTableSource, RejectsMalformedLinesWithFileAndLine)
{
  const BadSource cases[] = {
      {"5673 no tab here", "strings.txt:1: expected number<TAB>text"},
      {"0\tzero", "strings.txt:1: '0' is not a resource number"},
      {"65536\ttoo big", "'65536' is not a resource number"},
      {"12x\ttrailing letters", "'12x' is not a resource number"},
      {"12\tfirst\n\n12\tsecond", "strings.txt:3: string 12 is already defined on line 1"},
      {"12\tbad \\q escape", "unknown escape \\q"},
      {"12\tends in \\", "a backslash ends the text"},
      {"12\t\xC3(", "strings.txt:1: the text is not UTF-8"},
      {"12\t\xED\xA0\x80", "the text is not UTF-8"},
      {"12\t\xC0\xAF overlong", "the text is not UTF-8"},
      {"12\tcut \xE2\x82", "the text is not UTF-8"},
      {"12\t\xF4\x90\x80\x80 beyond U+10FFFF", "the text is not UTF-8"},
  };
  for (const BadSource& bad : cases) {
    SCOPED_TRACE(bad.text);
    try {
      ParseStringTable(bad.text, "strings.txt");
      // Reached when nothing was thrown. The failure is not fatal, so the remaining entries still
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const ResourceSourceError& error) {
      EXPECT_THAT(error.what(), HasSubstr(bad.error));
    }
  }
}

TEST(StringTableSource, KeepsBlanksResolvesEscapesAndSkipsComments)
{
  // The line of 5693 ends in a real CR LF: the CR goes, but the blanks around x stay. In 5589 the
  // CR and LF are written as escapes and must survive as characters. The numbers are out of order
  // to show that file order is kept.
  const auto strings = ParseStringTable(
      "# comment\n\n5693\t x \r\n8504\tone\\ntwo\n77\ttab\\there \\\\ \xC3\xA9\n5589\tline\\r\\n\n", "strings.txt");
  const std::vector<std::pair<std::uint32_t, std::string>> expected{
      {5693, " x "}, {8504, "one\ntwo"}, {77, "tab\there \\ \xC3\xA9"}, {5589, "line\r\n"}};
  EXPECT_EQ(strings, expected);
}

TEST(AcceleratorSource, ChecksEveryLine)
{
  // The comment line and the CR are dropped, while the key keeps its spelling.
  EXPECT_EQ(ParseAccelerators("# key\tcommand\nCtrl+Shift+L\t40022\r\nF5\t33000\n", "154.txt"),
            "Ctrl+Shift+L\t40022\nF5\t33000\n");
  // The toolkit's other spellings: '-' joins too, names fold case, and '+' or '-' can be the key.
  for (const char* key : {"Alt-F4", "ctrl+shift+pgdn", "Ctrl++", "Ctrl+-", "Shift+KP_ADD", "Ctrl+KP_7", "F24", "Delete",
                          "RawCtrl+Esc", "Alt+Enter"})
  {
    SCOPED_TRACE(key);
    EXPECT_NO_THROW(ParseAccelerators(std::string(key) + "\t40022\n", "154.txt"));
  }
  // An empty key gets the same message as a missing tab.
  const BadSource cases[] = {
      {"Ctrl+L", "154.txt:1: expected key<TAB>command"}, {"Ctrl+L\t0", "the command is not a number"},
      {"Ctrl+L\tabc", "the command is not a number"},    {"\t40022", "expected key<TAB>command"},
      {"Ctrl L\t40022", "the key holds a blank"},
  };
  for (const BadSource& bad : cases) {
    SCOPED_TRACE(bad.text);
    // The inner handler checks the message and throws again, because EXPECT_THROW must still see
    // the exception leave the statement to check its type.
    EXPECT_THROW(
        try { ParseAccelerators(bad.text, "154.txt"); } catch (const ResourceSourceError& error) {
          EXPECT_THAT(error.what(), HasSubstr(bad.error));
          throw;
        },
        ResourceSourceError);
  }
}

TEST(VersionRecordBuilder, WritesTheLayoutAnIndependentReaderUnderstands)
{
  // ProductVersion is left out on purpose, so that the checks below see the default both in the
  // fixed fields and among the strings.
  const std::vector<std::uint8_t> block =
      BuildVersionRecord({{"CompanyName", "Hembrix"}, {"ProductName", "Moravel"}, {"FileVersion", "6.2.0.15"}});
  const auto record = WalkVersionRecord(block);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->rootKey, "VS_VERSION_INFO");
  ASSERT_EQ(record->fixed.size(), 13u);
  EXPECT_EQ(record->fixed[0], 0xFEEF04BDu);
  EXPECT_EQ(record->fixed[2], (6u << 16) | 2u);   // file version, most significant
  EXPECT_EQ(record->fixed[3], (0u << 16) | 15u);  // least significant
  EXPECT_EQ(record->fixed[4], record->fixed[2]);  // product version defaults to the file version
  EXPECT_EQ(record->fixed[5], record->fixed[3]);
  EXPECT_EQ(record->tableKeys, std::vector<std::string>{"040904B0"});
  // A map compares the strings by name, so their order in the table is not checked.
  const std::map<std::string, std::string> expected{{"CompanyName", "Hembrix"},
                                                    {"ProductName", "Moravel"},
                                                    {"FileVersion", "6.2.0.15"},
                                                    {"ProductVersion", "6.2.0.15"}};
  EXPECT_EQ(record->strings, expected);
  EXPECT_EQ(record->translation, (std::vector<std::uint16_t>{0x0409, 1200}));
  // The root's length, low byte first, must cover the whole block.
  EXPECT_EQ(block[0] | (block[1] << 8), static_cast<int>(block.size()));
}

TEST(VersionRecordBuilder, RejectsVersionsThatDoNotFitFourWords)
{
  // In order: too few numbers, too many, one past 16 bits, a letter, no text at all and a trailing
  // blank.
  for (const char* version : {"6.0.0", "6.0.0.0.1", "6.0.0.65536", "6.x.0.0", "", "6.0.0.0 "}) {
    SCOPED_TRACE(version);
    EXPECT_THROW(BuildVersionRecord({{"FileVersion", version}}), std::invalid_argument);
  }
  EXPECT_THROW(BuildVersionRecord({{"ProductName", "Moravel"}}), std::invalid_argument);
  // A ProductVersion that is given but malformed must be rejected, not replaced by the default.
  EXPECT_THROW(BuildVersionRecord({{"FileVersion", "6.0.0.0"}, {"ProductVersion", "6"}}), std::invalid_argument);
}

// GoogleTest builds a new fixture object for each test, so files written by one test are not seen
// by the next.
class ResourceFolder : public ::testing::Test {
protected:
  void Write(const std::string& name, const std::string& bytes)
  {
    // Binary mode keeps line feeds and PNG bytes as given on every platform. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before the
    // compiler reads it.
    const std::filesystem::path path = m_root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // A PNG of the given size as the compiler reads it: the signature, the header chunk and the closing
  // chunk (the compiler checks the chunks' lengths, not their check values or pixels).
  static std::string Png(std::uint8_t width, std::uint8_t height)
  {
    // The explicit lengths keep the embedded NULs, at which a plain literal would end. The
    // signature takes 8 bytes, the header chunk 25 and the closing chunk 12, 45 in all; the cut
    // images further down depend on these sizes.
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    // PNG stores sizes as 32 bits with the high byte first, so three zero bytes precede each
    // one-byte size.
    png += std::string("\0\0\0", 3) + static_cast<char>(width) + std::string("\0\0\0", 3) + static_cast<char>(height);
    png += std::string("\x08\x06\0\0\0", 5) + std::string("\0\0\0\0", 4);
    return png + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  }

  // Returns a plain word when nothing is thrown, so a source wrongly accepted shows up as a
  // readable mismatch in the caller's check. Exceptions of other types pass through and fail the
  // test.
  std::string CompileError()
  {
    try {
      CollectResources(m_root);
    } catch (const ResourceSourceError& error) {
      return error.what();
    }
    return "compiled";
  }

  // Must stay declared before m_root, which is initialised from it; members are initialised in the
  // order of their declaration.
  TempFolder m_folder{"quenda-rescomp"};
  const std::filesystem::path m_root = m_folder.Path();
};

const char kDialog[] = R"(<?xml version="1.0"?><resource><object class="wxDialog" name="1141"/></resource>)";

TEST_F(ResourceFolder, CollectsEveryKindInOrderWithTheCursorHotSpotAhead)
{
  // The strings are written as 9 then 2 and the hot spots after the accelerators, so the expected
  // order has to come from the collector's sorting. The hot spot file yields no resource of its
  // own.
  Write("strings.txt", "9\tnine\n2\ttwo\n");
  Write("version.txt", "FileVersion\t6.0.0.0\n");
  Write("dialogs/1141.xrc", kDialog);
  Write("icons/145.png", Png(32, 32));
  Write("cursors/4476.png", Png(32, 32));
  Write("accelerators/154.txt", "Ctrl+Shift+L\t40022\n");
  Write("cursors/hotspots.txt", "4476\t15\t7\n");

  const std::vector<CompiledResource> resources = CollectResources(m_root);
  std::vector<std::pair<ResourceKind, std::uint32_t>> keys;
  for (const CompiledResource& r : resources)
    keys.emplace_back(r.kind, r.number);
  const std::vector<std::pair<ResourceKind, std::uint32_t>> expected{{ResourceKind::String, 2},
                                                                     {ResourceKind::String, 9},
                                                                     {ResourceKind::Dialog, 1141},
                                                                     {ResourceKind::Icon, 145},
                                                                     {ResourceKind::Cursor, 4476},
                                                                     {ResourceKind::Accelerators, 154},
                                                                     {ResourceKind::Version, kVersionResourceNumber}};
  EXPECT_EQ(keys, expected);
  // Index 4 is the cursor in the order checked just above.
  const std::vector<std::uint8_t>& cursor = resources[4].bytes;
  ASSERT_GT(cursor.size(), kCursorHeaderSize);
  // The hot spot 15, 7 comes as two 16-bit numbers, low byte first, and 0x89 is the first byte of
  // the PNG that follows.
  EXPECT_EQ(std::vector<std::uint8_t>(cursor.begin(), cursor.begin() + 5),
            (std::vector<std::uint8_t>{15, 0, 7, 0, 0x89}));
}

TEST_F(ResourceFolder, StopsOnSourcesThatWouldFailAtRunTime)
{
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    const char* error;
  };
  // Cutting at 30 bytes ends inside the header chunk, which starts at byte 8 and needs 25 more,
  // hence 33. Cutting at 33 leaves that chunk whole but nothing after it, which gives the other
  // message.
  const Case cases[] = {
      {"cursor without hot spot", "cursors/4476.png", Png(32, 32), "has no hot spot"},
      {"hot spot outside", "cursors/4476.png", Png(8, 8), "outside the image"},
      {"icon not PNG", "icons/145.png", "GIF89a", "not a PNG image"},
      {"file not a number", "icons/frame.png", Png(16, 16), "'frame' is not a resource number"},
      {"wrong extension", "icons/145.ico", "", "only .png files"},
      {"dialog misnamed", "dialogs/1142.xrc", kDialog, "no top-level object is named 1142"},
      {"dialog broken", "dialogs/1141.xrc", "<resource><object", "not well-formed XML"},
      {"version bad", "version.txt", "FileVersion\t6.0\n", "version.txt: FileVersion '6.0'"},
      {"PNG cut in its header chunk", "icons/145.png", Png(16, 16).substr(0, 30),
       "icons/145.png: the PNG image is cut short: the chunk at byte 8 needs 33 bytes but the file has 30"},
      {"PNG cut before its closing chunk", "icons/145.png", Png(16, 16).substr(0, 33),
       "icons/145.png: the PNG image is cut short: it ends at byte 33 before its IEND chunk"},
      {"PNG cut in its closing chunk", "bitmaps/200.png", Png(16, 16).substr(0, 40), "the PNG image is cut short"},
      {"cursor PNG cut", "cursors/4476.png", Png(32, 32).substr(0, 33), "the PNG image is cut short"},
      {"unknown key name", "accelerators/154.txt", "F5\t33000\nCtrl+Sift+L\t40022\n",
       "accelerators/154.txt:2: unknown modifier 'Sift' in 'Ctrl+Sift+L'"},
      {"misspelt named key", "accelerators/154.txt", "Alt+Entr\t40022\n",
       "accelerators/154.txt:1: unknown key name 'Entr' in 'Alt+Entr'"},
      {"function key past F24", "accelerators/154.txt", "F25\t40022\n", ":1: unknown key name 'F25'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, so that its files cannot cause the error expected here.
    // Write creates the folder again.
    std::filesystem::remove_all(m_root);
    // A good version file keeps its absence from being the error reported; the case with a bad
    // version overwrites it below.
    Write("version.txt", "FileVersion\t6.0.0.0\n");
    // The hot spot at x = 8 lies just outside the 8-pixel image, whose columns run from 0 to 7,
    // but inside the 32-pixel one, so there the cut is what gets reported. The case without a hot
    // spot must not get this file.
    if (std::string(c.name) == "hot spot outside" || std::string(c.name) == "cursor PNG cut")
      Write("cursors/hotspots.txt", "4476\t8\t0\n");
    Write(c.file, c.bytes);
    EXPECT_THAT(CompileError(), HasSubstr(c.error));
  }
}

TEST_F(ResourceFolder, MissingVersionFileStopsTheBuild)
{
  Write("strings.txt", "2\ttwo\n");
  EXPECT_THAT(CompileError(), HasSubstr("version.txt: is missing"));
}

TEST_F(ResourceFolder, HotSpotForAMissingCursorIsAnError)
{
  Write("version.txt", "FileVersion\t6.0.0.0\n");
  // The reverse of a cursor without a hot spot: an entry whose image does not exist.
  Write("cursors/hotspots.txt", "4476\t1\t1\n");
  EXPECT_THAT(CompileError(), HasSubstr("hot spot given for cursor 4476, which has no image"));
}

TEST(LibrarySourceWriter, ExportsBothLookupsAndTerminatesEveryResource)
{
  // Two bytes go in and three come out, because a NUL is appended. The entry still gives the
  // length as 2, so the NUL is not counted.
  const std::string source = WriteLibrarySource({{ResourceKind::String, 7, {'h', 'i'}}});
  EXPECT_THAT(source, HasSubstr("0x68,0x69,0x00,"));
  EXPECT_THAT(source, HasSubstr("{1u, 7u, r0, 2u}"));
  EXPECT_THAT(source, HasSubstr("EXPORTED const unsigned char* QuendaFindResource("));
  EXPECT_THAT(source, HasSubstr("EXPORTED const char* QuendaLoadString("));
  // A library with no resources must still produce source, with a count of zero.
  EXPECT_THAT(WriteLibrarySource({}), HasSubstr("entryCount = 0u"));
}

}  // namespace
