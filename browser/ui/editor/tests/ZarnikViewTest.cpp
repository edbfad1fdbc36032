/*
 * Tests the web editor's view by playing the client around it: real drawings in a workbook, and
 * recording browsers that keep each script sent to them. A typical test shows a drawing through
 * ShowDrawing, which announces a browser whenever the view asked for one, then reads the recorded
 * scripts or hands back a page's reply with Answer. Storing therefore has two halves, the script
 * going out and the reply coming in, and a drawing changes only with the second. Image services,
 * file prompts and frame parts are process-wide, so whatever a test replaces there is put back
 * before it ends.
 */
#include "browser/bridge/CCefClientApp.h"
#include "browser/bridge/tests/RecordingBrowser.h"
#include "browser/ui/editor/CZarnikView.h"
#include "browser/ui/editor/ZarnikCommands.h"
#include "browser/ui/editor/ZarnikViewInstall.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/FrameParts.h"
#include "core/commands/BrowserNotifications.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/tables/BridgeScripts.h"
#include "core/testing/GlobalsFixture.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiDrView.h"
#include "imaging/CISImageEx.h"
#include "markup/Base64.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ImageShapeServices.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <wx/frame.h>

namespace {
using namespace Messages;

// A PNG of the size, as the page hands its picture back: Base64 without a data prefix.
std::string PngText(const std::filesystem::path& folder, int width, int height)
{
  // The checks here are EXPECT and not ASSERT because a fatal assertion needs a function that
  // returns void. The text holds the whole PNG file, header included, so decoding it gives a
  // picture that can be read again.
  CISImageEx image;
  EXPECT_EQ(image.Create(width, height, 24), 0);
  const std::filesystem::path path = folder / "picture.png";
  EXPECT_EQ(image.SaveFile(path.string(), ImageType::kPng), 0);
  // Binary mode matters: a text-mode read may translate line endings on some platforms and so
  // damage the PNG's bytes.
  std::ifstream file(path, std::ios::binary);
  return markup::EncodeBase64Line(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
}

// Positions carry the meaning: 0 is success, 1 the error text, 2 the SVG and 3 the picture. The
// error text is filled just for a failure, while SVG and picture are passed on as given, so a test
// can build a failed answer that still carries good content.
CefListValue StoreAnswer(bool success, const std::string& svg, const std::string& picture)
{
  CefListValue answer;
  answer.SetBool(0, success);
  answer.SetString(1, success ? "" : "no diagram");
  answer.SetString(2, svg);
  answer.SetString(3, picture);
  return answer;
}

// A casebook of two web-editor drawings A and B and a plain drawing, the view in a frame over it; the
// view's browsers are windowless recording browsers that the test announces as the client would.
class ZarnikViewTest : public LoadedGlobalsFixture {
protected:
  // The order counts: the base fixture comes first, the image services are replaced before any
  // drawing can receive a picture, and the drawings exist before the view over their document. A
  // fatal failure in here skips the test's body, but TearDown still runs.
  void SetUp() override
  {
    LoadedGlobalsFixture::SetUp();
    ImageShapeServices images;
    // The picture's layer holds a plain frame over the picture's place: the view only needs to see
    // that the picture was read and where it lies.
    images.fromMemoryFile = [](CMemFile&, int, const SRect& frame) { return std::make_unique<kCfWrap>(frame); };
    m_previousImages = SetImageShapeServices(std::move(images));
    workbook = dynamic_cast<kWrkBk*>(m_document.GetWrkBk());
    ASSERT_NE(workbook, nullptr);
    // The workbook takes ownership of each drawing; a, b and plain merely point into it and must
    // not be deleted.
    a = dynamic_cast<kSvgDrawing*>(workbook->Exec_AppendDrawing(std::make_unique<kSvgDrawing>("A")));
    b = dynamic_cast<kSvgDrawing*>(workbook->Exec_AppendDrawing(std::make_unique<kSvgDrawing>("B")));
    plain = workbook->Exec_AppendDrawing(std::make_unique<kDrawing>("Form", kDgmScale()));
    a->SetDocumentText("<svg id=\"a\"/>");
    b->SetDocumentText("<svg id=\"b\"/>");
    // The frame is the view's parent and deletes it along with itself, which is why view is a
    // plain pointer that nothing here deletes.
    m_frame = new wxFrame(nullptr, wxID_ANY, "web editor", wxPoint(0, 0), wxSize(640, 480));
    view = new CZarnikView(m_frame, wxRect(0, 0, 600, 400), &m_document);
    // Returning true tells the view that creation has started, though no browser exists yet. The
    // view learns of one through the created notification, which ShowDrawing sends; the counter is
    // how ShowDrawing notices the request.
    view->SetBrowserMaker([this](wxWindow*, const RECT&, std::shared_ptr<CefClient>) {
      ++browsersMade;
      return true;
    });
  }
  void TearDown() override
  {
    // Every page answers what is still asked of it, so that closing waits for none.
    for (const auto& browser : browsers) {
      // A switch of drawings or a Hide can leave a store unanswered. The reply given here reports
      // failure, so it ends the wait without writing into a drawing.
      if (CCefClientApp::Get().IsStorePending(browser->GetIdentifier()))
        Answer(*browser, StoreAnswer(false, "", ""));
      // The new handler also replaces those set by a test, which may hold references to locals of
      // a body that has already returned. The page pointer is captured by value since the handler
      // outlives this turn of the loop.
      RecordingBrowser* page = browser.get();
      page->onScript = [page](const std::string&) { Answer(*page, StoreAnswer(false, "", "")); };
    }
    // Deleting the frame takes the view with it while the browsers and the document, both members
    // of the fixture, are still alive. The image services go back after that, and the base fixture
    // is torn down last, in the reverse of SetUp.
    delete m_frame;
    m_frame = nullptr;
    SetImageShapeServices(m_previousImages);
    LoadedGlobalsFixture::TearDown();
  }

  // Makes the view through the frame's view maker once start-up has installed it.
  std::unique_ptr<IFrameView> MakeThroughTheFrame(FrameView kind)
  {
    // The frame's parts are one shared slot, so they are copied here and set back below; otherwise
    // later tests would find the installed view maker. Installing twice checks that a repeated
    // start-up step still leaves a working maker.
    const FrameParts previous = FramePartsSlot().Get();
    InstallZarnikView();
    InstallZarnikView();
    EXPECT_TRUE(IsZarnikViewInstalled());
    std::unique_ptr<IFrameView> part =
        FramePartsSlot().Get().view(kind, m_frame, wxRect(0, 0, 300, 200), &m_document, nullptr);
    FramePartsSlot().Set(previous);
    return part;
  }

  // Shows the view for the drawing as the frame does; a browser asked for is announced as created.
  RecordingBrowser* ShowDrawing(DWORD drawingId)
  {
    // Returns null when Show asked for no browser, which is how a test sees that a drawing's
    // earlier browser was used again. The count is read after the drawing is made active, so just
    // a request made by Show itself leads to an announcement.
    view->SetActiveDrawing(drawingId);
    const int made = browsersMade;
    view->Show();
    if (browsersMade == made)
      return nullptr;
    // Identifiers run from 1000 in the order of creation: the first browser is 1000, the second
    // 1001. The vector holds pointers, so a browser returned earlier stays valid when the vector
    // grows.
    auto& browser = browsers.emplace_back(std::make_unique<RecordingBrowser>(1000 + static_cast<int>(browsers.size())));
    view->OnBrowserNotification(
        {.id = kZarnikBrowserCreated, .number = browser->GetIdentifier(), .browser = browser.get()});
    return browser.get();
  }
  // The reply takes the client's own route under the store message's name instead of calling the
  // view, so the pairing of request and reply is tested too. The assertion fails if the client
  // does not take the reply. Being static, it can be called from script handlers that capture no
  // fixture.
  static void Answer(RecordingBrowser& browser, const CefListValue& answer)
  {
    ASSERT_TRUE(CCefClientApp::Get().DeliverJavaScriptReply(browser, {std::string(kBridgeMessageEditorStore), answer}));
  }
  static std::string StoreScript() { return BuildStoreDiagramScript(); }
  void Toolbar(RecordingBrowser& browser, int flags, int tool)
  {
    // The list lives on the stack and the notification carries just its address, so the view has
    // to read flags and tool during the call.
    CefListValue state;
    state.SetInt(0, flags);
    state.SetInt(1, tool);
    view->OnBrowserNotification({.id = kZarnikUpdateToolbar, .number = browser.GetIdentifier(), .arguments = &state});
  }
  // The first value is enabled, the second checked. A command for which the view has no state
  // makes value() throw, which fails the test.
  std::pair<bool, bool> State(UINT id) const { return view->CommandState(id).value(); }

  TempFolder folder{"zarnik-view"};
  kWrkBk* workbook = nullptr;
  CZarnikView* view = nullptr;
  kSvgDrawing* a = nullptr;
  kSvgDrawing* b = nullptr;
  kDrawing* plain = nullptr;
  int browsersMade = 0;
  // Owned here and not by the view, so scripts can still be read after the view has closed its
  // browsers.
  std::vector<std::unique_ptr<RecordingBrowser>> browsers;

private:
  CCasebookDoc m_document;
  wxFrame* m_frame = nullptr;
  ImageShapeServices m_previousImages;
};

TEST_F(ZarnikViewTest, LoadedPageReceivesTheDrawingsSvgInOneLineOfBase64)
{
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  view->LoadDiagram(browser->GetIdentifier());
  ASSERT_EQ(browser->scripts.size(), 1U);
  EXPECT_EQ(browser->scripts[0], "zarnik.cef.loadDiagram('" + markup::EncodeBase64Line("<svg id=\"a\"/>") + "')");
  // The script puts the text between single quotes, and a JavaScript string of that kind cannot
  // run over a line break: Base64 wrapped into lines would make the whole script a syntax error.
  EXPECT_EQ(browser->scripts[0].find('\n'), std::string::npos);
}

TEST_F(ZarnikViewTest, DrawingWithoutSvgOrOfAnotherKindIsNotLoaded)
{
  struct Case {
    const char* name;
    bool emptySvg;
  };
  for (const Case c : {Case{"empty SVG text", true}, Case{"not a web-editor drawing", false}}) {
    SCOPED_TRACE(c.name);
    if (c.emptySvg)
      a->SetDocumentText("");
    // Each case shows a different drawing and so gets a browser of its own. A script sent to A's
    // page on the switch to the plain drawing cannot count against the second case.
    RecordingBrowser* browser = ShowDrawing(c.emptySvg ? a->Qry_Id() : plain->Qry_Id());
    ASSERT_NE(browser, nullptr);
    view->LoadDiagram(browser->GetIdentifier());
    EXPECT_TRUE(browser->scripts.empty());
  }
}

TEST_F(ZarnikViewTest, HidingStoresThePagesDiagramAndPictureIntoTheDrawing)
{
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  // Hiding only sends the request; the drawing is still unchanged until the reply arrives below.
  view->Hide();
  ASSERT_EQ(browser->scripts.size(), 1U);
  EXPECT_EQ(browser->scripts[0], StoreScript());
  const std::string png = PngText(folder.Path(), 8, 6);
  // The two escaped bytes are one non-ASCII character in UTF-8. Comparing them afterwards shows
  // that the SVG passes through byte for byte, without a change of encoding.
  Answer(*browser, StoreAnswer(true, "<svg id=\"edited\">\xC3\xA9</svg>", png));
  EXPECT_EQ(a->Qry_DocumentText(), "<svg id=\"edited\">\xC3\xA9</svg>");
  EXPECT_EQ(a->Qry_PictureText(), png);
  EXPECT_NE(a->Qry_Layer(kSvgDrawing::kImageLayer), nullptr);
}

TEST_F(ZarnikViewTest, FailedEmptyOrDamagedAnswerLeavesTheDrawingAsItWas)
{
  const std::string png = PngText(folder.Path(), 8, 6);
  // The drawing starts with a good picture, so the checks in the loop can tell a kept picture and
  // layer from ones that were cleared.
  a->SetPicture(png);
  struct Case {
    const char* name;
    CefListValue answer;
  };
  // Each answer is wrong in one respect only. The failed one carries good SVG and a good picture,
  // so the flag alone must stop it. The damaged one is valid Base64 whose bytes are no image, and
  // its good SVG must not be taken either: an answer is applied whole or not at all.
  const Case cases[] = {
      {"failed", StoreAnswer(false, "<svg id=\"x\"/>", png)},
      {"empty SVG", StoreAnswer(true, "", png)},
      {"damaged picture", StoreAnswer(true, "<svg id=\"x\"/>", markup::EncodeBase64Line("no picture at all"))},
  };
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->StoreDiagramFromPage(browser->GetIdentifier(), c.answer);
    EXPECT_EQ(a->Qry_DocumentText(), "<svg id=\"a\"/>");
    EXPECT_EQ(a->Qry_PictureText(), png);
    EXPECT_NE(a->Qry_Layer(kSvgDrawing::kImageLayer), nullptr);
  }
}

TEST_F(ZarnikViewTest, StoringRefreshesTheFormViewsOfTheDrawingOverItsBounds)
{
  // A form page whose drawing viewport shows A.
  kDrawing* form = workbook->Exec_AppendDrawing(std::make_unique<kDrawing>("Page", kDgmScale()));
  form->Exec_AddLayer("Form Entry");
  auto item = std::make_unique<fiDrView>();
  // The plain pointer is taken before ownership moves to the form, and stays valid because the
  // form keeps the same object, as the lookup by id confirms.
  fiDrView* viewport = item.get();
  form->Exec_AddShapeToLayer("Form Entry", std::move(item));
  ASSERT_EQ(form->Qry_FormItemById(viewport->Qry_Id()), viewport);
  // A marker value that no store would write: as long as it is still there, the viewport has not
  // been refreshed.
  viewport->SetProperty(fiDrView::kPropImageMarker, "stale");
  // The dependency names the form drawing and the viewport on it. It is A's link to the places
  // that show it, and the refresh after a store relies on it.
  a->Exec_AddDependency({form->Qry_Id(), viewport->Qry_Id()});

  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  view->StoreDiagramFromPage(browser->GetIdentifier(), StoreAnswer(false, "", ""));
  EXPECT_EQ(viewport->Qry_Property(fiDrView::kPropImageMarker), "stale") << "a failed store refreshes nothing";
  view->Hide();
  Answer(*browser, StoreAnswer(true, "<svg id=\"new\"/>", PngText(folder.Path(), 8, 6)));
  const SRect bounds = a->Qry_Bounds();
  // Without this check, a picture that never arrived could pass unnoticed, as the comparison below
  // would then be made with the text of an empty rectangle.
  ASSERT_FALSE(bounds.IsEmpty()) << "the new picture lies somewhere";
  EXPECT_EQ(viewport->Qry_Property(fiDrView::kPropImageMarker), bounds.Format());
}

TEST_F(ZarnikViewTest, StoreFromThePageOutsideAStoreGoesIntoItsDrawing)
{
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  // No Hide or switch has asked for this store. The picture is empty, yet the SVG is still taken:
  // a picture that is absent is accepted, unlike one that cannot be read.
  view->StoreDiagramFromPage(browser->GetIdentifier(), StoreAnswer(true, "<svg id=\"page\"/>", ""));
  EXPECT_EQ(a->Qry_DocumentText(), "<svg id=\"page\"/>");
}

TEST_F(ZarnikViewTest, SwitchingStoresThePreviousDrawingAndShowsItsBrowserAgainWithoutANewOne)
{
  LogCapture log;
  Log::Instance().EnableLevel(4, true);
  RecordingBrowser* first = ShowDrawing(a->Qry_Id());
  ASSERT_NE(first, nullptr);
  RecordingBrowser* second = ShowDrawing(b->Qry_Id());
  ASSERT_NE(second, nullptr) << "B gets a browser of its own";
  // The whole list is compared, so a second store request on the same switch would fail here as
  // well.
  ASSERT_EQ(first->scripts, std::vector<std::string>{StoreScript()}) << "A is stored when B comes";
  Answer(*first, StoreAnswer(true, "<svg id=\"a2\"/>", ""));
  EXPECT_EQ(a->Qry_DocumentText(), "<svg id=\"a2\"/>");
  EXPECT_EQ(b->Qry_DocumentText(), "<svg id=\"b\"/>");

  EXPECT_EQ(ShowDrawing(a->Qry_Id()), nullptr) << "A's browser is shown again";
  EXPECT_EQ(browsersMade, 2);
  EXPECT_EQ(view->Current().browser, first);
  // The count is taken afresh because showing A again may have added scripts. Making the current
  // drawing active once more must neither hide the view nor ask the page for another store.
  const std::size_t scripts = first->scripts.size();
  view->SetActiveDrawing(a->Qry_Id());
  EXPECT_TRUE(view->IsShown()) << "the current drawing again changes nothing";
  EXPECT_EQ(first->scripts.size(), scripts);
  const std::string text = log.Text();
  EXPECT_NE(text.find("Zarnik view, active id" + std::to_string(b->Qry_Id())), std::string::npos);
  EXPECT_NE(text.find("Zarnik view shown: 1"), std::string::npos);
  EXPECT_NE(text.find("Zarnik view shown: 0"), std::string::npos);
}

TEST_F(ZarnikViewTest, CurrentEntryIsEnteredOnlyOnceItsBrowserIsCreated)
{
  view->SetActiveDrawing(a->Qry_Id());
  // Making a drawing active is not enough for an entry: the lookup gives null until the created
  // notification has arrived, so callers must be ready for that.
  EXPECT_EQ(view->InfoOf(a->Qry_Id()), nullptr);
  EXPECT_EQ(view->Current().browser, nullptr);
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(view->InfoOf(a->Qry_Id()), nullptr);
  EXPECT_EQ(view->InfoOf(a->Qry_Id())->browser, browser);
}

TEST_F(ZarnikViewTest, ClosingTheBrowsersStoresEveryDiagramFirst)
{
  RecordingBrowser* first = ShowDrawing(a->Qry_Id());
  RecordingBrowser* second = ShowDrawing(b->Qry_Id());
  ASSERT_TRUE(first && second);
  // Settles the store that the switch to B left open. It also gives A a text of its own, so the
  // end of the test can tell this earlier store from the failed one during closing.
  Answer(*first, StoreAnswer(true, "<svg id=\"a-old\"/>", ""));
  // The page of B answers its store with the edit just made; A's page fails its store.
  second->onScript = [&](const std::string& script) {
    // The reply is delivered from inside the script call, so it is there before closing goes on. A
    // page that stayed silent would leave the view waiting for it.
    if (script == StoreScript())
      Answer(*second, StoreAnswer(true, "<svg id=\"b-last-edit\"/>", ""));
  };
  first->onScript = [&](const std::string&) { Answer(*first, StoreAnswer(false, "", "")); };
  view->StoreAndCloseBrowsers();
  EXPECT_EQ(b->Qry_DocumentText(), "<svg id=\"b-last-edit\"/>") << "the edit just made is kept";
  EXPECT_EQ(a->Qry_DocumentText(), "<svg id=\"a-old\"/>") << "a failed store leaves its drawing";
  EXPECT_EQ(view->Current().browser, nullptr);
  EXPECT_EQ(view->InfoOf(a->Qry_Id()), nullptr);
  EXPECT_EQ(view->InfoOf(b->Qry_Id()), nullptr);
}

TEST_F(ZarnikViewTest, EachCommandRunsItsScriptInTheCurrentPage)
{
  // The text stops in the middle of the call, right before the topic's name. Each row supplies the
  // rest, for instance cmdCut followed by the closing brackets, and rows with an argument add it
  // after a comma.
  const std::string publish =
      R"(require(["dojo/topic","zarnik/zenum"],function(topic,Zenum){topic.publish(Zenum.Topic.)";
  struct Case {
    UINT id;
    std::string script;
  };
  // Every scripted row of the command table, by the numbers the ribbon sends.
  const Case cases[] = {
      {57635, publish + "cmdCut);});"},
      {57634, publish + "cmdCopy);});"},
      {57637, publish + "cmdPaste);});"},
      {57643, publish + "cmdUndo);});"},
      {57644, publish + "cmdRedo);});"},
      {33389, publish + "cmdTextMakeLarger);});"},
      {33387, publish + "cmdTextMakeSmaller);});"},
      {33351, publish + "cmdGroup);});"},
      {33356, publish + "cmdUngroup, window.zarnik.diagramManager.idsSelectedShapes);});"},
      {33280, publish + "cmdShapeBringToFront);});"},
      {33281, publish + "cmdShapeSendToBack);});"},
      {33112, publish + "cmdFlipVertical);});"},
      {33110, publish + "cmdFlipHorizontal);});"},
      {33350, publish + "cmdEditProperties);});"},
      {33144, publish + "cmdEraseAndStartOver);});"},
      {33121, publish + "toggleGrid);});"},
      {33419, publish + "zoomIn);});"},
      {33420, publish + "zoomOut);});"},
      {33422, publish + "zoomToFit);});"},
      {33810, publish + "cmdDraw,\"zoomToSelectRectangle\");});"},
      {33821, publish + "cmdDraw,\"street\");});"},
      {33806, publish + "cmdDraw,\"crosswalk\");});"},
      {33815, publish + "cmdDraw,\"parkingStalls\");});"},
      {33807, publish + "cmdDraw,\"dimensionLine\");});"},
      {33822, publish + "cmdDraw,\"freeStripe\");});"},
      {33817, publish + "cmdDraw,\"closedPolyArc\");});"},
      {33809, publish + "cmdDraw,\"stripeEraser\");});"},
      {33811, publish + "cmdDraw,\"line\");});"},
      {33801, publish + "cmdDraw,\"arc\");});"},
      {33816, publish + "cmdDraw,\"polyArc\");});"},
      {33820, publish + "cmdDraw,\"square\");});"},
      {33818, publish + "cmdDraw,\"rect\");});"},
      {33804, publish + "cmdDraw,\"circle\");});"},
      {33808, publish + "cmdDraw,\"ellipse\");});"},
      {33803, publish + "cmdDraw,\"callout\");});"},
      {33824, publish + "cmdDraw,\"textBox\");});"},
      {33154, "window.zarnik.transactor.selectedShapesRotate(-10);"},
      {33155, "window.zarnik.transactor.selectedShapesRotate(-45);"},
      {33156, "window.zarnik.transactor.selectedShapesRotate(-90);"},
      {33151, "window.zarnik.transactor.selectedShapesRotate(10);"},
      {33152, "window.zarnik.transactor.selectedShapesRotate(45);"},
      {33153, "window.zarnik.transactor.selectedShapesRotate(90);"},
      {33150, "window.zarnik.transactor.selectedShapesRotate(180);"},
  };
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Cleared for each command, so the comparison proves that it sent exactly one script and that
    // nothing is left from the row before.
    browser->scripts.clear();
    EXPECT_TRUE(view->OnCmdMsg(c.id));
    EXPECT_EQ(browser->scripts, std::vector<std::string>{c.script});
  }
  browser->scripts.clear();
  // True means that the view took the command, not that a script ran; the command must not travel
  // on to another handler.
  EXPECT_TRUE(view->OnCmdMsg(Commands::kRotateMenu));
  EXPECT_TRUE(browser->scripts.empty()) << "the rotate menu button sends nothing";
}

