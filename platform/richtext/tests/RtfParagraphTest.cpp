// The editor's formats in the document model: paragraphs, colours, lists, breaks and named positions
// read from rich text and written back to rich text that reads into the same document.
#include "richtext/RtfText.h"
#include "richtext/RtfWriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using richtext::ListKind;
using richtext::ParagraphAlignment;
using richtext::RichDocument;
using richtext::RichRun;

// Every paragraph and character feature the editor offers, with words of other writers around them:
// a picture, a table, a list table and a field instruction are passed over.
constexpr const char* kEditorRtf =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;\red0\green0\blue128;})"
    R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23}}}\viewkind4\uc1)"
    R"(\pard\qc Centre\par)"
    R"(\pard\qr\cf1 Red right\cf0\par)"
    R"(\pard\qj\li720\fi-360 Justified caf\'e9 \u8364?\par)"
    R"(\pard{\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}{\pntext\'b7\tab}Bullet\par)"
    R"(\pard{\*\pn\pnlvlbody\pndec{\pntxta.}}{\pntext 1.\tab}Number\par)"
    R"(\pard\ls1{\listtext\'b7\tab}Newer list\par)"
    R"(\pard Tab\tab{\*\bkmkstart Here}{\*\bkmkend Here}line\line next\page after)"
    R"({\pict\pngblip 89504e47}\trowd\cellx1000\intbl cell\cell\row{\field{\*\fldinst HYPERLINK x}{\fldrslt link}}\cf2 navy})";

// The paragraph the character position ends (its run's paragraph format).
const richtext::ParagraphFormat& ParagraphAt(const RichDocument& document, const std::string& text)
{
  // Takes the first run that contains the text, so the text sought must not occur in an earlier
  // paragraph. The result refers into the document and is valid only while that lives.
  for (const RichRun& run : document.Runs())
    if (run.text.find(text) != std::string::npos)
      return run.format.paragraph;
  // Static, so that the reference returned after a miss stays valid. The failure is recorded
  // without ending the test, because a fatal assertion cannot stand in a function that returns a
  // value.
  static const richtext::ParagraphFormat kNone;
  ADD_FAILURE() << "no run holds " << text;
  return kNone;
}

std::uint32_t ColourOf(const RichDocument& document, const std::string& text)
{
  for (const RichRun& run : document.Runs())
    if (run.text.find(text) != std::string::npos)
      return run.format.colour;
  // The value returned after a miss has its high byte set and equals none of the colours the tests
  // expect, so the caller's comparison fails as well.
  ADD_FAILURE() << "no run holds " << text;
  return 0xFFFFFFFF;
}

TEST(RtfParagraphs, TheEditorsFeaturesReadIntoTheModel)
{
  const RichDocument document = richtext::ReadRtfDocument(kEditorRtf);
  // Line and page breaks both show as a line end in the plain text. The markers spelled out in
  // \pntext and \listtext are left out, since the paragraph's list kind stands for them. The
  // table's text stays, with a tab for the cell end and a line end for the row end. The field
  // gives its result, link, but not its instruction, and the picture gives nothing.
  EXPECT_EQ(document.PlainText(),
            "Centre\nRed right\nJustified caf\xC3\xA9 \xE2\x82\xAC\nBullet\nNumber\nNewer list\n"
            "Tab\tline\nnext\naftercell\t\nlinknavy");

  struct Case {
    const char* name;
    std::string text;
    ParagraphAlignment alignment;
    int left;
    int first;
    ListKind list;
  };
  const std::vector<Case> cases = {
      {"centred", "Centre", ParagraphAlignment::Centre, 0, 0, ListKind::None},
      {"right", "Red right", ParagraphAlignment::Right, 0, 0, ListKind::None},
      {"justified and indented", "Justified", ParagraphAlignment::Justified, 720, -360, ListKind::None},
      {"bulleted", "Bullet", ParagraphAlignment::Left, 0, 0, ListKind::Bulleted},
      {"numbered", "Number", ParagraphAlignment::Left, 0, 0, ListKind::Numbered},
      {"list of the newer form", "Newer list", ParagraphAlignment::Left, 0, 0, ListKind::Bulleted},
      {"plain after \\pard", "Tab", ParagraphAlignment::Left, 0, 0, ListKind::None},
  };
  for (const Case& c : cases) {
    const auto& paragraph = ParagraphAt(document, c.text);
    EXPECT_EQ(paragraph.alignment, c.alignment) << c.name;
    EXPECT_EQ(paragraph.leftIndent, c.left) << c.name;
    EXPECT_EQ(paragraph.firstLineIndent, c.first) << c.name;
    EXPECT_EQ(paragraph.list, c.list) << c.name;
  }
  // Red is the low byte, so \red255 reads as 0x0000FF and \blue128 as 0x800000. Entry 0 of the
  // colour table is the empty one before the first semicolon, which is why \cf2 is the second
  // colour given, and \cf0 returns the text to 0.
  EXPECT_EQ(ColourOf(document, "Red right"), 0x0000FFu);
  EXPECT_EQ(ColourOf(document, "Justified"), 0u);
  EXPECT_EQ(ColourOf(document, "navy"), 0x800000u);

  // Line and page breaks stay apart from paragraph ends in the model.
  std::string raw;
  // The runs are joined by hand because PlainText turns both kinds of break into a line end and
  // would hide the difference.
  for (const RichRun& run : document.Runs())
    raw += run.text;
  EXPECT_NE(raw.find("line\vnext\fafter"), std::string::npos);
  std::size_t here = 0;
  ASSERT_TRUE(document.Qry_Bookmark("Here", here));
  // The bookmark counts characters: those before "line", where it stands.
  const std::string before = raw.substr(0, raw.find("line\v"));
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one for each
  // character. Before the bookmark stand one é of two bytes and one euro sign of three, so its
  // position is 63 while the byte offset is 66.
  EXPECT_EQ(here, static_cast<std::size_t>(std::ranges::count_if(before, [](char c) { return (c & 0xC0) != 0x80; })));
}

