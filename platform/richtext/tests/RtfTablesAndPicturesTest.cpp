// Tables and pictures in the document model: read from rich text of other writers, kept within
// bounds when the input is damaged or huge, moved with their text by edits, and written back to rich
// text that reads into the same document.
#include "richtext/RichDocument.h"
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"
#include "tests/support/RichTextTables.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using richtext::PictureKind;
using richtext::RichDocument;
using richtext::RichPicture;

using Row = RichTextRow;

// Reads the digits two at a time in base 16, so "8950" gives the bytes 0x89 and 0x50. The bound i
// + 1 < size leaves out a last digit without a partner, and std::stoi throws on a pair that holds
// no number.
std::string FromHex(std::string_view hex)
{
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

// The 4 by 4 pixel PNG picture of the narrative, as its flat OpenDocument file holds it (in base64).
const std::string kNarrativePng = FromHex(
    "89504e470d0a1a0a0000000d4948445200000004000000040802000000269309290000001"
    "049444154789c63f8cfc000470cc47100ae930ff1d05f239e0000000049454e44ae426082");

TEST(RtfTablesAndPictures, LibreOfficesTableAndPictureReadIntoTheModel)
{
  const std::string rtf = LibreOfficeNarrative();
  ASSERT_TRUE(richtext::IsRtf(rtf));
  const RichDocument document = richtext::ReadRtfDocument(rtf);
  // Edges are right-hand positions measured from the left of the row, not widths: two cells of
  // 4819 end at 4819 and 9638.
  EXPECT_EQ(RichTextRows(document),
            (std::vector<Row>{{{"Cell A1", "Cell B1"}, {4819, 9638}}, {{"Cell A2", "Cell B2"}, {4819, 9638}}}));
  const std::string text = document.PlainText();
  // In plain text a cell end reads as a tab and a row end as a line end, so the last cell of a row
  // leaves a tab before the "\n".
  EXPECT_NE(text.find("tabbed\nCell A1\tCell B1\t\nCell A2\tCell B2\t\nPicture  end"), std::string::npos) << text;

  // The picture of the newer form only (the older one is the same picture as a metafile), where the
  // text has come to: after "Picture ".
  ASSERT_EQ(document.Pictures().size(), 1u);
  const auto& [at, picture] = *document.Pictures().begin();
  // "Picture " has eight characters, which puts the picture between the two blanks of "Picture
  // end". The picture is held beside the text at an offset and adds no character to it.
  EXPECT_EQ(at, text.find("Picture ") + 8);
  // The goal is in twips and the scale in percent, and both are kept as read instead of being
  // multiplied: 60 twips at 1200 percent would show as 720 twips, half an inch.
  EXPECT_EQ(picture, (RichPicture{.kind = PictureKind::Png,
                                  .bytes = kNarrativePng,
                                  .width = 4,
                                  .height = 4,
                                  .goalWidth = 60,
                                  .goalHeight = 60,
                                  .scaleX = 1200,
                                  .scaleY = 1200}));
}

TEST(RtfTablesAndPictures, TablesAndPicturesAreWrittenBackAndReadAgain)
{
  const RichDocument original = richtext::ReadRtfDocument(LibreOfficeNarrative());
  // Comparing the two models leaves the writer free in how it words its output. What the reader
  // does not give back the same shows up as a difference in text, rows or pictures.
  const std::string written = richtext::RichDocumentToRtf(original);
  const RichDocument back = richtext::ReadRtfDocument(written);
  EXPECT_EQ(back.PlainText(), original.PlainText()) << written;
  EXPECT_EQ(RichTextRows(back), RichTextRows(original)) << written;
  EXPECT_EQ(back.Pictures(), original.Pictures());
  // Pins the row definition itself, since the comparisons above would also pass if reader and
  // writer agreed on some other notation.
  EXPECT_NE(written.find("\\trowd\\trgaph108\\cellx4819\\cellx9638\n"), std::string::npos) << written;
}

TEST(RtfTablesAndPictures, ARowWithMoreCellsThanItsEdgesGetsInchWideCellsWhenWritten)
{
  RichDocument document;
  richtext::RichFormat cell;
  cell.paragraph.inTable = true;
  // 0x1F ends a cell in the document's text. The literal is split after each one because a hex
  // escape takes in all hex digits that follow: "\x1Fb" would be the single escape 0x1FB.
  document.Append(
      "a\x1F"
      "b\x1F"
      "c\x1F",
      cell);
  richtext::RichFormat end = cell;
  // The edges travel with the format of the row end (0x1E), not with that of the cells. Here one
  // edge stands against three cells.
  end.paragraph.cellEdges = {2000};
  document.Append("\x1E", end);
  document.Append("after", richtext::RichFormat());
  const RichDocument back = richtext::ReadRtfDocument(richtext::RichDocumentToRtf(document));
  // The missing edges continue from the last known one in steps of 1440 twips, an inch: 2000, then
  // 2000 + 1440 = 3440, then 3440 + 1440 = 4880.
  EXPECT_EQ(RichTextRows(back), (std::vector<Row>{{{"a", "b", "c"}, {2000, 3440, 4880}}}));
  EXPECT_EQ(back.PlainText(), "a\tb\tc\t\nafter");
}

// Builds one table row with as many edges as cells, the edges 100 twips apart, and "after" as the
// paragraph behind it. A count of 2 gives \cellx100\cellx200 and the cells c0 and c1.
std::string ManyCells(int count)
{
  std::string rtf = "{\\rtf1\\trowd";
  for (int i = 1; i <= count; ++i)
    rtf += "\\cellx" + std::to_string(i * 100);
  rtf += "\\pard\\intbl ";
  for (int i = 0; i < count; ++i)
    rtf += "c" + std::to_string(i) + "\\cell ";
  return rtf + "\\row\\pard after}";
}

TEST(RtfTablesAndPictures, DamagedOrHugeTablesAndPicturesKeepWhatCanBeKept)
{
  struct Case {
    const char* name;
    std::string rtf;
    std::string text;          // the plain text
    std::size_t rows;          // table rows
    std::size_t cellsOfFirst;  // cells of the first row
    std::size_t pictures;
    std::string bytes;  // the first picture's data
  };
  // The text of the 63rd cell when 100 are given: c62 to c99 with tabs between them, because the
  // ends of the surplus cells stay in the text as tabs.
  std::string lastCell = "c62";
  for (int i = 63; i < 100; ++i)
    lastCell += "\tc" + std::to_string(i);
  // The cells c0 to c62, each with the tab of its end. The 100-cell case cuts this before "c62"
  // and puts lastCell there instead.
  std::string sixtyThree;
  for (int i = 0; i < 63; ++i)
    sixtyThree += "c" + std::to_string(i) + "\t";
  // Two hex digits make a byte, so 2 * 16 MiB + 2 digits are 16777217 bytes, one more than the
  // limit.
  const std::string huge = "{\\rtf1 a{\\pict\\pngblip " + std::string(2 * (16u << 20) + 2, '0') + "}b}";
  // In the binary case \bin4 takes the four bytes after its blank as they are, "AB}}", so those
  // braces close nothing and the third one ends the picture's group. In the last case the digits 0
  // and 1 on either side of a blank join into the byte 0x01, and the 99 inside \picprop adds
  // nothing.
  const std::vector<Case> cases = {
      {"63 cells are kept as they are", ManyCells(63), sixtyThree + "\nafter", 1, 63, 0, ""},
      {"a row of 100 cells keeps 63, the later ones joining the last", ManyCells(100),
       sixtyThree.substr(0, sixtyThree.rfind("c62")) + lastCell + "\t\nafter", 1, 63, 0, ""},
      {"a row never ended ends where the text after it starts",
       R"({\rtf1\trowd\cellx1000\cellx2000\pard\intbl a\cell b\pard after})", "a\tb\t\nafter", 1, 2, 0, ""},
      {"a row the input cuts short ends there", R"({\rtf1\trowd\cellx1000\pard\intbl a)", "a\t\n", 1, 1, 0, ""},
      {"a row without a cell end has one cell", R"({\rtf1\trowd\cellx1000\pard\intbl a\row b})", "a\t\nb", 1, 1, 0, ""},
      {"cell and row ends outside a table are a tab and a paragraph end", R"({\rtf1 a\cell b\row c})", "a\tb\nc", 0, 0,
       0, ""},
      {"a nested table's cells are text of the cell around it",
       R"({\rtf1\trowd\cellx5000\pard\intbl\itap2 in1\nestcell in2\nestcell{\*\nesttableprops\trowd\cellx100)"
       R"(\nestrow}{\nonesttables\par}\pard\intbl outer\cell\row})",
       "in1\tin2\touter\t\n", 1, 1, 0, ""},
      {"picture data given as binary", "{\\rtf1 a{\\pict\\pngblip\\bin4 AB}}}b}", "ab", 0, 0, 1, "AB}}"},
      {"the newer form of a picture is read, its older form not",
       R"({\rtf1 a{\*\shppict{\pict\jpegblip 0102}}{\nonshppict{\pict\wmetafile8 0304}}b})", "ab", 0, 0, 1, "\x01\x02"},
      {"a picture of a kind the document does not keep is dropped", R"({\rtf1 a{\pict\macpict 0102}b})", "ab", 0, 0, 0,
       ""},
      {"a picture without data is dropped", R"({\rtf1 a{\pict\pngblip}b})", "ab", 0, 0, 0, ""},
      {"a picture in a header is not the text's", R"({\rtf1{\header{\pict\pngblip 01}}ab})", "ab", 0, 0, 0, ""},
      {"a picture larger than 16 MiB is dropped", huge, "ab", 0, 0, 0, ""},
      {"a picture's hex digits go on across blanks and its properties' groups are passed over",
       R"({\rtf1 a{\pict{\*\picprop{\sp{\sn x}{\sv 99}}}\pngblip 0 1}b})", "ab", 0, 0, 1, std::string(1, '\x01')},
  };
  for (const Case& c : cases) {
    const RichDocument document = richtext::ReadRtfDocument(c.rtf);
    EXPECT_EQ(document.PlainText(), c.text) << c.name;
    const std::vector<Row> rows = RichTextRows(document);
    EXPECT_EQ(rows.size(), c.rows) << c.name;
    // Cases without a table have no first row, and front() of an empty vector is undefined.
    if (!rows.empty()) {
      EXPECT_EQ(rows.front().cells.size(), c.cellsOfFirst) << c.name;
      EXPECT_LE(rows.front().edges.size(), 63u) << c.name;
    }
    // An assertion that stops the test, because the next step dereferences begin(), which needs a
    // picture to be there.
    ASSERT_EQ(document.Pictures().size(), c.pictures) << c.name;
    if (c.pictures > 0) {
      EXPECT_EQ(document.Pictures().begin()->second.bytes, c.bytes) << c.name;
    }
    // What is kept is written and read back the same.
    const RichDocument back = richtext::ReadRtfDocument(richtext::RichDocumentToRtf(document));
    EXPECT_EQ(back.PlainText(), document.PlainText()) << c.name;
    // Compares the number of rows, not their edges or cells; the cells' text is covered by the
    // plain text above.
    EXPECT_EQ(RichTextRows(back).size(), rows.size()) << c.name;
    EXPECT_EQ(back.Pictures(), document.Pictures()) << c.name;
  }
}

TEST(RtfTablesAndPictures, PictureSizesAndScalesAreBounded)
{
  // Each value lies outside its range or on the wrong side of zero, and is moved to the nearest
  // bound while the picture itself is kept: -5 becomes 0, 99999999 becomes 1 << 24, a goal of
  // 999999 becomes 31680 twips (22 inches), and the scales 0 and 99999 become 1 and 10000.
  const RichDocument document = richtext::ReadRtfDocument(
      R"({\rtf1{\pict\pngblip\picw-5\pich99999999\picwgoal999999\pichgoal-1\picscalex0\picscaley99999 01}})");
  ASSERT_EQ(document.Pictures().size(), 1u);
  const RichPicture& picture = document.Pictures().begin()->second;
  EXPECT_EQ(picture.width, 0);
  EXPECT_EQ(picture.height, 1 << 24);
  EXPECT_EQ(picture.goalWidth, 31680);
  EXPECT_EQ(picture.goalHeight, 0);
  EXPECT_EQ(picture.scaleX, 1);
  EXPECT_EQ(picture.scaleY, 10000);
}

TEST(RtfTablesAndPictures, PicturesMoveWithTheirTextWhenTheDocumentIsEdited)
{
  // Gives a fresh document for each edit, so that the expected offsets all count from pictures at
  // 2 and 4 in "abcdef".
  const auto sample = [] {
    RichDocument document;
    document.Append("abcdef", richtext::RichFormat());
    document.AddPicture(2, RichPicture{.bytes = "first"});
    document.AddPicture(4, RichPicture{.bytes = "second"});
    return document;
  };
  const auto places = [](const RichDocument& document) {
    std::vector<std::pair<std::size_t, std::string>> out;
    for (const auto& [at, picture] : document.Pictures())
      out.emplace_back(at, picture.bytes);
    return out;
  };
  using Places = std::vector<std::pair<std::size_t, std::string>>;
  RichDocument inserted = sample();
  RichDocument other;
  other.Append("XY", richtext::RichFormat());
  other.AddPicture(1, RichPicture{.bytes = "other"});
  // The inserted picture lands at 2 + 1 = 3. A picture exactly at the insertion point goes behind
  // the new text, 2 + 2 = 4, and the later one moves from 4 to 6.
  inserted.Insert(2, other);
  EXPECT_EQ(places(inserted), (Places{{3, "other"}, {4, "first"}, {6, "second"}})) << "inserted at a picture";
  RichDocument erased = sample();
  // Takes out two characters from offset 1, "bc". The picture at 2 lies inside them and survives
  // at the start of the gap, 1; the one at 4 moves to 2.
  erased.Erase(1, 2);
  EXPECT_EQ(places(erased), (Places{{1, "first"}, {2, "second"}})) << "erased across a picture";
  RichDocument dropped = sample();
  // Unlike Erase, this drops the pictures of the removed text: the one at 2 goes, and the one at 4
  // moves to 4 - 3 = 1.
  dropped.DropBefore(3);
  EXPECT_EQ(places(dropped), (Places{{1, "second"}})) << "dropped before";
  RichDocument cleared = sample();
  cleared.Clear();
  EXPECT_TRUE(cleared.Pictures().empty()) << "cleared";
}

}  // namespace
