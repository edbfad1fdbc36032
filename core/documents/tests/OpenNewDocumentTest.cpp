/*
 * Runs CAppCommon::OpenNewDocument against a fake template and fake documents and checks the order
 * of its steps. The fakes and the recording frames write into one shared list of events, so a
 * single comparison covers calls made on different objects. The fixture fills the four service
 * slots with lambdas that read its members, which lets a test change the check's outcome or the
 * number of open documents between calls. Message boxes are recorded and compared by their texts.
 */
#include "core/documents/OpenNewDocument.h"

#include "core/app/CAppCommon.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/NamedRecordingFrame.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using OpenedEvents = NamedRecordingFrame::Events;

// The public fields are the answers to the questions of FindUnusedDocument. Their defaults
// describe an idle untitled document, but one without a frame, so it is found and yet not reused.
class FakeDocument : public ITemplateDocument {
public:
  FakeDocument(OpenedEvents& events, std::string name) : m_events(events), m_name(std::move(name)) {}
  bool IsModified() const override { return modified; }
  std::string GetPathName() const override { return path; }
  bool HasVisibleView() const override { return visible; }
  IEditorFrame* GetFirstViewFrame() override { return frame; }
  bool OnNewDocument() override
  {
    // Recorded before the result is returned, so a failed start shows in the events as well.
    m_events.push_back(m_name + " new");
    return newSucceeds;
  }
  int Exec_ConvertXMLFileToCasebook(const std::string& xmlFile, const std::string& zerurizFile, int value,
                                    std::string&) override
  {
    // The arguments become part of the event, so a test sees which path, zeruriz and value
    // arrived.
    m_events.push_back(m_name + " convert " + xmlFile + " " + zerurizFile + " " + std::to_string(value));
    return 1;
  }
  int Exec_ImportWorkbook(const std::string& workbookFile, const std::string& zerurizFile, const std::string& xslPath,
                          const std::string& title, std::string&) override
  {
    m_events.push_back(m_name + " import " + workbookFile + " " + zerurizFile + " " + xslPath + " " + title);
    return 1;
  }

  bool modified = false;
  std::string path;
  bool visible = false;
  IEditorFrame* frame = nullptr;
  bool newSucceeds = true;

private:
  // A reference to the fixture's list, which must outlive the document.
  OpenedEvents& m_events;
  std::string m_name;
};

class FakeTemplate : public ICasebookDocTemplate {
public:
  explicit FakeTemplate(OpenedEvents& events) : m_events(events) {}
  std::vector<ITemplateDocument*> GetDocuments() override
  {
    std::vector<ITemplateDocument*> result;
    // Hands out plain pointers; the template keeps the ownership, as the interface asks.
    for (auto& d : documents)
      result.push_back(d.get());
    return result;
  }
  ITemplateDocument* CreateNewDocument() override
  {
    m_events.push_back("create document");
    documents.push_back(std::make_unique<FakeDocument>(m_events, "created"));
    // Copies the template's setting to the new document, because a test has no access to it before
    // OnNewDocument is called.
    documents.back()->newSucceeds = newSucceeds;
    return documents.back().get();
  }
  IEditorFrame* CreateNewFrame(ITemplateDocument&, IEditorFrame*) override
  {
    m_events.push_back("create frame");
    frames.push_back(std::make_unique<NamedRecordingFrame>(m_events, "new frame"));
    return frames.back().get();
  }
  void SetDefaultTitle(ITemplateDocument&) override { m_events.push_back("title"); }
  void InitialUpdateFrame(IEditorFrame&, ITemplateDocument&, bool activate) override
  {
    m_events.push_back(std::string("initial update ") + (activate ? "active" : "inactive"));
  }
  void IncrementUntitledCount() override { ++untitledCount; }
  // This and the next method only record the call. The objects stay in their vectors, so pointers
  // to them remain valid until the template is destroyed.
  void DestroyFrame(IEditorFrame&) override { m_events.push_back("destroy frame"); }
  void DestroyDocument(ITemplateDocument&) override { m_events.push_back("destroy document"); }

  std::vector<std::unique_ptr<FakeDocument>> documents;
  std::vector<std::unique_ptr<NamedRecordingFrame>> frames;
  int untitledCount = 0;
  bool newSucceeds = true;

private:
  OpenedEvents& m_events;
};

// Each Install call returns the function it replaces; the fixture keeps these and puts them back
// in TearDown, since the slots outlive a single test.
class OpenNewDocumentTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_previousDisplay = SetMessageDisplayQuery([] { return 1; });
    m_strings.Set(8504, "%1 is unable to open additional documents.");
    m_strings.Set(61700, "Failed to create an empty document.");
    m_previousCheck =
        InstallCasebookXmlChecker([this](std::string&, std::string& zeruriz, int& value, std::string& message) {
          // The zeruriz and value are filled in even when the check fails, so the first test also
          // shows that a failure stops the opening whatever came back.
          zeruriz = "Accident.brfs";
          value = 5;
          message = m_checkMessage;
          return m_checkPasses;
        });
    m_previousCounter = InstallOpenDocumentCounter([this] { return m_openDocuments; });
    m_previousTemplate = InstallFirstTemplateSource([this] { return &m_template; });
    m_previousZeruriz = InstallWorkbookImportZerurizSource([](std::string& file, std::string& name, std::string&) {
      file = "Accident.brfs";
      name = "Accident";
      return true;
    });
  }
  void TearDown() override
  {
    InstallWorkbookImportZerurizSource(m_previousZeruriz);
    InstallFirstTemplateSource(m_previousTemplate);
    InstallOpenDocumentCounter(m_previousCounter);
    InstallCasebookXmlChecker(m_previousCheck);
    SetMessageDisplayQuery(m_previousDisplay);
  }

  OpenedEvents m_events;
  MessageBoxRecorder m_boxes;
  // Declared after m_events, because it takes a reference to the list when it is built.
  FakeTemplate m_template{m_events};
  FakeStringTable m_strings;
  TempProfile m_profile;
  CAppCommon m_app{ModuleHooks()};
  bool m_checkPasses = true;
  std::string m_checkMessage;
  int m_openDocuments = 0;
  IntSettingQuery m_previousDisplay;
  CasebookXmlCheck m_previousCheck;
  OpenDocumentCounter m_previousCounter;
  FirstTemplateSource m_previousTemplate;
  WorkbookImportZeruriz m_previousZeruriz;
};