TEST_F(ZarnikViewTest, StatesFollowTheReportedFlagsAndTool)
{
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  // Tool 1 is the street tool, so that command alone is expected to be checked here. Cut is
  // enabled by its own flag, copy lacks its flag, and the drawing tools are enabled without one.
  Toolbar(*browser, ZarnikFlags::kCut | ZarnikFlags::kUngroup, 1);
  EXPECT_EQ(State(Commands::kEditCut), std::make_pair(true, false));
  EXPECT_EQ(State(Commands::kEditCopy), std::make_pair(false, false));
  EXPECT_EQ(State(Commands::kRotate180), std::make_pair(true, false)) << "ungroup enables the rotations";
  EXPECT_EQ(State(Commands::kRotateMenu), std::make_pair(true, false));
  EXPECT_EQ(State(Commands::kStreetTool), std::make_pair(true, true));
  EXPECT_EQ(State(Commands::kCrosswalkTool), std::make_pair(true, false));
  Toolbar(*browser, ZarnikFlags::kGroup, 17);
  EXPECT_EQ(State(Commands::kRotateLeft45), std::make_pair(true, false)) << "group enables the rotations";
  EXPECT_EQ(State(Commands::kLassoZoom), std::make_pair(true, true));
  // A report replaces the flags instead of adding to them: group and ungroup from the earlier
  // reports are gone, so the rotations are disabled again. With tool 0 the report names neither of
  // the tools checked above.
  Toolbar(*browser, ZarnikFlags::kCopy, 0);
  EXPECT_EQ(State(Commands::kRotateLeft45), std::make_pair(false, false));
  EXPECT_EQ(State(Commands::kRotateMenu), std::make_pair(false, false));
  EXPECT_EQ(State(Commands::kShowGrid), std::make_pair(true, false));
  // The view flips its own grid flag without waiting for a report from the page, and leaves the
  // other flags alone: copy alone becomes copy together with grid shown.
  EXPECT_TRUE(view->OnCmdMsg(Commands::kShowGrid));
  EXPECT_EQ(State(Commands::kShowGrid), std::make_pair(true, true)) << "the grid's check flips at once";
  EXPECT_EQ(view->Current().flags, ZarnikFlags::kCopy | ZarnikFlags::kGridShown);
}

