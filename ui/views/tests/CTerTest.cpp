// The rich-text editor window's text operations over a real control: loading, inserting, taking the
// text back, replacing, its stored form, and no effect while the window does not exist.
#include "ui/views/CTer.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "afx/CMemFile.h"
#include "richtext/RtfText.h"
#include "tests/support/RichTextTables.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/WxRuntime.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>

namespace cter_test {
namespace {

// Registering at static initialisation has the environment set up before the first test;
// GoogleTest deletes it at the end.
[[maybe_unused]] const ::testing::Environment* const g_terEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// A centred bold paragraph with an empty bookmark at its start, then a red one with a line break
// and a page break. Counted in characters, Head is 0 to 3, its paragraph mark 4, body 5 to 8, the
// line break 9, more 10 to 13, the page break 14, and next starts at 15.
constexpr const char* kTwoParagraphs =
    R"({\rtf1\ansi{\colortbl;\red255\green0\blue0;}\pard\qc{\*\bkmkstart Mid}{\*\bkmkend Mid}\b Head\b0\par)"
    R"(\pard\cf1 body\line more\page next})";

// Holds one editor with a real window in a frame that is never shown. The frame owns the editor as
// its child, so destroying the frame is enough.
class CTerTest : public ::testing::Test {
protected:
  CTerTest() { editor->Create(0, wxRect(0, 0, 300, 200), frame, 59648); }
  ~CTerTest() override
  {
    frame->Destroy();
    DispatchPendingEvents();
  }

  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(400, 300));
  CTerEx* editor = new CTerEx;
};

// One row of the table test: the text to load, the operation to run on it, and the plain text
// expected afterwards.
struct Operation {
  const char* name;
  const char* before;  // loaded first with SetRtfText
  std::function<void(CTer&)> call;
  const char* text;  // the plain text afterwards
};

TEST_F(CTerTest, OperationsChangeTheTextAsTheirCallersExpect)
{
  // Plain text put at the start or end becomes a paragraph of its own, so x before body gives two
  // lines, while rich text at the end joins the last paragraph, as in bodytail. At a bookmark both
  // go into the running text: P stands after ab, at offset 2, which gives abxcd. The last row
  // would never finish if the search went over its own replacement again; it must continue behind
  // the inserted aa.
  const std::vector<Operation> operations = {
      {"rich text loads as RTF, its prefix in any case", "", [](CTer& e) { e.SetRtfText("{\\RTF1 \\b bold}"); },
       "bold"},
      {"other text is plain", "", [](CTer& e) { e.SetRtfText("plain {\\b} text\r\nnext"); }, "plain {\\b} text\nnext"},
      {"clear leaves one empty paragraph", kTwoParagraphs, [](CTer& e) { e.Clear(); }, ""},
      {"plain at the start", "{\\rtf1 body}", [](CTer& e) { e.InsertText("x", "start"); }, "x\nbody"},
      {"plain at the end", "{\\rtf1 body}", [](CTer& e) { e.InsertText("x", "end"); }, "body\nx"},
      {"an unknown name counts as the end", "{\\rtf1 body}", [](CTer& e) { e.InsertText("x", "nosuchname"); },
       "body\nx"},
      {"plain at a named position", "{\\rtf1 ab{\\*\\bkmkstart P}{\\*\\bkmkend P}cd}",
       [](CTer& e) { e.InsertText("x", "P"); }, "abxcd"},
      {"rich text at the end", "{\\rtf1 body}", [](CTer& e) { e.InsertText("{\\rtf1 \\i tail}", "end"); }, "bodytail"},
      {"rich text at the named position", "{\\rtf1 ab{\\*\\bkmkstart P}{\\*\\bkmkend P}cd}",
       [](CTer& e) { e.InsertText("{\\rtf1 \\b X}", "P"); }, "abXcd"},
      {"page breaks become paragraph marks", kTwoParagraphs, [](CTer& e) { e.ReplaceAll("^m", "^p"); },
       "Head\nbody\nmore\nnext"},
      {"a replacement holding the search text ends", "{\\rtf1 a-a}", [](CTer& e) { e.ReplaceAll("a", "aa"); }, "aa-aa"},
  };
  for (const Operation& op : operations) {
    // Each row loads its own text first, so the rows share the editor but do not depend on their
    // order.
    editor->SetRtfText(op.before);
    op.call(*editor);
    EXPECT_EQ(editor->GetRtfText(), op.text) << op.name;
  }
}

TEST_F(CTerTest, ContentsComeBackAsRichTextWithTheirFormatsAndBreaks)
{
  editor->SetRtfText(kTwoParagraphs);
  // Both texts go through the same reader and the results are compared, because the written RTF
  // may spell the same content differently from the loaded one.
  const richtext::RichDocument back = richtext::ReadRtfDocument(editor->GetRtfContents());
  const richtext::RichDocument original = richtext::ReadRtfDocument(kTwoParagraphs);
  EXPECT_EQ(back.PlainText(), original.PlainText());
  // The runs are joined unchanged, since they still tell a line break (\v) from a page break (\f).
  std::string raw;
  for (const auto& run : back.Runs())
    raw += run.text;
  EXPECT_EQ(raw, "Head\nbody\vmore\fnext");
  ASSERT_FALSE(back.Runs().empty());
  EXPECT_TRUE(back.Runs().front().format.bold);
  EXPECT_EQ(back.Runs().front().format.paragraph.alignment, richtext::ParagraphAlignment::Centre);
  // Offset 6 is the second letter of body: four letters of Head, the paragraph mark at 4, then b
  // at 5 and o at 6. The colour has red in its low byte.
  EXPECT_EQ(back.FormatAt(6).colour, 0x0000FFu);
  EXPECT_EQ(back.Bookmarks(), original.Bookmarks());
  // The page break stays when nothing replaces it.
  EXPECT_NE(editor->GetRtfContents().find("\\page"), std::string::npos);
}

TEST_F(CTerTest, RunAndParagraphFormatsComeBackAsTheyWereLoaded)
{
  // Indentation, spacing and tab stops in whole multiples of 720 twips, which the control's tenths of
  // a millimetre hold exactly.
  constexpr const char* kFormats =
      R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red255\green255\blue0;})"
      R"(\pard\li720\ri1440\sb720\sa1440\tx720\tx2880 {\f1 Mono}{\strike  Struck}{\super  Up}{\sub  Down})"
      R"({\highlight1  Lit} Plain\par\pard After})";
  editor->SetRtfText(kFormats);
  // Appended as a last paragraph, the edit leaves the offsets of all the loaded words as they
  // were.
  editor->InsertText("Edited", "end");
  const richtext::RichDocument original = richtext::ReadRtfDocument(kFormats);
  const richtext::RichDocument back = richtext::ReadRtfDocument(editor->GetRtfContents());
  const std::string text = original.PlainText();
  // This must hold before the loop below, which uses an offset found in the original text for both
  // documents.
  ASSERT_EQ(back.PlainText(), text + "\nEdited");
  struct Case {
    const char* name;
    const char* word;
  };
  const std::vector<Case> cases = {
      {"another face", "Mono"},     {"struck", "Struck"},   {"raised", "Up"},
      {"lowered", "Down"},          {"highlighted", "Lit"}, {"plain", "Plain"},
      {"plain paragraph", "After"},
  };
  for (const Case& c : cases) {
    const std::size_t at = text.find(c.word);
    ASSERT_NE(at, std::string::npos) << c.name;
    // The whole format is compared, run and paragraph parts together, so a format spilling over
    // from a neighbouring word fails as well as one that was lost.
    EXPECT_EQ(back.FormatAt(at), original.FormatAt(at)) << c.name << "\n" << editor->GetRtfContents();
  }
  // 720 twips are half an inch, or 127 tenths of a millimetre, so multiples of it convert there
  // and back without rounding.
  EXPECT_EQ(back.FormatAt(0).paragraph.tabs, (std::vector<int>{720, 2880}));
  EXPECT_EQ(back.FormatAt(0).paragraph.rightIndent, 1440);
}

