#include "control/ui/views/PdfOutput.h"

#include "control/ui/views/kPrintContext.h"
#include "control/ui/views/tests/PrintJobFixture.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace print_job_test {
namespace {

std::string ReadAll(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PdfOutputTest : public ::testing::Test, public PrintJobFixture {
protected:
  std::unique_ptr<kPrintContext> BuiltContext()
  {
    auto context =
        std::make_unique<kPrintContext>(view, document.get(), dynamic_cast<kWrkBk*>(document->GetWrkBk()), 0, 0);
    EXPECT_TRUE(context->Exec_BuildPages().m_ok);
    return context;
  }
  std::string Target(const std::string& name) const { return (m_folder / name).string(); }

  TempFolder m_folder{"quenda-pdf-output"};
  std::string failure;
};

TEST_F(PdfOutputTest, AFormPageKeepsItsOwnSizeInPoints)
{
  pages = {{"Form 1", 1, 0, 0, 8, 6, "11", "8.5"}};
  std::vector<bool> engineBound;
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
  context->selectedPageIds = {pageIds[1], pageIds[3]};
  ASSERT_TRUE(SavePagesAsPdf(*context, Target("two.pdf"), false, false, failure)) << failure;
  EXPECT_EQ(PdfInfoPageSizes(Target("two.pdf")), (std::vector<PdfPageSize>{{612, 792}, {612, 792}}));
  const std::string pdf = ReadAll(Target("two.pdf"));
  EXPECT_EQ(context->Qry_Page(1)->Qry_DisplayLabel(), "Form 2");
  EXPECT_NE(pdf.find("/Title (Form 2)"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (Form 4)"), std::string::npos);
  EXPECT_EQ(pdf.find("/Title (Form 1)"), std::string::npos);
  EXPECT_EQ(pdf.find("/Title (Form 3)"), std::string::npos);
}

TEST_F(PdfOutputTest, MissingAndEmptyPagesAreLeftOut)
{
  pages = {{"Form 1"}, {"Empty", 1, 0, 0, 0, 0}};
  const auto context = BuiltContext();
  context->selectedPageIds = {9999, pageIds[1], pageIds[0]};
  ASSERT_TRUE(SavePagesAsPdf(*context, Target("some.pdf"), false, false, failure)) << failure;
  EXPECT_EQ(PdfInfoPageSizes(Target("some.pdf")), (std::vector<PdfPageSize>{{612, 792}}));
}

TEST_F(PdfOutputTest, NoPageWrittenIsAFailureWithoutAFile)
{
  pages = {{"Empty", 1, 0, 0, 0, 0}};
  const auto context = BuiltContext();
  EXPECT_FALSE(SavePagesAsPdf(*context, Target("none.pdf"), false, false, failure));
  EXPECT_EQ(failure, "There are no pages to export.");
  EXPECT_FALSE(std::filesystem::exists(Target("none.pdf")));
}

TEST_F(PdfOutputTest, ATargetHeldByAnotherOpenIsNotWritten)
{
  pages = {{"Form 1"}};
  const auto context = BuiltContext();
  std::ofstream(Target("held.pdf")) << "kept";
  const int held = ::open(Target("held.pdf").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  MessageBoxRecorder boxes;
  EXPECT_FALSE(SavePagesAsPdf(*context, Target("held.pdf"), false, false, failure));
  EXPECT_NE(failure.find("currently opened in another application"), std::string::npos) << failure;
  EXPECT_TRUE(boxes.shown.empty()) << "neither progress nor open-after: nothing shown";
  EXPECT_FALSE(SavePagesAsPdf(*context, Target("held.pdf"), true, false, failure));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{failure});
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
  for (int i = 0; i < 5; ++i)
    folder /= std::string(60, static_cast<char>('a' + i));
  std::filesystem::create_directories(folder);
  const auto target = folder / "long.pdf";
  ASSERT_GT(target.string().size(), 300u);
  std::vector<std::string> opened;
  const UserProgramOpener previous = SetUserProgramOpener([&opened](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  const BOOL saved = SavePagesAsPdf(*context, target.string(), false, true, failure);
  SetUserProgramOpener(previous);
  ASSERT_TRUE(saved) << failure;
  EXPECT_EQ(PdfInfoPageSizes(target), (std::vector<PdfPageSize>{{612, 792}}));
  EXPECT_EQ(opened, std::vector<std::string>{target.string()});
}

}  // namespace
}  // namespace print_job_test