TEST_F(ZarnikViewTest, AnotherBrowsersToolbarUpdatesOnlyItsOwnDrawing)
{
  RecordingBrowser* first = ShowDrawing(a->Qry_Id());
  RecordingBrowser* second = ShowDrawing(b->Qry_Id());
  ASSERT_TRUE(first && second);
  // B is current, and A's report comes last. If reports went to the current entry instead of the
  // one with the sender's identifier, B would end up with undo and tool 5.
  Toolbar(*second, ZarnikFlags::kPaste, 3);
  Toolbar(*first, ZarnikFlags::kUndo, 5);
  EXPECT_EQ(view->Current().flags, ZarnikFlags::kPaste);
  EXPECT_EQ(view->Current().tool, 3U);
  EXPECT_EQ(view->InfoOf(a->Qry_Id())->flags, ZarnikFlags::kUndo);
  EXPECT_EQ(view->InfoOf(a->Qry_Id())->tool, 5U);
}

TEST_F(ZarnikViewTest, WithoutABrowserNothingRunsAndFlagCommandsAreDisabled)
{
  int prompts = 0;
  // Returning false stands for a cancelled prompt. The counter shows whether the view looks for a
  // page before it asks the user for a file.
  const FilePrompter previous = SetFilePrompter([&](const FilePromptRequest&, std::string&) {
    ++prompts;
    return false;
  });
  // The drawing is active but never shown, so there is an id and no browser. The commands below
  // are still taken, although they have nothing to run in.
  view->SetActiveDrawing(a->Qry_Id());
  for (UINT id : {Commands::kEditCut, Commands::kShowGrid, Commands::kInsertImage, Commands::kFilePrint})
    EXPECT_TRUE(view->OnCmdMsg(id));
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(view->Current().flags, 0U) << "the grid does not flip without a page";
  for (UINT id : {Commands::kEditUndo, Commands::kGroup, Commands::kRotate180, Commands::kProperties})
    EXPECT_FALSE(State(id).first) << id;
  // Zooming depends on no reported flag, so it stays enabled even before a page exists.
  EXPECT_TRUE(State(Commands::kZoomIn).first);
  // The replaced prompter refers to the local counter and must not outlive this test.
  SetFilePrompter(previous);
}

