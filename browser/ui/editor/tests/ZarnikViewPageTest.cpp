// The web diagram editor view with real browsers on the bridge's test page: alone in a plain window,
// and in a real editor frame after start-up's install.

#include "browser/ui/editor/CZarnikView.h"
#include "browser/ui/editor/ZarnikViewInstall.h"
#include "browser/ui/tests/PageScript.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/FrameParts.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "core/testing/TempGlobals.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/Base64.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"
#include "tests/support/DispatchUntil.h"
#include "web/CefBrowserHost.h"

#include <cstdlib>
#include <filesystem>
#include <glib-object.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/webview.h>

namespace {

const std::chrono::seconds kPageBound(60);
constexpr const char* kGuidOfA = "{6F9619FF-8B86-D011-B42D-00C04FC964FF}";
// Makes the shown page's next store answer this diagram, as an edit just made in it would.
constexpr const char* kLastEditScript =
    "testPage.mode = 'error'; zarnik.cef.storeDiagramToNative = function () {"
    " var d = new String('<svg id=\"last\"/>'); d.image = ''; zarnik.cef.onStoreDiagramSuccess(d); }";

// A casebook that notes what the web-editor drawing held when its contents went, as the frame's close
// hands it back.
class NotingCasebook : public CCasebookDoc {
public:
  void DeleteContents() override
  {
    if (noted)
      heldWhenClosed.push_back(noted->Qry_DocumentText());
    noted = nullptr;
    CCasebookDoc::DeleteContents();
  }

  const kSvgDrawing* noted = nullptr;
  std::vector<std::string> heldWhenClosed;
};

class ZarnikViewPage : public ::testing::Test {
protected:
  void SetUp() override
  {
    const std::filesystem::path page =
        std::filesystem::path(std::getenv("QUENDA_SOURCE_DIR")) / "tests/data/web/bridge-test-page.html";
    const std::filesystem::path target = std::filesystem::path(m_globals->GetPgmFldr()) / "Zarnik/sample.html";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(page, target);
    // The frame's close hands the casebook back, which must not delete the test's own.
    m_document.m_bAutoDelete = false;
    auto* workbook = dynamic_cast<kWrkBk*>(m_document.GetWrkBk());
    ASSERT_NE(workbook, nullptr);
    a = dynamic_cast<kSvgDrawing*>(workbook->Exec_AppendDrawing(std::make_unique<kSvgDrawing>(kGuidOfA)));
    b = dynamic_cast<kSvgDrawing*>(workbook->Exec_AppendDrawing(std::make_unique<kSvgDrawing>("B")));
    a->SetDocumentText("<svg id=\"a\"/>");
    b->SetDocumentText("<svg id=\"b\"/>");
    m_document.noted = a;
  }
  void TearDown() override
  {
    // The view goes with its window, before the casebook it is a view of.
    if (m_window && wxTheApp->IsScheduledForDestruction(m_window))
      DispatchUntil([this] { return !wxTheApp->IsScheduledForDestruction(m_window); }, kPageBound);
    else
      delete m_window;
  }

  // The view alone in a plain window.
  void MakeView()
  {
    m_window = new wxFrame(nullptr, wxID_ANY, "web editor", wxPoint(0, 0), wxSize(800, 600));
    view = new CZarnikView(m_window, wxRect(0, 0, 780, 560), &m_document);
    m_window->Show();
  }
  void SetWindow(wxWindow* window) { m_window = window; }
  // Shows the drawing as the frame does and waits until its page has taken its diagram.
  bool Show(kSvgDrawing& drawing)
  {
    view->SetActiveDrawing(drawing.Qry_Id());
    view->Show();
    return PageReady();
  }
  bool PageReady() const
  {
    return DispatchUntil([&] { return view->Current().browser && Loads() >= 1; }, kPageBound);
  }
  wxWebView* Page() const
  {
    return view->Current().browser
               ? dynamic_cast<wxWebView*>(CefBrowserHost::BrowserWindow(view->Current().browser->GetIdentifier()))
               : nullptr;
  }
  std::string Run(const std::string& script) const
  {
    wxWebView* page = Page();
    return page ? RunPageScript(*page, script) : std::string();
  }
  int Loads() const { return std::atoi(Run("String(window.testPage ? testPage.loaded.length : 0)").c_str()); }
  // Whether the shown page took the diagram first. Asked until it answers so: the page takes it when
  // it has loaded, on its own time.
  bool PageLoaded(const std::string& diagram) const
  {
    return DispatchUntil([&] { return Run("testPage.loaded[0]") == diagram; }, kPageBound);
  }
  // Whether the view handled the erase of its background itself, erasing nothing.
  bool KeepsItsBackground() const
  {
    wxEraseEvent erase(view->GetId());
    erase.SetEventObject(view);
    return view->ProcessWindowEvent(erase);
  }

