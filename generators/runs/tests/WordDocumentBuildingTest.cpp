/*
 * These tests build whole Word documents from small templates written to a temporary folder and
 * compare the text, the log, the captions and the saved file with what each scenario expects. Form
 * items go into a collector under a part number, Build hands the collector, template name and
 * selected templates to BuildWordDocument, and the helpers then read the newest document or the
 * run's log. Part 0 belongs to the template name and parts 1 upward to the selected templates by
 * position. Template files and form items must be in place before Build is called, since the
 * building works from them.
 */
#include "generators/runs/WordDocumentBuilding.h"

#include "generators/base/ErrorClass.h"
#include "generators/base/ProgressForm.h"
#include "generators/base/tests/RunLog.h"
#include "generators/collector/FormItemInfoCls.h"
#include "generators/word/tests/BodyDocuments.h"
#include "office/document/Application.h"
#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Sections.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/OfficeFixture.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

namespace fs = std::filesystem;

// The headless form, with a hook where the building shows a part's status.
class WatchedProgressForm : public HeadlessProgressForm {
public:
  // The base form takes a callback with an int, which these tests have no use for, so it gets an
  // empty one.
  explicit WatchedProgressForm(ErrorClass& log) : HeadlessProgressForm(log, "Quillwork", [](int) {}) {}
  // The text is copied into the list and the hook runs before the base form sees the caption,
  // because the text is moved away in the last step. A test can therefore look at the disk at the
  // moment a part's status is about to show.
  void SetCaption(std::string text) override
  {
    captions.push_back(text);
    if (onCaption)
      onCaption();
    HeadlessProgressForm::SetCaption(std::move(text));
  }

  // Captions in the order they were shown. The tests read an empty list as "no part was appended".
  std::vector<std::string> captions;
  std::function<void()> onCaption;
};

// The fixture keeps one collector, log and application per test, so a test that calls Build
// several times adds documents to the same application and records to the same log.
class WordDocumentBuildingTest : public ::testing::Test {
protected:
  WordDocumentBuildingTest()
  {
    fs::create_directories(Templates());
    // The delimiter is two bytes long in UTF-8, so the fields of a saved form item are parted by a
    // string and not by a single character.
    items_.SetDelimiter("\xC2\xB6");
    items_.SetTemplatePath(Templates().string());
    items_.SetProgramName("Quillwork");
  }

