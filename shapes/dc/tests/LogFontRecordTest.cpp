/*
 * Checks the font record from its defaults to its stored form: filling in a default, cutting the
 * face name to fit, describing the font in words, and writing and reading it through an archive.
 * Heights are in twentieths of a point, and face names are UTF-8 in memory. The archive tests
 * compare exact bytes, so a change of field order or width shows up even when a round trip would
 * still succeed.
 */
#include "shapes/dc/LogFontRecord.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "core/testing/GlobalsFixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sstream>

namespace {
// Starts from the defaults so that a test states only what matters to it; the face goes through
// SetLogFontFace and is therefore cut and zero-filled like a real one.
LOGFONT FontOf(std::int32_t height, const char* face, bool italic = false)
{
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = height;
  font.lfItalic = italic ? 1 : 0;
  SetLogFontFace(font, face);
  return font;
}

TEST(LogFontRecord, DefaultWithoutGlobals)
{
  LOGFONT font;
  // A weight set beforehand shows that the defaults overwrite the whole record, not just the empty
  // fields.
  font.lfWeight = 700;
  InitDefaultLogFont(font);
  LOGFONT expected;
  expected.lfHeight = -240;
  expected.lfCharSet = 1;
  // Five bytes leave out the terminator, so this relies on the rest of a new record's face being
  // zero.
  std::memcpy(expected.lfFaceName, "Arial", 5);
  EXPECT_EQ(font, expected);
}

class LogFontFaceTest : public GlobalsFixture {};

TEST_F(LogFontFaceTest, ConfiguredFaceComesOutWhole)
{
  // The profile has to be written before LoadGlobals, since the default face is taken from the
  // loaded globals.
  m_install.WriteProfile("[Fonts]\r\nTypeFaceShapes=Liberation Sans\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  LOGFONT font;
  InitDefaultLogFont(font);
  EXPECT_STREQ(font.lfFaceName, "Liberation Sans");
}

TEST(LogFontRecord, FaceIsCutOnACharacterBoundary)
{
  struct Case {
    const char* name;
    std::string face;
    std::string kept;
  };
  // The face has 32 bytes including its terminating zero, so 31 can be used: thirty plus one fits,
  // and a two-byte character after thirty would need byte 32.
  const std::string thirty(30, 'x');
  const Case cases[] = {
      {"fifteen characters", "Courier Newish1", "Courier Newish1"},
      {"31 bytes fit", thirty + "y", thirty + "y"},
      {"the 32nd byte is cut", thirty + "yz", thirty + "y"},
      {"a two-byte character that would end at byte 32 goes whole", thirty + "\xC3\xA9", thirty},
      {"a two-byte character ending at byte 31 stays", std::string(29, 'x') + "\xC3\xA9z",
       std::string(29, 'x') + "\xC3\xA9"},
  };
  for (const Case& c : cases) {
    LOGFONT font;
    // Filling the face with a visible letter first proves that the bytes after the name are
    // cleared, which matters where records are compared byte by byte.
    std::memset(font.lfFaceName, 'q', LF_FACESIZE);
    SetLogFontFace(font, c.face);
    EXPECT_EQ(std::string(font.lfFaceName), c.kept) << c.name;
    for (std::size_t i = c.kept.size(); i < LF_FACESIZE; ++i)
      EXPECT_EQ(font.lfFaceName[i], 0) << c.name << " byte " << i;
  }
}

TEST(LogFontRecord, Descriptions)
{
  // 250 / 20 = 12.5, and the sign of the height plays no part.
  EXPECT_EQ(Qry_FontDescription(FontOf(-250, "Arial")), "12.5");
  EXPECT_EQ(Qry_FontDescription(FontOf(-240, "Arial")), "12");
  EXPECT_EQ(Qry_FontDescription(FontOf(250, "Arial")), "12.5");
  std::ostringstream out;
  LogFont_WriteDescription(FontOf(-240, "Arial", true), out);
  EXPECT_EQ(out.str(), "12 Point Arial Italic");
  std::ostringstream plain;
  // The long description gives whole points only: 12.5 comes out as 12, unlike the short form
  // above.
  LogFont_WriteDescription(FontOf(-250, "Arial"), plain);
  EXPECT_EQ(plain.str(), "12 Point Arial");
}

TEST(LogFontRecord, Record)
{
  LOGFONT font = FontOf(-240, "Ar\xC3\xA9");
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfPitchAndFamily = 0x22;
  // The layout is a schema byte of 2, five 32-bit numbers with the low byte first, eight single
  // bytes, then the face as 32 UTF-16 units. Height -240 becomes 10 FF FF FF and weight 700
  // becomes BC 02 00 00.
  const Bytes stored = Store([&](CArchive& ar) { LogFont_Serialize(font, ar); });
  Bytes face(64, 0);
  face[0] = 'A';
  face[2] = 'r';
  face[4] = 0xE9;
  EXPECT_EQ(stored, Concat({{0x02},
                            {0x10, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBC, 0x02, 0, 0},
                            {0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x22},
                            face}));
  LOGFONT loaded;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { LogFont_Serialize(loaded, ar); }), 0u);
  EXPECT_EQ(loaded, font);
}

TEST(LogFontRecord, OldRecordAndCharacterSet)
{
  // Schema 1: the 60-byte record with a Windows-1252 face; character set 0.
  Bytes record = {0x01, 0x10, 0xFF, 0xFF, 0xFF};
  // Five 32-bit numbers and eight single bytes make 28; a 32-byte face brings the old record to
  // 60, plus the schema byte.
  record.resize(1 + 28, 0);
  const Bytes face = {'C', 'a', 'f', 0xE9};
  record.insert(record.end(), face.begin(), face.end());
  record.resize(1 + 60, 0);
  LOGFONT loaded;
  EXPECT_EQ(Load(record, [&](CArchive& ar) { LogFont_Serialize(loaded, ar); }), 0u);
  EXPECT_EQ(loaded.lfHeight, -240);
  EXPECT_EQ(loaded.lfCharSet, 1);
  EXPECT_STREQ(loaded.lfFaceName, "Caf\xC3\xA9");

  // Character set 0 also becomes 1 over a store and load in the current schema, not just when an
  // old record is read.
  LOGFONT zero = FontOf(-240, "Arial");
  zero.lfCharSet = 0;
  const Bytes stored = Store([&](CArchive& ar) { LogFont_Serialize(zero, ar); });
  LOGFONT back;
  Load(stored, [&](CArchive& ar) { LogFont_Serialize(back, ar); });
  EXPECT_EQ(back.lfCharSet, 1);
}
}  // namespace
