// The web diagram editor view with real browsers on the bridge's test page.

#include "browser/ui/editor/CZarnikView.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/testing/TempGlobals.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/Base64.h"
#include "shapes-symbols/webdrawing/kSvgDrawing.h"
#include "tests/support/DispatchUntil.h"
#include "web/CefBrowserHost.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <wx/frame.h>
#include <wx/webview.h>

namespace {

const std::chrono::seconds kPageBound(60);

class ZarnikViewPage : public ::testing::Test {
protected:
  void SetUp() override
  {
    const std::filesystem::path page =
        std::filesystem::path(std::getenv("QUENDA_SOURCE_DIR")) / "tests/data/web/bridge-test-page.html";
    const std::filesystem::path target = std::filesystem::path(m_globals->GetPgmFldr()) / "Zarnik/sample.html";
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(page, target);
    auto* workbook = dynamic_cast<kWrkBk*>(m_document.GetWrkBk());
    ASSERT_NE(workbook, nullptr);
    a = dynamic_cast<kSvgDrawing*>(workbook->Exec_AppendDrawing(std::make_unique<kSvgDrawing>("A")));
    b = dynamic_cast<kSvgDrawing*>(workbook->Exec_AppendDrawing(std::make_unique<kSvgDrawing>("B")));
    a->SetDocumentText("<svg id=\"a\"/>");
    b->SetDocumentText("<svg id=\"b\"/>");
    m_frame = new wxFrame(nullptr, wxID_ANY, "web editor", wxPoint(0, 0), wxSize(800, 600));
    view = new CZarnikView(m_frame, wxRect(0, 0, 780, 560), &m_document);
    m_frame->Show();
  }
  void TearDown() override
  {
    delete m_frame;
    DispatchUntil([] { return false; }, std::chrono::milliseconds(50));
  }

  // Shows the drawing as the frame does and waits until its page has taken its diagram.
  bool Show(kSvgDrawing& drawing)
  {
    view->SetActiveDrawing(drawing.Qry_Id());
    view->Show();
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
    wxString result;
    if (wxWebView* page = Page())
      page->RunScript(wxString::FromUTF8(script), &result);
    return result.utf8_string();
  }
  int Loads() const { return std::atoi(Run("String(window.testPage ? testPage.loaded.length : 0)").c_str()); }
  // Whether the shown page took the diagram first. Asked until it answers so: on a loaded machine a
  // script's answer may come late, to the next script that asks.
  bool PageLoaded(const std::string& diagram) const
  {
    return DispatchUntil([&] { return Run("testPage.loaded[0]") == diagram; }, kPageBound);
  }

  TempGlobals m_globals;
  CCasebookDoc m_document;
  kSvgDrawing* a = nullptr;
  kSvgDrawing* b = nullptr;
  CZarnikView* view = nullptr;

private:
  wxFrame* m_frame = nullptr;
};

TEST_F(ZarnikViewPage, EachDrawingKeepsItsPageAndClosingKeepsTheLastEdit)
{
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

  // An edit in A's page just before the frame closes: its store answers the new diagram.
  Run("testPage.mode = 'error'; zarnik.cef.storeDiagramToNative = function () {"
      " var d = new String('<svg id=\"last\"/>'); d.image = ''; zarnik.cef.onStoreDiagramSuccess(d); }");
  view->StoreAndCloseBrowsers();
  EXPECT_EQ(a->Qry_DocumentText(), "<svg id=\"last\"/>");
  EXPECT_EQ(view->Current().browser, nullptr);
  EXPECT_EQ(view->InfoOf(a->Qry_Id()), nullptr);
  EXPECT_EQ(view->InfoOf(b->Qry_Id()), nullptr);
  // The test page's own answer carries a picture that is no image: B stays as it was.
  EXPECT_EQ(b->Qry_DocumentText(), "<svg id=\"b\"/>");
}

}  // namespace