TEST_F(CTerTest, ANarrativeOfAnotherProgramKeepsItsFormatsWhenEditedAndWrittenBack)
{
  const std::string rtf = LibreOfficeNarrative();
  // Text that is not recognised as RTF would be loaded as plain text, and every check below would
  // then fail for a misleading reason.
  ASSERT_TRUE(richtext::IsRtf(rtf));
  editor->SetRtfText(rtf);
  editor->InsertText("Edited", "end");
  const richtext::RichDocument back = richtext::ReadRtfDocument(editor->GetRtfContents());
  const std::string text = back.PlainText();
  for (const char* words : {"Faces Mono Bold Struck Up Down Lit", "Indented\ttabbed", "Cell B2", "Edited"})
    EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;

  // Looks a word up in the text that came back. The search result goes straight on as an offset,
  // so the word has to be present; the loop above reports the phrases that are not.
  const auto formatOf = [&](const char* word) { return back.FormatAt(text.find(word)); };
  // The unformatted first word is the baseline that each case below changes in one field.
  richtext::RichFormat plain = formatOf("Faces");
  EXPECT_EQ(plain.face, "");
  EXPECT_FALSE(plain.bold || plain.strike || plain.background);
  struct Case {
    const char* name;
    const char* word;
    std::function<void(richtext::RichFormat&)> differs;  // from the plain run before
  };
  // Each function sets the one field in which its word differs from the baseline. Yellow is
  // 0x00FFFF because red and green are the two low bytes.
  const std::vector<Case> cases = {
      {"another face", "Mono", [](richtext::RichFormat& f) { f.face = "Liberation Mono"; }},
      {"bold", "Bold", [](richtext::RichFormat& f) { f.bold = true; }},
      {"struck", "Struck", [](richtext::RichFormat& f) { f.strike = true; }},
      {"raised", "Up", [](richtext::RichFormat& f) { f.script = richtext::Script::Super; }},
      {"lowered", "Down", [](richtext::RichFormat& f) { f.script = richtext::Script::Sub; }},
      {"highlighted yellow", "Lit", [](richtext::RichFormat& f) { f.background = 0x00FFFFu; }},
  };
  for (const Case& c : cases) {
    // Starting from a copy of the baseline makes the comparison strict: the word must have its own
    // format and nothing left over from the words around it.
    richtext::RichFormat expected = plain;
    c.differs(expected);
    EXPECT_EQ(formatOf(c.word), expected) << c.name;
  }

  const richtext::ParagraphFormat indented = formatOf("Indented").paragraph;
  EXPECT_EQ(indented.leftIndent, 720);
  EXPECT_EQ(indented.rightIndent, 1440);
  // The control keeps spacing in tenths of a millimetre: 360 and 180 twips come back within 3 twips.
  EXPECT_NEAR(indented.spaceBefore, 360, 3);
  // One tenth of a millimetre is about 5.67 twips, so rounding to the nearest one moves a value by
  // at most 2.84. Here 180 twips are 31.75 tenths, kept as 32, which comes back as about 181.
  EXPECT_NEAR(indented.spaceAfter, 180, 3);
  // These stops are 381 and 635 tenths of a millimetre exactly, so they can be compared without a
  // tolerance.
  EXPECT_EQ(indented.tabs, (std::vector<int>{2160, 3600}));
}