TEST(RtfParagraphs, WrittenBackTheDocumentReadsIntoAnEqualModel)
{
  // The first reading already drops the picture and the field's instruction, so the two models are
  // compared and not the two rich texts.
  const RichDocument document = richtext::ReadRtfDocument(kEditorRtf);
  const std::string rtf = richtext::RichDocumentToRtf(document);
  const RichDocument again = richtext::ReadRtfDocument(rtf);
  // Fatal, because the loop below uses one index for both lists and would read past the end of a
  // shorter one.
  ASSERT_EQ(again.Runs().size(), document.Runs().size()) << rtf;
  for (std::size_t i = 0; i < document.Runs().size(); ++i) {
    EXPECT_EQ(again.Runs()[i].text, document.Runs()[i].text) << i;
    EXPECT_EQ(again.Runs()[i].format, document.Runs()[i].format) << i << ": " << document.Runs()[i].text;
  }
  EXPECT_EQ(again.Bookmarks(), document.Bookmarks());
  // The blank belongs to the word: without it the letters of "next" would be read as part of the
  // control word.
  EXPECT_NE(rtf.find("\\line "), std::string::npos);
  EXPECT_NE(rtf.find("\\page"), std::string::npos);
}

// Run and paragraph formats as another writer puts them: a font table with a classification group
// inside an entry, highlights in the three forms writers use, and a paragraph's spacing and tabs.
constexpr const char* kFormatsRtf =
    R"({\rtf1\ansi\deff0{\fonttbl{\f0\froman Times New Roman;}{\f1\fswiss{\*\panose 020b0604}Liberation Sans;})"
    R"({\f2\fmodern Courier New;}}{\colortbl;\red255\green255\blue0;\red0\green255\blue0;})"
    R"(\pard\ri1440\sb240\sa120\tx2880\tx720\tx720 {\f1 Sans}{\f0  Default}{\strike  Struck}{\strike\strike0  Unstruck})"
    R"({\super  Up}{\sub  Down}{\super\nosupersub  Level}{\highlight1  Yellow}{\cb2  Green}{\chcbpat1  Shaded})"
    R"({\highlight0  Unlit}{\f9  Unknown}{\f2\plain  Plain}\par\pard After})";