  fs::path Templates() const { return folder_.Path() / "templates"; }
  fs::path Output() const { return folder_.Path() / "report.docx"; }
  // A template whose one paragraph is the bookmark "Title"; with `singlePage`, a marker before it.
  void Template(const std::string& name, bool singlePage = false, const std::string& extra = {})
  {
    // The title starts as "old " plus the file name, so any "old" left in the built text shows a
    // part whose walk did not fill its bookmark.
    WriteBodyFile(Templates() / name, (singlePage ? BookmarkParagraph("SinglePage", "", 1) : std::string()) +
                                          BookmarkParagraph("Title", "old " + name, 2) + extra);
  }
  void Item(int part, const std::string& name, const std::string& value, const std::string& type = "fiText")
  {
    // The setters describe one pending item and SaveFormItem stores it, so the save has to come
    // last. The part number is stored as the item's slide id.
    items_.SetFormItemSlideID(std::to_string(part));
    items_.SetFormItemName(name);
    items_.SetFormItemValue(value);
    items_.SetFormItemType(type);
    items_.SetFormItemLinkReferenceCount("0");
    items_.SaveFormItem();
  }
  // Every part's title: "part <number>".
  void Titles()
  {
    // Titles exist for parts 0 to 6 even when a test has fewer templates, so a title in the wrong
    // place shows up by its number.
    for (int part = 0; part <= 6; ++part)
      Item(part, "Title", "part " + std::to_string(part));
  }
  BuiltWordDocument Build(const std::string& templateName, std::vector<std::string> selected)
  {
    // The empty entry at index 0 makes an index in the list equal to the part number: {"a.docx"}
    // becomes {"", "a.docx"}, and a.docx is filled from the items of part 1.
    selected.insert(selected.begin(), std::string());
    // The list is kept in a member because the building may change it, and a test compares it
    // afterwards.
    selected_ = std::move(selected);
    return BuildWordDocument({items_, log_, progress_, app_, Output().string(), templateName, Templates().string(),
                              selected_, openResult_, [](std::string&) { return 7; }});
  }
  // Documents are counted from 1, so the item at Count is the one added last. At least one build
  // must have made a document before this is called.
  office::docx::Document& Built() { return app_.GetDocuments().Item(app_.GetDocuments().Count()); }
  std::string Text() { return Built().GetRange().Text(); }
  std::vector<std::string> Log() const { return LogTexts(folder_.Path()); }
  bool Logged(const std::string& record) const
  {
    // The copy is held in a local so that both iterators come from the same vector; two calls of
    // Log would give iterators of different ones. The record must match a whole log text, not a
    // part of it.
    const std::vector<std::string> log = Log();
    return std::ranges::find(log, record) != log.end();
  }
  std::string RawLog() const
  {
    // Read as raw bytes because the file also holds what LogTexts leaves out, such as the template
    // name in brackets before a record.
    std::ifstream in(folder_.Path() / "run.log", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Members are built in this order: the log needs the folder's path and the form needs the log,
  // so neither may move above what it uses.
  TempFolder folder_{"quenda-word-building"};
  ErrorClass log_ = LogIn(folder_.Path());
  FormItemInfoCls items_;
  WatchedProgressForm progress_{log_};
  office::docx::Application app_;
  std::vector<std::string> selected_;
  bool openResult_ = false;
};

// Where each part's title stands in the document's text, by part number; npos for a part not there.
std::vector<std::size_t> TitlePositions(const std::string& text)
{
  // Part numbers have one digit, so a search for "part 1" cannot hit a longer number such as "part
  // 10".
  std::vector<std::size_t> positions;
  for (int part = 0; part <= 6; ++part)
    positions.push_back(text.find("part " + std::to_string(part)));
  return positions;
}

TEST_F(WordDocumentBuildingTest, PartsComeFromTheTemplateNameAndTheSelectedTemplatesThatExist)
{
  constexpr std::size_t no = std::string::npos;
  struct Case {
    const char* name;
    std::string templateName;
    std::vector<std::string> selected;
    std::vector<std::string> existing;
    // The parts whose titles show, in document order.
    std::vector<int> parts;
  };
  // In the third case templates 1, 2 and 4 are absent, so part 3 starts the document and part 5 is
  // appended, which gives {3, 5}. The last case asks for main.doc while only main.docx exists, and
  // part 0 still shows.
  const std::vector<Case> cases = {
      {"template name alone", "main.docx", {}, {"main.docx"}, {0}},
      {"template name and selectors", "main.docx", {"a.docx", "b.docx"}, {"main.docx", "a.docx", "b.docx"}, {0, 1, 2}},
      {"first existing selector", "", {"1.docx", "2.docx", "3.docx", "4.docx", "5.docx"}, {"3.docx", "5.docx"}, {3, 5}},
      {"a name leading out of the folder", "", {"../outside.docx", "b.docx"}, {"b.docx"}, {2}},
      {"a binary name", "main.doc", {}, {"main.docx"}, {0}},
  };
  Titles();
  // This file does exist one level above the templates, so its absence from the result comes from
  // the name leading out of the folder and not from a missing file.
  WriteBodyFile(folder_.Path() / "outside.docx", BookmarkParagraph("Title", "outside", 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Templates of the case before would otherwise still count as existing.
    fs::remove_all(Templates());
    fs::create_directories(Templates());
    for (const std::string& file : c.existing)
      Template(file);
    const BuiltWordDocument built = Build(c.templateName, c.selected);
    // An assertion, because the checks below read the newest document, which after a failure could
    // be that of an earlier case.
    ASSERT_FALSE(built.failure) << built.failure->Description();
    EXPECT_TRUE(built.saved);
    const std::vector<std::size_t> positions = TitlePositions(Text());
    // Carries the position of the last title shown, so each shown title must stand at or after the
    // one before it.
    std::size_t previous = 0;
    for (int part = 0; part <= 6; ++part) {
      const bool shown = std::ranges::find(c.parts, part) != c.parts.end();
      EXPECT_EQ(positions[static_cast<std::size_t>(part)] != no, shown) << "part " << part;
      if (shown) {
        EXPECT_GE(positions[static_cast<std::size_t>(part)], previous) << "part " << part;
        previous = positions[static_cast<std::size_t>(part)];
      }
    }
    EXPECT_EQ(Text().find("old"), no) << "every part's walk ran";
    EXPECT_EQ(Text().find("outside"), no);
  }
}

TEST_F(WordDocumentBuildingTest, ATemplateNameAloneGetsOneEmptySelectionThatIsSkipped)
{
  Titles();
  Template("main.docx");
  Build("main.docx", {});
  // Build passes a list with one empty entry, and the building adds a second, empty selection for
  // part 1.
  EXPECT_EQ(selected_, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Text(), "part 0\r");
  EXPECT_TRUE(progress_.captions.empty()) << "no part was appended";
  EXPECT_EQ(log_.CurrentTemplate(), (Templates() / "main.docx").string());
}

TEST_F(WordDocumentBuildingTest, AMissingAppendedTemplateAddsNothingButItsWalkRuns)
{
  // Part 3's clip stays through its own walk; part 4's walk, with nothing added, fills it.
  Item(3, "Clip", "video", "fiVideo");
  Item(4, "Clip", "filled by part 4");
  Template("3.docx", false, BookmarkParagraph("Clip", "clip", 5));
  Build("", {"1.docx", "2.docx", "3.docx", "4.docx"});
  EXPECT_NE(Text().find("filled by part 4"), std::string::npos);
  const std::string record = "53 (Quillwork) File not found: 4.docx";
  EXPECT_TRUE(Logged(record));
  EXPECT_NE(RawLog().find("\t[4.docx] " + record), std::string::npos) << "under the template worked on";
  // One caption for two parts worked on: 3.docx opens the document without a status, and 4.docx
  // gets one although its file is missing.
  EXPECT_EQ(progress_.captions, std::vector<std::string>{"Filling information... (4.docx)"});
}

TEST_F(WordDocumentBuildingTest, NoExistingTemplateFailsBeforeAnyDocumentIsMade)
{
  // Three ways to find nothing: selectors without files, a template name without a file, and an
  // absolute path that exists on many systems but lies outside the template folder.
  for (const auto& [name, selected] : {std::pair{std::string(), std::vector<std::string>{"1.docx", "2.docx"}},
                                       std::pair{std::string("main.docx"), std::vector<std::string>{}},
                                       std::pair{std::string("/etc/passwd"), std::vector<std::string>{}}})
  {
    SCOPED_TRACE(name);
    const BuiltWordDocument built = Build(name, selected);
    ASSERT_TRUE(built.failure);
    EXPECT_EQ(built.failure->Number(), kFileNotFound);
    EXPECT_EQ(built.failure->Source(), "Quillwork");
    EXPECT_FALSE(built.saved);
    EXPECT_FALSE(fs::exists(Output()));
    EXPECT_EQ(app_.GetDocuments().Count(), 0);
    EXPECT_TRUE(Log().empty()) << "the run's failure path logs it";
  }
}

TEST_F(WordDocumentBuildingTest, PartsOnAPageOfTheirOwnAreFollowedByABreak)
{
  struct Case {
    const char* name;
    // Indexed by part number; true puts the "SinglePage" marker into that part's template.
    std::vector<bool> singlePages;
    // The text between the parts' titles: "|" for a page break.
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"first alone", {true, false}, "0|1"},
      {"a lone part after a shared one", {false, true, false}, "01|2"},
      {"two lone parts in a row", {true, true}, "0|1"},
      {"none alone", {false, false}, "01"},
  };
  Titles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> selected;
    for (std::size_t part = 0; part < c.singlePages.size(); ++part) {
      const std::string name = std::to_string(part) + ".docx";
      Template(name, c.singlePages[part]);
      // Part 0 is passed as the template name, so only the later parts go into the selection.
      if (part > 0)
        selected.push_back(name);
    }
    Build("0.docx", selected);
    // Reduces the text to digits and breaks: "part 0", a form feed and "part 1" become "0|1". The
    // cast is needed because isdigit is undefined for negative char values.
    std::string shape;
    for (const char ch : Text())
      if (ch == '\f')
        shape += '|';
      else if (std::isdigit(static_cast<unsigned char>(ch)))
        shape += ch;
    EXPECT_EQ(shape, c.expected);
    EXPECT_FALSE(office::docx::Bookmarks(Built()).Exists("SinglePage"));
  }
}

TEST_F(WordDocumentBuildingTest, TheFirstSectionsFooterRepeatsItsHeaderAndLaterSectionsFollowThePrevious)
{
  office::testing::WriteFixture("sections", Templates() / "sections.docx");
  // A video item, like the clip in the missing-template test, whose bookmark stays through the
  // walk; the header text is expected unchanged below.
  Item(0, "HeaderMark", "", "fiVideo");
  Build("sections.docx", {});
  office::docx::Sections sections = Built().GetSections();
  ASSERT_EQ(sections.Count(), 3);
  const office::docx::Range header = sections.Item(1).Headers(1).GetRange();
  const office::docx::Range footer = sections.Item(1).Footers(1).GetRange();
  EXPECT_EQ(header.Text(), "Casebook header\r");
  EXPECT_EQ(footer.Text(), header.Text());
  EXPECT_EQ(footer.GetParagraphFormat().Alignment(), 1);
  EXPECT_TRUE(footer.GetFont().Bold());
  EXPECT_EQ(footer.GetFont().Color(), header.GetFont().Color());
  for (int section = 2; section <= 3; ++section) {
    EXPECT_TRUE(sections.Item(section).Headers(1).LinkToPrevious()) << section;
    EXPECT_TRUE(sections.Item(section).Footers(1).LinkToPrevious()) << section;
  }
}

TEST_F(WordDocumentBuildingTest, TablesOfContentsAreMarkedToRefreshOnOpening)
{
  // The second fixture is the counter-case: the w:updateFields setting, which has Word refresh
  // fields on opening, must be absent there.
  for (const auto& [fixture, refreshed] : {std::pair{"letter", true}, std::pair{"sections", false}}) {
    SCOPED_TRACE(fixture);
    office::testing::WriteFixture(fixture, Templates() / (std::string(fixture) + ".docx"));
    Build(std::string(fixture) + ".docx", {});
    EXPECT_EQ(static_cast<bool>(Built().Settings().child("w:updateFields")), refreshed);
  }
}

TEST_F(WordDocumentBuildingTest, OnlyTheFilledDocumentIsSavedAndReopens)
{
  Titles();
  Template("main.docx");
  Template("a.docx");
  // Nothing stands at the target while parts are appended: only the finished document is written.
  bool savedBeforeFilled = true;
  progress_.onCaption = [&] { savedBeforeFilled = fs::exists(Output()); };
  const BuiltWordDocument built = Build("main.docx", {"a.docx"});
  EXPECT_FALSE(savedBeforeFilled);
  EXPECT_TRUE(built.saved);
  // Opened from disk, so the comparison covers what was written and not just the document in
  // memory.
  const auto reopened = office::docx::Document::Open(Output(), "Reopened");
  EXPECT_EQ(reopened->GetRange().Text(), Built().GetRange().Text());
  EXPECT_NE(reopened->GetRange().Text().find("part 1"), std::string::npos);
  EXPECT_TRUE(progress_.Model().Closed());
}

TEST_F(WordDocumentBuildingTest, AFailedLastSaveIsLoggedAndReported)
{
  Titles();
  Template("main.docx");
  Template("a.docx");
  // A folder in the document's place after its first save.
  progress_.onCaption = [&] {
    // Removing a path that does not exist is no error, so the hook works whether or not a file
    // stands there. The folder then blocks the final save.
    fs::remove(Output());
    fs::create_directory(Output());
  };
  const BuiltWordDocument built = Build("main.docx", {"a.docx"});
  EXPECT_FALSE(built.failure);
  EXPECT_FALSE(built.saved);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_TRUE(Log().front().starts_with("51 (Quillwork) ")) << Log().front();
  EXPECT_TRUE(progress_.Model().Closed());
}

TEST_F(WordDocumentBuildingTest, TheSavedDocumentIsOfferedToTheViewerWhenAsked)
{
  Template("main.docx");
  std::vector<std::string> opened;
  // The opener is set for more than this test and captures a local vector by reference, so the
  // previous one is put back before the vector goes. Returning false plays a viewer that fails to
  // start.
  const UserProgramOpener previous = SetUserProgramOpener([&](const std::string& path) {
    opened.push_back(path);
    return false;
  });
  Build("main.docx", {});
  EXPECT_TRUE(opened.empty());
  openResult_ = true;
  Build("main.docx", {});
  SetUserProgramOpener(previous);
  EXPECT_EQ(opened, std::vector<std::string>{Output().string()});
  EXPECT_TRUE(Logged("Could not open " + Output().string() + " with the desktop's viewer."));
}

}  // namespace
}  // namespace generators::testing