// The control's table and picture objects in its buffer, top level only.
struct ShownObjects {
  // Null when the text has no such object. The control's buffer owns both objects, so the pointers
  // must not be used after another text is loaded.
  const wxRichTextTable* table = nullptr;
  const wxRichTextImage* image = nullptr;
};

// Walks the paragraphs of the buffer and the objects directly inside each one. It does not go into
// table cells, and where there are several tables or pictures the last one found is returned.
ShownObjects ObjectsOf(CTer& editor)
{
  ShownObjects shown;
  for (const wxRichTextObject* paragraph : editor.GetBuffer().GetChildren())
    for (const wxRichTextObject* child : dynamic_cast<const wxRichTextParagraph*>(paragraph)->GetChildren()) {
      if (const auto* table = dynamic_cast<const wxRichTextTable*>(child))
        shown.table = table;
      if (const auto* image = dynamic_cast<const wxRichTextImage*>(child))
        shown.image = image;
    }
  return shown;
}

TEST_F(CTerTest, ANarrativeOfAnotherProgramKeepsItsTableAndPictureWhenEditedAndWrittenBack)
{
  const std::string rtf = LibreOfficeNarrative();
  const richtext::RichDocument original = richtext::ReadRtfDocument(rtf);
  // The first picture is dereferenced further down, so the test stops here unless there is exactly
  // one.
  ASSERT_EQ(original.Pictures().size(), 1u);
  editor->SetRtfText(rtf);

  // Shown as a table of two rows of two cells and as the picture itself, half an inch square.
  ShownObjects shown = ObjectsOf(*editor);
  ASSERT_NE(shown.table, nullptr);
  EXPECT_EQ(shown.table->GetRowCount(), 2);
  EXPECT_EQ(shown.table->GetColumnCount(), 2);
  // The row comes first and both numbers count from 0, so (1, 0) is the first cell of the second
  // row.
  EXPECT_EQ(shown.table->GetCell(1, 0)->GetText(), "Cell A2");
  ASSERT_NE(shown.image, nullptr);
  wxRichTextImageBlock& block = const_cast<wxRichTextImage*>(shown.image)->GetImageBlock();
  EXPECT_EQ(block.GetImageType(), wxBITMAP_TYPE_PNG);
  // The encoded bytes are compared, not the pixels, so the control must hold the very data of the
  // file and not an image encoded anew.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.GetData()), block.GetDataSize()),
            original.Pictures().begin()->second.bytes);
  // Half an inch is 12.7 millimetres, hence 127 tenths.
  EXPECT_EQ(shown.image->GetAttributes().GetTextBoxAttr().GetWidth().GetValue(), 127) << "tenths of a millimetre";

  // Edited in a cell and after the text, then taken back.
  wxRichTextCell* cell = shown.table->GetCell(1, 1);
  // Typing and caret positions apply to the container that has the focus, so the cell must have it
  // before the caret is placed and the text written.
  ASSERT_TRUE(editor->SetFocusObject(cell, true));
  // The cell's own range counts from the cell's start, as the positions do while the cell has the
  // focus.
  editor->SetInsertionPoint(cell->GetOwnRange().GetEnd());
  editor->WriteText(" edited");
  // Gives the focus back to the main text, so that what follows no longer works inside the cell.
  editor->SetFocusObject(&editor->GetBuffer(), true);
  editor->InsertText("Edited", "end");
  const richtext::RichDocument back = richtext::ReadRtfDocument(editor->GetRtfContents());
  // The edit shows up in the last cell alone, and both rows keep the same pair of numbers although
  // that cell's text grew.
  EXPECT_EQ(RichTextRows(back), (std::vector<RichTextRow>{{{"Cell A1", "Cell B1"}, {4819, 9638}},
                                                          {{"Cell A2", "Cell B2 edited"}, {4819, 9638}}}));
  const std::string text = back.PlainText();
  // In plain text each cell ends with a tab and each row with a line break, so a row of two cells
  // has two tabs.
  EXPECT_NE(text.find("tabbed\nCell A1\tCell B1\t\nCell A2\tCell B2 edited\t\nPicture  end\n\nEdited"),
            std::string::npos)
      << text;
  ASSERT_EQ(back.Pictures().size(), 1u);
  // Pictures are keyed by their offset in the text. The searched word and its blank are eight
  // characters long, so the picture is expected eight past the place where they begin.
  EXPECT_EQ(back.Pictures().begin()->first, text.find("Picture ") + 8);
  EXPECT_EQ(back.Pictures().begin()->second, original.Pictures().begin()->second);
}