TEST(RtfParagraphs, RunAndParagraphFormatsOfOtherWritersReadIntoTheModel)
{
  const RichDocument document = richtext::ReadRtfDocument(kFormatsRtf);
  struct Case {
    const char* name;
    const char* text;
    // Empty for the document's own face, whatever its name in the font table.
    std::string face;
    bool strike;
    richtext::Script script;
    // Empty for no background, which differs from 0, a black one.
    std::optional<std::uint32_t> background;
  };
  // The panose group inside the font entry must not become part of the face's name. \f0 is the
  // document's font and \f9 is not in the table, so both give the empty face, and \plain drops the
  // face set by \f2. The three background words index the same colour table: entry 1, red and
  // green at 255, is 0x00FFFF, and entry 2 is 0x00FF00. Entry 0 means no background.
  const std::vector<Case> cases = {
      {"a face of the table", "Sans", "Liberation Sans", false, richtext::Script::Normal, std::nullopt},
      {"the document's face", "Default", "", false, richtext::Script::Normal, std::nullopt},
      {"struck", "Struck", "", true, richtext::Script::Normal, std::nullopt},
      {"strike turned off", "Unstruck", "", false, richtext::Script::Normal, std::nullopt},
      {"raised", "Up", "", false, richtext::Script::Super, std::nullopt},
      {"lowered", "Down", "", false, richtext::Script::Sub, std::nullopt},
      {"back on the line", "Level", "", false, richtext::Script::Normal, std::nullopt},
      {"highlighted", "Yellow", "", false, richtext::Script::Normal, 0x00FFFFu},
      {"character background", "Green", "", false, richtext::Script::Normal, 0x00FF00u},
      {"character shading", "Shaded", "", false, richtext::Script::Normal, 0x00FFFFu},
      {"highlight of the automatic colour", "Unlit", "", false, richtext::Script::Normal, std::nullopt},
      {"a face the table lacks", "Unknown", "", false, richtext::Script::Normal, std::nullopt},
      {"plain after a face", "Plain", "", false, richtext::Script::Normal, std::nullopt},
  };
  for (const Case& c : cases) {
    // Searches for a part of the run's text, because the second blank after a control word is text
    // and the run reads " Struck". The search minds case, so "Struck" does not match inside
    // "Unstruck".
    const auto run = std::ranges::find_if(document.Runs(),
                                          [&](const RichRun& r) { return r.text.find(c.text) != std::string::npos; });
    ASSERT_NE(run, document.Runs().end()) << c.name;
    EXPECT_EQ(run->format.face, c.face) << c.name;
    EXPECT_EQ(run->format.strike, c.strike) << c.name;
    EXPECT_EQ(run->format.script, c.script) << c.name;
    EXPECT_EQ(run->format.background, c.background) << c.name;
  }
  const auto& paragraph = ParagraphAt(document, "Sans");
  EXPECT_EQ(paragraph.rightIndent, 1440);
  EXPECT_EQ(paragraph.spaceBefore, 240);
  EXPECT_EQ(paragraph.spaceAfter, 120);
  // The stops in order, the one given twice once.
  EXPECT_EQ(paragraph.tabs, (std::vector<int>{720, 2880}));
  // The \pard after the paragraph end clears the right indent, the spacing and the tab stops
  // together.
  EXPECT_EQ(ParagraphAt(document, "After"), richtext::ParagraphFormat());
}

TEST(RtfParagraphs, RunAndParagraphFormatsAreWrittenBackAndReadAgain)
{
  const RichDocument document = richtext::ReadRtfDocument(kFormatsRtf);
  // Runs in the document's font hold an empty face, so they compare equal although the writer
  // names its default face, Arial, and not the Times New Roman of the input.
  const std::string rtf = richtext::RichDocumentToRtf(document);
  const RichDocument again = richtext::ReadRtfDocument(rtf);
  ASSERT_EQ(again.Runs().size(), document.Runs().size()) << rtf;
  for (std::size_t i = 0; i < document.Runs().size(); ++i) {
    EXPECT_EQ(again.Runs()[i].text, document.Runs()[i].text) << i;
    EXPECT_EQ(again.Runs()[i].format, document.Runs()[i].format) << i << ": " << document.Runs()[i].text;
  }
  // The semicolon ends a name in the font table, so this finds the face as a table entry.
  EXPECT_NE(rtf.find("Liberation Sans;"), std::string::npos) << rtf;
}