TEST_F(ZarnikViewTest, PrintAsksTheCurrentPagesBrowser)
{
  std::vector<int> printed;
  view->SetPagePrinter([&](int identifier) {
    printed.push_back(identifier);
    return true;
  });
  view->SetActiveDrawing(a->Qry_Id());
  EXPECT_TRUE(view->OnCmdMsg(Commands::kFilePrint));
  EXPECT_TRUE(printed.empty()) << "no page yet";
  RecordingBrowser* first = ShowDrawing(a->Qry_Id());
  RecordingBrowser* second = ShowDrawing(b->Qry_Id());
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(view->OnCmdMsg(Commands::kFilePrint));
  // One entry, for B's browser: the print tried before any page existed was dropped and not kept
  // for later.
  EXPECT_EQ(printed, std::vector<int>{second->GetIdentifier()});
}

TEST_F(ZarnikViewTest, WithoutABrowserWindowTheBackgroundIsErasedAsUsualAndTheViewPaintsNothing)
{
  // A browser without a window of its own covers nothing: the view's background is erased as any
  // window's is. The page draws the diagram: the view has no paint handler of its own.
  struct Case {
    const char* name;
    bool browser;
  };
  // The case without a browser has to come first, since the browser made by the second stays with
  // the view.
  for (const Case c : {Case{"no browser", false}, Case{"a browser without a window", true}}) {
    SCOPED_TRACE(c.name);
    if (c.browser) {
      ASSERT_NE(ShowDrawing(a->Qry_Id()), nullptr);
    }
    wxEraseEvent erase(view->GetId());
    erase.SetEventObject(view);
    // The toolkit returns false both when no handler exists and when one skips the event; either
    // way the default erase follows.
    EXPECT_FALSE(view->ProcessWindowEvent(erase)) << "the default erase runs";
    // The toolkit keeps making paint events to itself; its class information makes one all the same.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("wxPaintEvent"));
    auto* paint = dynamic_cast<wxPaintEvent*>(made.get());
    ASSERT_NE(paint, nullptr);
    paint->SetId(view->GetId());
    paint->SetEventObject(view);
    EXPECT_FALSE(view->ProcessWindowEvent(*paint)) << "no handler took the paint";
  }
}