TEST_F(CTerTest, PicturesTheControlCannotDrawAreKeptAndShownAsAPlaceholder)
{
  struct Case {
    const char* name;
    const char* rtf;
  };
  // Each text has a single picture between a and b that the control gets no drawable image for: an
  // unsupported kind, broken data, or a declared size that is too large.
  const std::vector<Case> cases = {
      {"a metafile", R"({\rtf1 a{\pict\wmetafile8\picw2540\pich2540 0100090000}b})"},
      {"damaged PNG data", R"({\rtf1 a{\pict\pngblip 89504e470d0a1a0a0000000d49484452000000040000000400}b})"},
      {"a PNG of more pixels than shown",
       R"({\rtf1 a{\pict\pngblip 89504e470d0a1a0a0000000d494844520000ffff0000ffff0802000000}b})"},
      {"a JPEG of more pixels than shown", R"({\rtf1 a{\pict\jpegblip ffd8ffc0001108ffffffff}b})"},
  };
  for (const Case& c : cases) {
    const richtext::RichDocument original = richtext::ReadRtfDocument(c.rtf);
    ASSERT_EQ(original.Pictures().size(), 1u) << c.name;
    editor->SetRtfText(c.rtf);
    const ShownObjects shown = ObjectsOf(*editor);
    ASSERT_NE(shown.image, nullptr) << c.name;
    wxImage image;
    // The placeholder must be an image that loads, even though the data it stands for does not.
    EXPECT_TRUE(const_cast<wxRichTextImage*>(shown.image)->GetImageBlock().Load(image)) << c.name;
    EXPECT_EQ(image.GetSize(), wxSize(16, 16)) << c.name;
    editor->InsertText("x", "end");
    const richtext::RichDocument back = richtext::ReadRtfDocument(editor->GetRtfContents());
    // The control holds just the placeholder, yet the original picture must come back unchanged
    // and at the same offset. Text added at the end does not move that offset.
    EXPECT_EQ(back.Pictures(), original.Pictures()) << c.name;
  }
}