TEST(RtfParagraphs, DamagedRichTextKeepsWhatCanBeRead)
{
  struct Case {
    const char* name;
    const char* rtf;
    const char* text;
  };
  // Damage costs the group it stands in, not the text outside it. An unclosed list definition
  // takes the rest of the input with it, so "before" remains, while a colour number beyond the
  // table or a font name without its semicolon leaves the text after it readable.
  const std::vector<Case> cases = {
      {"cut inside the colour table", R"({\rtf1{\colortbl;\red255)", ""},
      {"colour beyond the table", R"({\rtf1{\colortbl;}\cf9 text})", "text"},
      {"list definition never closed", R"({\rtf1 before{\*\pn\pnlvlblt text)", "before"},
      {"huge indentation", R"({\rtf1\li99999999999\fi-99999999999 wide})", "wide"},
      {"font table never closed", R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Cut)", ""},
      {"a font's name never ended", R"({\rtf1{\fonttbl{\f1 Endless}}\f1 text})", "text"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(richtext::ReadRtfDocument(c.rtf).PlainText(), c.text) << c.name;
  const RichDocument wide = richtext::ReadRtfDocument(R"({\rtf1\li99999999999\fi-99999999999 wide})");
  // The numbers are too large for a 32-bit int, so they must be limited and not wrap round. The
  // limit is 31680 twips, which is 22 inches, and the sign is kept.
  EXPECT_EQ(wide.Runs().at(0).format.paragraph.leftIndent, 31680);
  EXPECT_EQ(wide.Runs().at(0).format.paragraph.firstLineIndent, -31680);
  std::string manyTabs = R"({\rtf1\pard)";
  // Gives 100 different stops, from 100 to 10000, so the 64 left come from the limit on their
  // number and not from dropping repeated ones.
  for (int tab = 100; tab <= 10000; tab += 100)
    manyTabs += "\\tx" + std::to_string(tab);
  // The blank ends the last \tx word, and the text is needed because the paragraph format is held
  // by a run.
  EXPECT_EQ(richtext::ReadRtfDocument(manyTabs + " tabs}").Runs().at(0).format.paragraph.tabs.size(), 64u);
}

TEST(RtfParagraphs, HeadersAndFootersAreDocumentsOfTheirOwnReadAndWrittenBack)
{
  constexpr const char* kSections =
      R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;}\pard\b Before)"
      R"({\header\pard\qc{\f1 Head}\par}{\footerf\pard\cf1 First foot\par}{\footer{\header nested} Foot} body\par})";
  const RichDocument read = richtext::ReadRtfDocument(kSections);
  const RichDocument back = richtext::ReadRtfDocument(richtext::RichDocumentToRtf(read));
  // The same expectations run over the document as read and as written and read again, so a
  // section lost in writing fails under the second name.
  for (const RichDocument* document : {&read, &back}) {
    const char* const name = document == &read ? "read" : "written back";
    EXPECT_EQ(document->PlainText(), "Before body\n") << name;
    // "Before" is characters 0 to 5 and the blank 6, so 7 is the b of "body", which stands after
    // the three groups and is still bold.
    EXPECT_TRUE(document->FormatAt(7).bold) << name << ": the text's format goes on after them";
    // The kinds are the control words without the backslash: header, footerf and footer. The
    // header nested in the footer adds no section and does not replace the outer one, which still
    // reads "Head".
    ASSERT_EQ(document->Sections().size(), 3u) << name;
    EXPECT_EQ(document->Sections().at("footer").PlainText(), " Foot") << name << ": a header in it is skipped";
    const RichDocument& header = document->Sections().at("header");
    EXPECT_EQ(header.PlainText(), "Head\n") << name;
    // Sections take their fonts and colours from the tables of the whole document; the footer's
    // \cf1 below does the same.
    EXPECT_EQ(header.FormatAt(0).face, "Courier New") << name;
    EXPECT_FALSE(header.FormatAt(0).bold) << name << ": a header starts plain";
    EXPECT_EQ(header.FormatAt(0).paragraph.alignment, ParagraphAlignment::Centre) << name;
    const RichDocument& footer = document->Sections().at("footerf");
    EXPECT_EQ(footer.PlainText(), "First foot\n") << name;
    EXPECT_EQ(footer.FormatAt(0).colour, 0x0000FFu) << name;
  }
  // A header the input cuts short keeps what it has, and the text before it stays the text.
  const RichDocument cut = richtext::ReadRtfDocument(R"({\rtf1 text{\footer foot)");
  EXPECT_EQ(cut.PlainText(), "text");
  ASSERT_EQ(cut.Sections().count("footer"), 1u);
  EXPECT_EQ(cut.Sections().at("footer").PlainText(), "foot");
  // A kind the reader does not know is not written as a word of its own.
  RichDocument odd;
  odd.Append("x", richtext::RichFormat());
  // Put after a backslash as it stands, this kind would end the group and open another one in
  // bold.
  odd.SetSection("par}{\\b", cut);
  // The document given as the section has a footer of its own, so "foot" would show up in the word
  // \footer as well as in that footer's text.
  EXPECT_EQ(richtext::RichDocumentToRtf(odd).find("foot"), std::string::npos);
}

}  // namespace