TEST_F(ZarnikViewTest, ImportedImageIsSentAsADataUrlWithItsSize)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(3, 2, 24), 0);
  // The extension is in capitals on purpose: the expected data URL has it in lower case, as
  // image/jpg.
  const std::filesystem::path photo = folder.Path() / "photo.JPG";
  ASSERT_EQ(image.SaveFile(photo.string(), ImageType::kJpeg), 0);
  const std::filesystem::path text = folder.Path() / "notes.png";
  std::ofstream(text) << "not a picture";
  // The extension goes into a script string in double quotes, where this quote would end the
  // string early. The expected result is that no script is sent at all.
  const std::filesystem::path quoted = folder.Path() / "x.jp\"g";
  std::ofstream(quoted) << "x";
  // The expected text is built from the file's own bytes, so the image has to be sent as it lies
  // on disk and not encoded again. For the text file this means type png from the extension and
  // size 0,0, as no image could be read.
  auto bytesOf = [](const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  const std::string publish =
      R"(require(["dojo/topic","zarnik/zenum"],function(topic,Zenum){topic.publish(Zenum.Topic.)";
  struct Case {
    const char* name;
    std::filesystem::path file;
    std::vector<std::string> scripts;
  };
  const Case cases[] = {
      {"a 3 x 2 JPEG",
       photo,
       {publish + "cmdImageImport, \"data:image/jpg;base64," + markup::EncodeBase64Line(bytesOf(photo)) +
        "\",3,2);});"}},
      {"not an image",
       text,
       {publish + "cmdImageImport, \"data:image/png;base64," + markup::EncodeBase64Line(bytesOf(text)) +
        "\",0,0);});"}},
      {"a quote in the extension", quoted, {}},
  };
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  FilePromptRequest asked;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The prompter refers to this turn's case, so it is put back before the loop moves on. The
    // request is copied out for the checks after the loop.
    const FilePrompter previous = SetFilePrompter([&](const FilePromptRequest& request, std::string& path) {
      asked = request;
      path = c.file.string();
      return true;
    });
    browser->scripts.clear();
    EXPECT_TRUE(view->OnCmdMsg(Commands::kInsertImage));
    EXPECT_EQ(browser->scripts, c.scripts);
    SetFilePrompter(previous);
  }
  EXPECT_EQ(asked.title, "Import Image or DXF file");
  EXPECT_FALSE(asked.save);
  ASSERT_FALSE(asked.filters.empty());
  EXPECT_EQ(asked.filters.front().second, "*.BMP;*.GIF;*.JPG;*.PCX;*.PNG;*.TGA;*.TIF");
}