TEST_F(CTerTest, ALongTableIsShownAsTablesOfAThousandRowsAndWrittenBackWhole)
{
  std::string rtf = "{\\rtf1 ";
  // Every row carries its own number, so a row lost, doubled or moved where two tables meet would
  // show in the text comparison at the end.
  for (int row = 0; row < 2500; ++row)
    rtf += "\\trowd\\cellx1000\\pard\\intbl r" + std::to_string(row) + "\\cell\\row";
  rtf += "\\pard after}";
  editor->SetRtfText(rtf);
  // All tables are gathered in order here, because ObjectsOf would return only the last of them.
  std::vector<int> rows;
  for (const wxRichTextObject* paragraph : editor->GetBuffer().GetChildren())
    for (const wxRichTextObject* child : dynamic_cast<const wxRichTextParagraph*>(paragraph)->GetChildren())
      if (const auto* table = dynamic_cast<const wxRichTextTable*>(child))
        rows.push_back(table->GetRowCount());
  // 2500 rows split into two full tables of 1000 and a rest of 500.
  EXPECT_EQ(rows, (std::vector<int>{1000, 1000, 500}));
  const richtext::RichDocument back = richtext::ReadRtfDocument(editor->GetRtfContents());
  EXPECT_EQ(RichTextRows(back).size(), 2500u);
  // Equal text also shows that the split left no extra paragraph between the tables.
  EXPECT_EQ(back.PlainText(), richtext::ReadRtfDocument(rtf).PlainText());
}