  TempGlobals m_globals;
  NotingCasebook m_document;
  kSvgDrawing* a = nullptr;
  kSvgDrawing* b = nullptr;
  CZarnikView* view = nullptr;

private:
  wxWindow* m_window = nullptr;
};

TEST_F(ZarnikViewPage, EachDrawingKeepsItsPageAndClosingKeepsTheLastEdit)
{
  MakeView();
  ASSERT_TRUE(Show(*a));
  EXPECT_TRUE(PageLoaded(markup::EncodeBase64Line("<svg id=\"a\"/>")));
  CefBrowser* pageOfA = view->Current().browser;

  ASSERT_TRUE(Show(*b));
  EXPECT_NE(view->Current().browser, pageOfA);
  EXPECT_TRUE(PageLoaded(markup::EncodeBase64Line("<svg id=\"b\"/>")));

  ASSERT_TRUE(Show(*a));
  EXPECT_EQ(view->Current().browser, pageOfA) << "A's page is shown again";
  EXPECT_EQ(Loads(), 1) << "without a new load";
  EXPECT_TRUE(Page()->IsShown());
  EXPECT_TRUE(KeepsItsBackground()) << "the page's window covers the view";

  Run(kLastEditScript);
  view->StoreAndCloseBrowsers();
  EXPECT_EQ(a->Qry_DocumentText(), "<svg id=\"last\"/>");
  EXPECT_EQ(view->Current().browser, nullptr);
  EXPECT_EQ(view->InfoOf(a->Qry_Id()), nullptr);
  EXPECT_EQ(view->InfoOf(b->Qry_Id()), nullptr);
  // The test page's own answer carries a picture that is no image: B stays as it was.
  EXPECT_EQ(b->Qry_DocumentText(), "<svg id=\"b\"/>");
  EXPECT_FALSE(KeepsItsBackground()) << "without a page the background is erased as usual";
}

// Notes when a GLib object is finalized, which it is once nothing holds it any more.
class FinalizeWatch {
public:
  explicit FinalizeWatch(void* object) : m_object(G_OBJECT(object)) { g_object_weak_ref(m_object, &Note, this); }
  ~FinalizeWatch()
  {
    if (!m_gone)
      g_object_weak_unref(m_object, &Note, this);
  }
  FinalizeWatch(const FinalizeWatch&) = delete;
  FinalizeWatch& operator=(const FinalizeWatch&) = delete;

  bool Gone() const { return m_gone; }

private:
  static void Note(gpointer watch, GObject*) { static_cast<FinalizeWatch*>(watch)->m_gone = true; }

  GObject* m_object;
  bool m_gone = false;
};

// The engine keeps its view alive until the answer of each script run in it has come, whatever became of
// the window: answers that come after the page's window went reach no one.
TEST_F(ZarnikViewPage, AScriptsAnswerThatComesAfterThePageWentReachesNoOne)
{
  MakeView();
  ASSERT_TRUE(Show(*a));
  wxWebView* page = Page();
  const FinalizeWatch engineView(page->GetNativeBackend());
  bool answered = false;
  view->Current().browser->EvaluateJavaScript("'late'", [&](bool, const std::string&) { answered = true; });
  view->Current().browser->ExecuteJavaScript("testPage.mode", std::string(), 0);
  page->Destroy();

  EXPECT_TRUE(DispatchUntil([&] { return engineView.Gone(); }, kPageBound)) << "every answer came";
  EXPECT_FALSE(answered);
  EXPECT_EQ(view->Current().browser, nullptr) << "the view let its browser go";
}

using ZarnikFrame = BuiltEditorFrame;

// Start-up's view maker in place for one test, the one before restored.
class InstalledZarnikView {
public:
  InstalledZarnikView() : m_previous(FramePartsSlot().Get()) { InstallZarnikView(); }
  ~InstalledZarnikView() { FramePartsSlot().Set(m_previous); }
  InstalledZarnikView(const InstalledZarnikView&) = delete;
  InstalledZarnikView& operator=(const InstalledZarnikView&) = delete;

private:
  FrameParts m_previous;
};

TEST_F(ZarnikViewPage, TheEditorFrameShowsAWebEditorItemAndClosingHandsItsCasebookTheLastEdit)
{
  const InstalledZarnikView installed;
  auto* frame = new ZarnikFrame(&m_document);
  SetWindow(frame);
  ASSERT_EQ(frame->Build(), 0);
  ASSERT_TRUE(frame->CreateZarnikEditor());
  view = dynamic_cast<CZarnikView*>(frame->GetView(FrameView::WebEditor)->Window());
  ASSERT_NE(view, nullptr) << "the frame made the real view";
  frame->Show();

  // The item's GUID in lower case names A.
  frame->ShowWebEditorItem("{6f9619ff-8b86-d011-b42d-00c04fc964ff}");
  EXPECT_EQ(view->CurrentDrawingId(), a->Qry_Id());
  ASSERT_TRUE(PageReady());
  EXPECT_TRUE(PageLoaded(markup::EncodeBase64Line("<svg id=\"a\"/>")));

  Run(kLastEditScript);
  frame->Close();
  EXPECT_EQ(m_document.heldWhenClosed, std::vector<std::string>{"<svg id=\"last\"/>"});
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame)) << "the frame closed";
}

}  // namespace
