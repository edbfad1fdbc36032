// The Internet control, which web pages script, names no local file or folder through any member: each
// refusal as a page sees it, with the file the page named left unopened. The Standard control, whose
// host is trusted, keeps the path forms.

#include "control/controls/ZQT6CtlInet.h"
#include "control/controls/ZQT6CtlStd.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/DiagramFormFake.h"
#include "control/tests/HostDispatch.h"
#include "drawing/workbook/kWrkBk.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace diagram_form_test;

namespace internet_refusals_test {
namespace {

constexpr std::uint16_t kCaseData = 26;

COleVariant Number(short number)
{
  return COleVariant(number);
}
COleVariant Inches(float inches)
{
  return COleVariant(inches);
}
COleVariant String(const std::string& text)
{
  return COleVariant(text);
}

// A named pipe that notes whether anything opened it for reading: a writer opened without waiting
// succeeds only while a reader holds the pipe, and then lets that reader go on at once.
class WatchedPipe {
public:
  explicit WatchedPipe(std::filesystem::path path) : m_path(std::move(path))
  {
    if (mkfifo(m_path.c_str(), 0600) != 0)
      throw std::runtime_error("mkfifo");
    m_watcher = std::thread([this] {
      while (!m_stop) {
        const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
          m_opened = true;
          close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  ~WatchedPipe()
  {
    m_stop = true;
    m_watcher.join();
  }
  WatchedPipe(const WatchedPipe&) = delete;
  WatchedPipe& operator=(const WatchedPipe&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // Whether a reader opened it, after giving the watcher a moment to look: for a pipe nothing is to
  // open, where no event can be waited for.
  bool Opened() const
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return m_opened;
  }
  // Whether a reader opened it, waiting until the watcher has seen one, at most ten seconds: for a
  // pipe something is to open, however late the watcher gets the processor.
  bool SeenOpened() const
  {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_opened && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_opened;
  }

private:
  std::filesystem::path m_path;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_opened{false};
  std::thread m_watcher;
};

class InternetRefusalsTest : public ControlFixture {
protected:
  InternetRefusalsTest()
  {
    for (CDrawControlBase* control :
         {static_cast<CDrawControlBase*>(m_internet.object), static_cast<CDrawControlBase*>(m_standard.object)})
    {
      auto document = std::make_unique<CCasebookDoc>();
      FillDiagramForm(*document, 1, {}, nullptr);
      document->SetDocProperty(kCaseData, "<DOCPROP/>");
      control->SetCasebookDocument(std::move(document));
    }
  }

  static Answer Call(IDispatch& control, const std::string& member, std::vector<COleVariant> args)
  {
    return CallMethod(control, member, std::move(args));
  }
  static std::vector<COleVariant> Upload(const std::string& destination)
  {
    return {Number(0), String(destination), Number(24), Number(100), Inches(2), Inches(2), Inches(0.2F), String("")};
  }
  static std::vector<COleVariant> Export(const std::string& format)
  {
    return {Number(0), String(format), Number(24), Number(100), Inches(2), Inches(2), Inches(0.2F), String("")};
  }

  AfxClassNameScope m_workbookClass{RUNTIME_CLASS(kWrkBk)};
  Held<ZQT6CtlInet> m_internet;
  Held<ZQT6CtlStd> m_standard;
};

TEST_F(InternetRefusalsTest, CaseDataIsTextOnlyAndAPathReadsAsMalformed)
{
  WatchedPipe pipe(m_folder / "case.xml");
  for (const std::string& text : {pipe.Path().string(), "  " + pipe.Path().string(), std::string("file:///etc/hosts")})
  {
    ExpectFailure(Call(m_internet.Dispatch(), "SetCaseData", {String(text)}), 5153,
                  "An error occurred parsing Case Data XML document.", text);
    EXPECT_EQ(m_internet->GetDocument().GetDocProperty(kCaseData), "") << text;
  }
  EXPECT_FALSE(pipe.Opened());
  ASSERT_EQ(Call(m_internet.Dispatch(), "SetCaseData", {String(" <DOCPROP><A>1</A></DOCPROP>")}).hr, S_OK);
  EXPECT_NE(m_internet->GetDocument().GetDocProperty(kCaseData), "");

  // The Standard control reads the file it names.
  ExpectFailure(Call(m_standard.Dispatch(), "SetCaseData", {String(pipe.Path().string())}), 5153,
                "An error occurred parsing Case Data XML document.", "standard");
  EXPECT_TRUE(pipe.SeenOpened());
}

TEST_F(InternetRefusalsTest, TemplateCommandsTakeNoPathFromAPage)
{
  const std::string folder = (m_folder / "templates").string();
  std::filesystem::create_directories(folder);
  const struct {
    const char* command;
    std::string parameter;
  } cases[] = {
      {"SelectTemplateFolders", "Folder1=" + folder + ";Folder1Label=Mine"},
      {"selecttemplatefolders", "+"},
      {"SelectEmptyTemplate", folder + "/Empty.zqt"},
  };
  for (const auto& c : cases) {
    ExpectFailure(Call(m_internet.Dispatch(), "Execute", {String(c.command), String(c.parameter)}), 5150,
                  "SubError " + std::string(c.command) + ":" + c.parameter.substr(0, 50) + " - ", c.command);
    EXPECT_EQ(Call(m_standard.Dispatch(), "Execute", {String(c.command), String(c.parameter)}).hr, S_OK) << c.command;
  }
  const CEditorInstance& instance = m_internet->GetEditorInstance();
  EXPECT_THAT(instance.GetFolderNames(), ::testing::Not(::testing::Contains("Mine")));
  EXPECT_NE(instance.GetDefaultFolder(), folder + "/Empty.zqt");
  EXPECT_EQ(m_standard->GetEditorInstance().GetDefaultFolder(), folder + "/Empty.zqt");

  // Empty parameters keep their effect: the standard lists and [BaseDrawings] Default.
  for (const char* command : {"SelectTemplateFolders", "SelectEmptyTemplate"})
    EXPECT_EQ(Call(m_internet.Dispatch(), "Execute", {String(command), String("")}).hr, S_OK) << command;
}

TEST_F(InternetRefusalsTest, ImageFormatsNameNoPath)
{
  const std::string formats = "Supported image export formats are: JPG, BMP, PNG, TIF, GIF, PCX, TGA, WMF and EMF.";
  WatchedPipe pipe(m_folder / "x.png");
  for (const std::string& format : {pipe.Path().string(), std::string("../../x.png"), std::string("C:x")}) {
    ExpectFailure(Call(m_internet.Dispatch(), "SceneExportToBase64String", Export(format)), 5645, formats, format);
    ExpectFailure(Call(m_standard.Dispatch(), "SceneExportToByteArray", Export(format)), 5645, formats, format);
  }
  EXPECT_FALSE(pipe.Opened());
}

TEST_F(InternetRefusalsTest, UploadsGoOnlyToFtpUrls)
{
  WatchedPipe pipe(m_folder / "upload.png");
  const std::string path = pipe.Path().string();
  for (const std::string& destination :
       {"file://" + path, path, std::string("C:\\upload.png"), std::string("\\\\server\\share\\upload.png"),
        std::string("http://127.0.0.1:1/upload.png")})
  {
    ExpectFailure(Call(m_internet.Dispatch(), "SceneExportToUrl", Upload(destination)), 5638,
                  "FTP service not selected", destination);
  }
  EXPECT_FALSE(pipe.Opened());
  EXPECT_TRUE(std::filesystem::is_fifo(pipe.Path()));
}

TEST_F(InternetRefusalsTest, PrintingToScaleNamesOnlyInstalledPrinters)
{
  WatchedPipe pipe(m_folder / "printer");
  const Answer answer = Call(m_internet.Dispatch(), "ScenePrintEx",
                             {Number(0), String(pipe.Path().string()), String(""), Inches(1), Inches(1), Inches(7.5F),
                              Inches(10), String("")});
  EXPECT_EQ(answer.code, 5641) << answer.description;
  EXPECT_FALSE(pipe.Opened());
  EXPECT_TRUE(std::filesystem::is_fifo(pipe.Path()));
}

}  // namespace
}  // namespace internet_refusals_test
