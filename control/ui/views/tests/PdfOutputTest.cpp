/*
 * Saves print jobs with SavePagesAsPdf and reads the files back to check page sizes, bookmarks,
 * the choice of target and the failures. A test fills `pages`, and where needed the casebook's
 * photographs, before BuiltContext builds the job, since the build takes the pages as they are
 * then; a page selection is set on the context afterwards. Page sizes come from PdfInfoPageSizes,
 * while titles and the outline are read from the file's raw text. Prompts and the opening of the
 * finished file go through process-wide hooks that the tests replace and restore.
 */
#include "control/ui/views/PdfOutput.h"

#include "control/ui/views/kPrintContext.h"
#include "control/ui/views/tests/PrintJobFixture.h"
#include "core/seams/desktop/FilePrompt.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace print_job_test {
namespace {

// Reads the bytes unchanged; a file that can't be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The number of the object a key of the dictionary refers to ("/Next 12 0 R" gives "12"); empty
// without the key.
std::string Reference(const std::string& dictionary, const std::string& key)
{
  // The space after the key keeps a longer key that begins the same way from matching.
  const auto at = dictionary.find(key + " ");
  if (at == std::string::npos)
    return {};
  // In "/Next 12 0 R" the key has 5 characters, so the number starts at 6 and runs to the space at
  // 8.
  const auto start = at + key.size() + 1;
  return dictionary.substr(start, dictionary.find(' ', start) - start);
}

// An entry of the PDF's outline with its depth (0 at the top level).
struct OutlineEntry {
  std::string title;
  int depth = 0;
  // Equality lets EXPECT_EQ compare whole outlines, and the output operator prints a differing
  // entry as "1:Photo A".
  friend bool operator==(const OutlineEntry&, const OutlineEntry&) = default;
  friend std::ostream& operator<<(std::ostream& out, const OutlineEntry& entry)
  {
    return out << entry.depth << ":" << entry.title;
  }
};

// The outline of the file in reading order, read from its plain objects: the outline root's first
// entry, then each entry's children before its next sibling.
std::vector<OutlineEntry> OutlineOf(const std::string& pdf)
{
  std::map<std::string, std::string> objects;
  std::string root;
  for (auto at = pdf.find(" 0 obj"); at != std::string::npos; at = pdf.find(" 0 obj", at + 1)) {
    // The match starts at the space behind the object number, so the search goes back over the
    // digits: "12 0 obj" gives "12". If the number opens the file, the search finds nothing and
    // adding one wraps round to position 0.
    const auto numberStart = pdf.find_last_not_of("0123456789", at - 1) + 1;
    const std::string number = pdf.substr(numberStart, at - numberStart);
    const std::string body = pdf.substr(at, pdf.find("endobj", at) - at);
    // If a number occurs twice, the later object replaces the earlier one.
    objects[number] = body;
    if (body.find("/Type /Outlines") != std::string::npos)
      root = number;
  }
  std::vector<OutlineEntry> entries;
  // A std::function, because the lambda has to call itself for the children.
  const std::function<void(const std::string&, int)> walk = [&](const std::string& first, int depth) {
    // Looking up an unknown number adds an empty body, which has no "/Next" and so ends the chain.
    // Such additions don't invalidate references into a std::map, so `body` survives the recursive
    // call.
    for (std::string number = first; !number.empty(); number = Reference(objects[number], "/Next")) {
      const std::string& body = objects[number];
      // The marker is 8 characters long and the title runs to the next closing parenthesis, so
      // titles in these tests must not contain one themselves.
      const auto title = body.find("/Title (");
      entries.push_back(
          {title == std::string::npos ? "" : body.substr(title + 8, body.find(')', title) - title - 8), depth});
      walk(Reference(body, "/First"), depth + 1);
    }
  };
  // A file without an outline gives an empty list.
  if (!root.empty())
    walk(Reference(objects[root], "/First"), 0);
  return entries;
}

class PdfOutputTest : public ::testing::Test, public PrintJobFixture {
protected:
  // Builds the job over the document's own workbook, without a lasso. Set `pages` first. The check
  // is an EXPECT because an ASSERT can't be used in a function that returns a value.
  std::unique_ptr<kPrintContext> BuiltContext()
  {
    auto context =
        std::make_unique<kPrintContext>(view, document.get(), dynamic_cast<kWrkBk*>(document->GetWrkBk()), 0, 0);
    EXPECT_TRUE(context->Exec_BuildPages().m_ok);
    return context;
  }
  std::string Target(const std::string& name) const { return (m_folder / name).string(); }
  // An evidence photograph of the casebook whose first drawing has the name.
  void AddPhoto(const std::string& guid, const std::string& name)
  {
    auto attachment = std::make_unique<kWrkBk>();
    // The identifier that a page's photoLinks refer to; the drawing's name below becomes the
    // bookmark's title.
    attachment->SetProperty(kPropGuid, guid);
    attachment->SetProperty(kPropSceneType, "10");
    auto drawing = std::make_unique<kDrawing>();
    drawing->Exec_SetName(name);
    attachment->Exec_AppendDrawing(std::move(drawing));
    document->GetAttachments()->InsertTail(std::move(attachment));
  }