TEST_F(OpenNewDocumentTest, AFailedXmlCheckShowsWhyAndStopsAWarningGoesOn)
{
  m_checkPasses = false;
  m_checkMessage = "Wrong zeruriz";
  m_app.OpenNewDocument("", "/in/case.xml");
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Wrong zeruriz"});
  // No event at all means that the opening ended before a document was asked for.
  EXPECT_TRUE(m_events.empty());

  // The recorder gathers texts across calls, so it is emptied before the second opening.
  m_boxes.shown.clear();
  m_checkPasses = true;
  m_checkMessage = "Older version";
  m_app.OpenNewDocument("", "/in/case.xml");
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Older version"});
  // A created document is started as a new casebook first and converted afterwards. The file,
  // "Accident.brfs" and 5 are what the installed check left behind.
  EXPECT_EQ(m_events, (OpenedEvents{"create document", "create frame", "title", "created new",
                                    "created convert /in/case.xml Accident.brfs 5", "initial update active"}));
  EXPECT_EQ(m_template.untitledCount, 1);
}

TEST_F(OpenNewDocumentTest, RefusesAtTheOpenLimit)
{
  struct Case {
    const char* profile;
    int open;
    bool refused;
  };
  // The new document counts too: 4 open make 5, over the default of 4, while 3 make 4 and pass.
  // With a limit of 6, 5 open make 6 and pass; with 2, 2 open make 3 and are refused.
  const Case cases[] = {
      {"", 4, true}, {"", 3, false}, {"[Document]\nOpenMax=6\n", 5, false}, {"[Document]\nOpenMax=2\n", 2, true}};
  for (const Case& c : cases) {
    // Lives for one turn of the loop, so each case reads its own limit.
    TempProfile profile(c.profile);
    m_boxes.shown.clear();
    m_events.clear();
    m_openDocuments = c.open;
    // Documents created in earlier turns remain in the template and look idle, but they have no
    // frame, so a case that passes still creates a new one.
    m_app.OpenNewDocument("", "");
    EXPECT_EQ(m_boxes.Texts(), c.refused ? std::vector<std::string>{"Moravel is unable to open additional documents."}
                                         : std::vector<std::string>{})
        << c.profile << c.open;
    // A refusal has to come before any work on documents, and an opening that is allowed has to
    // leave events.
    EXPECT_EQ(m_events.empty(), c.refused);
  }
}

TEST_F(OpenNewDocumentTest, AnIdleUntitledDocumentIsReusedWithItsFrame)
{
  NamedRecordingFrame frame(m_events, "old frame");
  const auto add = [&](bool modified, std::string path, bool visible) {
    m_template.documents.push_back(
        std::make_unique<FakeDocument>(m_events, "doc" + std::to_string(m_template.documents.size())));
    FakeDocument& d = *m_template.documents.back();
    d.modified = modified;
    d.path = std::move(path);
    d.visible = visible;
    d.frame = &frame;
  };
  // Each of the first three breaks one condition: modified, with a path name, with a visible view.
  // Only "doc3" meets them all, so the search has to pass over the others.
  add(true, "", false);
  add(false, "/saved.kvd", false);
  add(false, "", true);
  add(false, "", false);
  m_app.OpenNewDocument("/in/Crash scene.kvw", "");
  // The three numbers are the messages for view reset, view leaving and idle update, in that
  // order. The title "Crash scene" is the workbook's file name without folder and extension, and
  // no "create" event appears.
  EXPECT_EQ(m_events, (OpenedEvents{"old frame descendants 1747", "old frame descendants 1746", "doc3 new",
                                    "doc3 import /in/Crash scene.kvw Accident.brfs Accident Crash scene",
                                    "initial update active", "old frame 1725"}));
  EXPECT_EQ(m_app.GetMainWindow(), &frame);
  // A reused document keeps its title number, so the count must not rise.
  EXPECT_EQ(m_template.untitledCount, 0);
  EXPECT_TRUE(m_boxes.shown.empty());
}

TEST_F(OpenNewDocumentTest, AFailedCreationDestroysBothAndSaysSo)
{
  // Makes OnNewDocument fail after both the document and the frame exist, the case in which there
  // is most to undo.
  m_template.newSucceeds = false;
  m_app.OpenNewDocument("", "");
  // The frame has to go before the document it was made for.
  EXPECT_EQ(m_events, (OpenedEvents{"create document", "create frame", "title", "created new", "destroy frame",
                                    "destroy document"}));
  EXPECT_EQ(m_boxes.Texts(), std::vector<std::string>{"Failed to create an empty document."});
  EXPECT_EQ(m_template.untitledCount, 0);
  // The main window is set only after a successful start, so a destroyed frame is never left
  // behind as the main window.
  EXPECT_EQ(m_app.GetMainWindow(), nullptr);
}

}  // namespace