TEST_F(CTerTest, HeadersAndFootersGoBackWithTheEditedText)
{
  editor->SetRtfText(R"({\rtf1{\header\pard\qc Case 12\par}{\footer\pard Page foot\par}\pard Narrative})");
  editor->InsertText("Edited", "end");
  const richtext::RichDocument back = richtext::ReadRtfDocument(editor->GetRtfContents());
  // The header and footer texts are kept apart from the narrative and must not turn up in it.
  EXPECT_EQ(back.PlainText(), "Narrative\nEdited");
  // The lookups below throw for a missing name, so the count is asserted first.
  ASSERT_EQ(back.Sections().size(), 2u);
  EXPECT_EQ(back.Sections().at("header").PlainText(), "Case 12\n");
  EXPECT_EQ(back.Sections().at("footer").PlainText(), "Page foot\n");
  editor->Clear();
  EXPECT_TRUE(editor->Document().Sections().empty()) << "cleared with the text";
}

TEST_F(CTerTest, ThePaneIdBeyondWxsRangeNamesTheWindow)
{
  // 59648 is above 32767, where wx's window ids end, so it cannot serve as the window's id and is
  // kept as the name in decimal digits.
  EXPECT_TRUE(editor->HasWindow());
  EXPECT_EQ(editor->GetName(), "59648");
}

TEST_F(CTerTest, GetRtfTextSelectsEverything)
{
  editor->SetRtfText("one\ntwo");
  // The returned text is ignored; what counts here is the selection that the call leaves behind.
  editor->GetRtfText();
  long from = 0;
  long to = 0;
  editor->GetSelection(&from, &to);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, editor->GetLastPosition());
}

TEST_F(CTerTest, StoresALengthAndTheRtfThenLoadsItBack)
{
  editor->SetRtfText("stored");
  // Marked as changed first, so that the unmodified state seen after storing must come from the
  // storing itself.
  editor->MarkDirty();
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    editor->Serialize(ar);
    // Closing writes out what the archive still buffers; the file's length and bytes are read only
    // after that.
    ar.Close();
  }
  EXPECT_FALSE(editor->IsModified());
  const std::string rtf = editor->GetRtfContents();
  // The stored form is a four-byte length followed by the RTF, with nothing after it.
  ASSERT_EQ(file.GetLength(), 4 + rtf.size());
  const BYTE* bytes = file.Data();
  // The length is stored lowest byte first: 300, for example, would be the bytes 44, 1, 0, 0,
  // since 44 + 256 = 300.
  EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24, static_cast<int>(rtf.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 4), rtf.size()), rtf);

  // Emptied first, so the text found after loading cannot be what was there before.
  editor->Clear();
  // Storing left the file position at the end, and loading has to begin at the length.
  file.SeekToBegin();
  CArchive loading(&file, CArchive::load);
  editor->Serialize(loading);
  EXPECT_EQ(editor->GetRtfText(), "stored");
}

TEST_F(CTerTest, ADamagedLengthThrowsEndOfFileAndKeepsTheText)
{
  editor->SetRtfText("kept");
  // The first four bytes promise 2147483647 bytes of text, but only three follow.
  const unsigned char damaged[] = {0xFF, 0xFF, 0xFF, 0x7F, '{', '\\', 'r'};
  CMemFile file(damaged, sizeof damaged);
  CArchive ar(&file, CArchive::load);
  try {
    editor->Serialize(ar);
    // Reached only when loading did not throw; without it the test would pass silently in that
    // case.
    ADD_FAILURE() << "no exception";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
  // The text may be replaced only once all of it has been read, so a failed load leaves the old
  // one in place.
  EXPECT_EQ(editor->GetRtfText(), "kept");
}

// The editor is constructed but Create is not called. Each operation must then return without
// touching a control, and loading must not even fill the document kept beside it.
TEST(CTerWithoutWindow, DoesNothingAndReturnsNothing)
{
  CTer editor;
  editor.SetRtfText("{\\rtf1 x}");
  editor.InsertText("x", "end");
  editor.ReplaceAll("x", "y");
  editor.SelectAll();
  editor.Clear();
  EXPECT_EQ(editor.GetRtfContents(), "");
  EXPECT_EQ(editor.GetRtfText(), "");
  EXPECT_TRUE(editor.Document().Empty());
}

}  // namespace
}  // namespace cter_test