TEST_F(ZarnikViewTest, FramesViewMakerMakesTheViewForTheWebEditorAloneAndRoutesToIt)
{
  // The part is a temporary that is gone at the end of the statement, so the pointer may be
  // compared here but not kept.
  EXPECT_EQ(dynamic_cast<CZarnikView*>(MakeThroughTheFrame(FrameView::FormEntry)->Window()), nullptr);
  const std::unique_ptr<IFrameView> part = MakeThroughTheFrame(FrameView::WebEditor);
  // The fixture's view now points to the one made by the frame, so that ShowDrawing and Toolbar
  // work on it. The view from SetUp still belongs to the frame.
  view = dynamic_cast<CZarnikView*>(part->Window());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsShown());
  // The maker set in SetUp belongs to the other view, so this one needs its own. The increment
  // makes the comparison true, which reports success and counts the request at once.
  view->SetBrowserMaker([this](wxWindow*, const RECT&, std::shared_ptr<CefClient>) { return ++browsersMade > 0; });
  part->SetActiveDrawing(a->Qry_Id());
  EXPECT_EQ(view->CurrentDrawingId(), a->Qry_Id());
  RecordingBrowser* browser = ShowDrawing(a->Qry_Id());
  ASSERT_NE(browser, nullptr);
  Toolbar(*browser, ZarnikFlags::kCut, 0);

  wxCommandEvent cut(wxEVT_MENU, static_cast<int>(Commands::kEditCut));
  wxCommandEvent help(wxEVT_MENU, static_cast<int>(Commands::kHelp));
  EXPECT_TRUE(part->OfferCommand(cut));
  EXPECT_FALSE(part->OfferCommand(help)) << "the frame's own command goes on to the frame";
  EXPECT_EQ(browser->scripts.size(), 1U);
  wxUpdateUIEvent cutState(static_cast<int>(Commands::kEditCut));
  wxUpdateUIEvent copyState(static_cast<int>(Commands::kEditCopy));
  wxUpdateUIEvent helpState(static_cast<int>(Commands::kHelp));
  EXPECT_TRUE(part->OfferUpdate(cutState));
  // Taking an update and enabling the command are separate answers: copy is the view's own
  // command, so the update is taken, yet it ends up disabled because only cut was reported.
  EXPECT_TRUE(part->OfferUpdate(copyState));
  EXPECT_FALSE(part->OfferUpdate(helpState));
  EXPECT_TRUE(cutState.GetEnabled());
  EXPECT_FALSE(copyState.GetEnabled());

  // The page replies while the script call is still running, so the edit is in the drawing by the
  // time StoreBeforeClose returns.
  browser->onScript = [browser](const std::string&) {
    Answer(*browser, StoreAnswer(true, "<svg id=\"closing\"/>", ""));
  };
  part->StoreBeforeClose();
  EXPECT_EQ(a->Qry_DocumentText(), "<svg id=\"closing\"/>") << "the frame's save sees the last edit";
  EXPECT_EQ(view->Current().browser, nullptr);
}

}  // namespace