  TempFolder m_folder{"quenda-pdf-output"};
  // Receives the reason SavePagesAsPdf gives. It hides the base fixture's member of the same name,
  // so in these tests it doesn't switch the builder to failing.
  std::string failure;
};

TEST_F(PdfOutputTest, AFormPageKeepsItsOwnSizeInPoints)
{
  // The drawing covers 8 x 6 in, but the form is 11 x 8.5 in. The form's size counts for the
  // paper: at 72 points to the inch, 792 x 612.
  pages = {{"Form 1", 1, 0, 0, 8, 6, "11", "8.5"}};
  std::vector<bool> engineBound;
  // Notes for each rendered page whether its drawing context has a PDF engine bound.
  onRender = [&engineBound](kDrawing&, SDC& dc) { engineBound.push_back(dc.Qry_PdfEngine() != nullptr); };
  const auto context = BuiltContext();
  ASSERT_TRUE(SavePagesAsPdf(*context, Target("one.pdf"), false, false, failure)) << failure;
  EXPECT_EQ(PdfInfoPageSizes(Target("one.pdf")), (std::vector<PdfPageSize>{{792, 612}}));
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_TRUE(rendered[0].pageTarget);
  EXPECT_EQ(rendered[0].drawingId, pageIds[0]);
  EXPECT_EQ(rendered[0].workbook, context->printWorkbook.get());
  EXPECT_EQ(engineBound, std::vector<bool>{true});
}

TEST_F(PdfOutputTest, TickedPagesOnlyEachBookmarkedByItsLabel)
{
  pages = {{"Form 1"}, {"Form 2"}, {"Form 3"}, {"Form 4"}};
  const auto context = BuiltContext();
  // Set after the build, since Exec_BuildPages doesn't reuse a built workbook while there is a
  // selection.
  context->selectedPageIds = {pageIds[1], pageIds[3]};
  ASSERT_TRUE(SavePagesAsPdf(*context, Target("two.pdf"), false, false, failure)) << failure;
  EXPECT_EQ(PdfInfoPageSizes(Target("two.pdf")), (std::vector<PdfPageSize>{{612, 792}, {612, 792}}));
  const std::string pdf = ReadAll(Target("two.pdf"));
  // Page numbers count within the selection, so page 1 is the second form.
  EXPECT_EQ(context->Qry_Page(1)->Qry_DisplayLabel(), "Form 2");
  EXPECT_NE(pdf.find("/Title (Form 2)"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (Form 4)"), std::string::npos);
  EXPECT_EQ(pdf.find("/Title (Form 1)"), std::string::npos);
  EXPECT_EQ(pdf.find("/Title (Form 3)"), std::string::npos);
}

TEST_F(PdfOutputTest, PhotoPagesAreBookmarkedByTheirPhotographsInTheCasebooksOrder)
{
  AddPhoto("{AAAA}", "Photo A");
  AddPhoto("{BBBB}", "Photo B");
  AddPhoto("{CCCC}", "Photo C");
  PageSpec three{"Photos"};
  // The links are out of the casebook's order and one is in lower case. The outline expected below
  // still lists Photo A, B and C, so matching ignores case and the order is that of the
  // attachments.
  three.photoLinks = {"{cccc}", "{AAAA}", "{BBBB}"};
  PageSpec one{"Photo"};
  one.photoLinks = {"{BBBB}"};
  PageSpec twoMore{"More photos"};
  twoMore.photoLinks = {"{CCCC}", "{AAAA}"};
  PageSpec unlinked{"Empty photo page"};
  // No photograph has this identifier.
  unlinked.photoLinks = {"{DDDD}"};
  pages = {three, {"Form"}, one, twoMore, unlinked};
  const auto context = BuiltContext();
  // Ticked: a casebook's own page list leaves the workbook's photo pages to the print of its master.
  context->selectedPageIds = pageIds;
  // The writer keeps the destinations of pages with something drawn on them.
  onRender = [](kDrawing&, SDC& dc) { dc.Qry_OutputDC()->FillSolidRect(0, 0, 1000, -1000, RGB(0, 0, 0)); };
  ASSERT_TRUE(SavePagesAsPdf(*context, Target("photos.pdf"), false, false, failure)) << failure;

  // The running number counts the pages with several photographs; a page with one is its
  // photograph's entry; a link to no photograph of the casebook gives the page no entry.
  const std::vector<OutlineEntry> expected{
      {"Photos 1", 0}, {"Photo A", 1},       {"Photo B", 1}, {"Photo C", 1}, {"Form", 0},
      {"Photo B", 0},  {"More photos 2", 0}, {"Photo A", 1}, {"Photo C", 1},
  };
  const std::string pdf = ReadAll(Target("photos.pdf"));
  EXPECT_EQ(OutlineOf(pdf), expected);
  // The links name the photographs as they spell them: each lands on the first page showing it.
  for (const char* destination : {"({cccc})", "({AAAA})", "({BBBB})", "(Photos)", "(Form)"})
    EXPECT_NE(pdf.find(destination), std::string::npos) << destination;
}

// The save prompt's requests, answering with the path the test gives (empty: cancelled).
class PromptRecorder {
public:
  // The installed prompter captures this object, which is why the recorder can't be copied. An
  // empty answer returns false, as a cancelled prompt does.
  explicit PromptRecorder(std::string answer)
      : m_previous(SetFilePrompter([this, answer](const FilePromptRequest& request, std::string& path) {
          requests.push_back(request);
          path = answer;
          return !answer.empty();
        }))
  {}
  // The earlier prompter returns at the end of the scope, also when an ASSERT leaves the test
  // early.
  ~PromptRecorder() { SetFilePrompter(m_previous); }
  PromptRecorder(const PromptRecorder&) = delete;
  PromptRecorder& operator=(const PromptRecorder&) = delete;

  std::vector<FilePromptRequest> requests;

private:
  FilePrompter m_previous;
};

TEST_F(PdfOutputTest, WithoutATargetTheUserChoosesOneUnderTheCasebooksName)
{
  // The profile's folder is merely where the prompt starts; the file goes to the path the prompt
  // returns.
  const TempProfile profile("[Folders]\nPDF=/srv/cases/pdf\n");
  pages = {{"Form 1"}};
  const auto context = BuiltContext();
  const struct {
    const char* title;
    const char* proposed;
  } names[]{{"Case 12.kvd", "Case 12.pdf"}, {"A.B.C", "A.B.pdf"}};
  for (const auto& name : names) {
    document->SetTitle(name.title);
    // A new recorder for each title, so each sees exactly one request.
    PromptRecorder prompt(Target("chosen.pdf"));
    ASSERT_TRUE(SavePagesAsPdf(*context, "", false, false, failure)) << failure;
    ASSERT_EQ(prompt.requests.size(), 1u);
    const FilePromptRequest& request = prompt.requests[0];
    EXPECT_EQ(request.fileName, name.proposed);
    EXPECT_TRUE(request.save) << "a save prompt asks before replacing a file";
    EXPECT_EQ(request.defaultExtension, "pdf");
    EXPECT_EQ(request.filters, (std::vector<std::pair<std::string, std::string>>{{"PDF Documents", "*.pdf"}}));
    EXPECT_EQ(request.initialFolder, "/srv/cases/pdf");
    EXPECT_EQ(PdfInfoPageSizes(Target("chosen.pdf")), (std::vector<PdfPageSize>{{612, 792}}));
  }
}

TEST_F(PdfOutputTest, CancellingTheSavePromptWritesNothingAndShowsNothing)
{
  pages = {{"Form 1"}};
  const auto context = BuiltContext();
  PromptRecorder prompt("");
  MessageBoxRecorder boxes;
  // Progress and opening afterwards are both asked for, and a cancelled prompt still shows no
  // message.
  EXPECT_FALSE(SavePagesAsPdf(*context, "", true, true, failure));
  EXPECT_EQ(failure, "Save window cancelled");
  EXPECT_TRUE(boxes.shown.empty());
  // The target is settled before a page is rendered.
  EXPECT_TRUE(rendered.empty());
}

TEST_F(PdfOutputTest, MissingAndEmptyPagesAreLeftOut)
{
  pages = {{"Form 1"}, {"Empty", 1, 0, 0, 0, 0}};
  const auto context = BuiltContext();
  // The first identifier is not in the print workbook and the second page has no extent. Both
  // stand before the good page, so the run has to pass over them and go on.
  context->selectedPageIds = {9999, pageIds[1], pageIds[0]};
  ASSERT_TRUE(SavePagesAsPdf(*context, Target("some.pdf"), false, false, failure)) << failure;
  EXPECT_EQ(PdfInfoPageSizes(Target("some.pdf")), (std::vector<PdfPageSize>{{612, 792}}));
}

TEST_F(PdfOutputTest, NoPageWrittenIsAFailureWithoutAFile)
{
  pages = {{"Empty", 1, 0, 0, 0, 0}};
  const auto context = BuiltContext();
  EXPECT_FALSE(SavePagesAsPdf(*context, Target("none.pdf"), false, false, failure));
  // The job does have a page, but nothing to draw on it, and that counts as no pages.
  EXPECT_EQ(failure, "There are no pages to export.");
  EXPECT_FALSE(std::filesystem::exists(Target("none.pdf")));
}

TEST_F(PdfOutputTest, ATargetHeldByAnotherOpenIsNotWritten)
{
  pages = {{"Form 1"}};
  const auto context = BuiltContext();
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // lock is taken.
  std::ofstream(Target("held.pdf")) << "kept";
  const int held = ::open(Target("held.pdf").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // A flock belongs to the open file description, so another open of the same file conflicts with
  // it even within this process.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  MessageBoxRecorder boxes;
  EXPECT_FALSE(SavePagesAsPdf(*context, Target("held.pdf"), false, false, failure));
  EXPECT_NE(failure.find("currently opened in another application"), std::string::npos) << failure;
  EXPECT_TRUE(boxes.shown.empty()) << "neither progress nor open-after: nothing shown";
  // Asking for progress brings the failure up in a message box, with the same text as the returned
  // reason.
  EXPECT_FALSE(SavePagesAsPdf(*context, Target("held.pdf"), true, false, failure));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{failure});
  // With messages switched off the same call still fails, but the count of boxes stays at one.
  messageDisplay = 0;
  EXPECT_FALSE(SavePagesAsPdf(*context, Target("held.pdf"), true, false, failure));
  EXPECT_EQ(boxes.shown.size(), 1u) << "MessageDisplay off";
  ::close(held);
  EXPECT_EQ(ReadAll(Target("held.pdf")), "kept");
  EXPECT_TRUE(rendered.empty());
}

TEST_F(PdfOutputTest, ALongPathIsWrittenWhereItPoints)
{
  pages = {{"Form 1"}};
  const auto context = BuiltContext();
  auto folder = m_folder.Path();
  // Five folder names of 60 characters make 300 before separators and the base folder, while each
  // name alone stays short enough for the file system.
  for (int i = 0; i < 5; ++i)
    folder /= std::string(60, static_cast<char>('a' + i));
  std::filesystem::create_directories(folder);
  const auto target = folder / "long.pdf";
  ASSERT_GT(target.string().size(), 300u);
  std::vector<std::string> opened;
  // Records the path instead of starting a program.
  const UserProgramOpener previous = SetUserProgramOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  const BOOL saved = SavePagesAsPdf(*context, target.string(), false, true, failure);
  // Restored before the ASSERT, which could otherwise leave an opener installed that refers to a
  // local vector.
  SetUserProgramOpener(previous);
  ASSERT_TRUE(saved) << failure;
  EXPECT_EQ(PdfInfoPageSizes(target), (std::vector<PdfPageSize>{{612, 792}}));
  EXPECT_EQ(opened, std::vector<std::string>{target.string()});
}

}  // namespace
}  // namespace print_job_test
