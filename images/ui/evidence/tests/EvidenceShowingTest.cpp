// The order in which the evidence view shows attachments, followed on windows that record it.
#include "images/ui/evidence/EvidenceShowing.h"

#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "drawing/wrapped/kStrmWrapDrawing.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace evidence_showing_test {

using Steps = std::vector<std::string>;

// Each call that changes the windows adds one line of text to steps, so a test can compare the
// whole order at once. The drawing window query answers from a plain member and is not recorded.
class WindowsFake : public IEvidenceWindows {
public:
  bool HasDrawingWindow() const override { return drawingWindow; }
  void ShowDrawingWindow(bool show) override { steps.push_back(show ? "show drawing" : "hide drawing"); }
  void BindForm(kDrawing& form, const std::string& key) override
  {
    steps.push_back("form " + form.GetName() + " " + key);
  }
  void ShowImagePage(kDrawing& page, const std::string& key) override
  {
    steps.push_back("page " + page.GetName() + " " + key);
  }
  void ShowImageTools() override { steps.push_back("show image tools"); }
  void HideImageTools() override { steps.push_back("hide image tools"); }
  void ShowAttachmentTools() override { steps.push_back("show attachment tools"); }
  void HideAttachmentTools() override { steps.push_back("hide attachment tools"); }
  void OfferName(const std::string& name) override { steps.push_back("offer " + name); }
  void Clear() override { steps.push_back("clear"); }
  void LayOut() override { steps.push_back("lay out"); }

  bool drawingWindow = true;
  Steps steps;
};

// Two workbooks stand ready under the keys "photo" and "pdf", each with a metadata form and a
// second drawing. The showing works on the recording windows, so what a test checks is the order
// of steps together with the showing's own state.
class EvidenceShowingTest : public ::testing::Test {
protected:
  EvidenceShowingTest()
  {
    kWrkBk& photo = m_workbooks["photo"];
    photo.SetProperty(17, "IMG_0001.jpg");
    // Property 82 is set on this workbook and on its page but not on the pdf workbook. The tests
    // expect kImagePage here and kPdf there.
    photo.SetPropertyInt(82, 10);
    auto page = std::make_unique<kDrawing>();
    page->Exec_SetName("IMG_0001");
    page->SetPropertyInt(82, 10);
    // "Image" is the layer expected to be active once the photograph shows; "Notes" gives the
    // tests another layer to switch to.
    page->Exec_AddLayer("Image");
    page->Exec_AddLayer("Notes");
    // The workbook takes over the page, so the pointer it returns is kept for the tests that look
    // at the active layer.
    m_page = photo.Exec_AppendDrawing(std::move(page));
    photo.Exec_AppendDrawing(Named("Image Metadata"));

    kWrkBk& pdf = m_workbooks["pdf"];
    pdf.SetProperty(17, "report.pdf");
    pdf.Exec_AppendDrawing(Named("Attachment Metadata"));
    auto wrapper = std::make_unique<kStrmWrapDrawing>();
    // The name offered for the PDF is expected to be this drawing's, "report", and not the form's
    // or the file's.
    wrapper->Exec_SetName("report");
    pdf.Exec_AppendDrawing(std::move(wrapper));
  }

  static std::unique_ptr<kDrawing> Named(const std::string& name)
  {
    auto drawing = std::make_unique<kDrawing>();
    drawing->Exec_SetName(name);
    return drawing;
  }
  void Show(const std::string& key, bool context = true)
  {
    m_showing.ShowAttachment(
        key, m_document,
        [this](const std::string& wanted) -> kWrkBk* {
          // Looking up with find keeps an unknown key unknown: the map's index operator would
          // create an empty workbook for it and never give null.
          const auto found = m_workbooks.find(wanted);
          return found == m_workbooks.end() ? nullptr : &found->second;
        },
        context);
  }
  // Handing the steps out also empties the list, so the next comparison covers only what happened
  // since.
  Steps Take() { return std::exchange(m_windows.steps, {}); }

  std::map<std::string, kWrkBk> m_workbooks;
  kDrawing* m_page = nullptr;
  WindowsFake m_windows;
  // It must be declared after m_windows, because members are built in that order and this one is
  // given the windows.
  EvidenceShowing m_showing{m_windows};
  FakeDocument m_casebook;
  ICasebookDocument* m_document = &m_casebook;
};

TEST_F(EvidenceShowingTest, APhotographShowsItsPageAndToolsAndOffersItsName)
{
  Show("photo");
  // The drawing window is shown before the form is bound and once more after the image tools. The
  // other kind's tools are hidden before the page appears, and the layout comes last, when every
  // window has its final state.
  EXPECT_EQ(Take(), (Steps{"show drawing", "form Image Metadata photo", "hide attachment tools", "page IMG_0001 photo",
                           "show image tools", "show drawing", "offer IMG_0001", "lay out"}));
  EXPECT_EQ(m_showing.Qry_Kind(), evidence_view::kImagePage);
  EXPECT_EQ(m_showing.Qry_ImageDrawingName(), "IMG_0001");
  EXPECT_EQ(m_showing.Qry_ImageLayerName(), "Image");
  EXPECT_EQ(m_page->Qry_ActiveLayerName(), "Image");

  // The key shown already: nothing again.
  Show("photo");
  EXPECT_TRUE(Take().empty());
}

TEST_F(EvidenceShowingTest, SwitchingToAPdfAndBackSwapsTheHosts)
{
  Show("photo");
  Take();
  Show("pdf");
  // The drawing window is hidden twice as well: first before the form, then after the image tools
  // have gone.
  EXPECT_EQ(Take(), (Steps{"hide drawing", "form Attachment Metadata pdf", "hide image tools", "hide drawing",
                           "show attachment tools", "offer report", "lay out"}));
  EXPECT_EQ(m_showing.Qry_Kind(), evidence_view::kPdf);
  // The photograph's drawing name must not linger once a file without an image page is shown.
  EXPECT_EQ(m_showing.Qry_ImageDrawingName(), "");

  Show("photo");
  EXPECT_EQ(Take(), (Steps{"show drawing", "form Image Metadata photo", "hide attachment tools", "page IMG_0001 photo",
                           "show image tools", "show drawing", "offer IMG_0001", "lay out"}));
}

TEST_F(EvidenceShowingTest, NothingIsShownWithoutItsPieces)
{
  // Each case takes one piece away from a call that would otherwise show the photograph.
  struct Case {
    const char* name;
    std::string key;
    bool drawingWindow;
    bool document;
  } cases[] = {
      {"no key", "", true, true},
      {"no drawing window", "photo", false, true},
      {"no document", "photo", true, false},
      {"no workbook of the key", "missing", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New windows and a new showing for each case keep a key or kind from an earlier case out of
    // the result.
    WindowsFake windows;
    windows.drawingWindow = c.drawingWindow;
    EvidenceShowing showing(windows);
    showing.ShowAttachment(
        c.key, c.document ? m_document : nullptr,
        [this](const std::string& wanted) -> kWrkBk* {
          const auto found = m_workbooks.find(wanted);
          return found == m_workbooks.end() ? nullptr : &found->second;
        },
        true);
    EXPECT_TRUE(windows.steps.empty());
    EXPECT_EQ(showing.Qry_Kind(), evidence_view::kNone);
  }
}

TEST_F(EvidenceShowingTest, WithoutAnAttachmentContextOnlyTheKindIsTaken)
{
  // Without the context no window is touched, yet the kind is already kPdf.
  Show("pdf", false);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(m_showing.Qry_Kind(), evidence_view::kPdf);
}

TEST_F(EvidenceShowingTest, ClearingForgetsTheKeySoItShowsAgain)
{
  Show("photo");
  m_showing.Clear();
  // The steps of the first showing are still in the list here, so only the last one is looked at.
  EXPECT_EQ(m_windows.steps.back(), "clear");
  EXPECT_EQ(m_showing.Qry_Key(), "");
  // This drops the steps so far; otherwise the last check would pass on those of the first
  // showing.
  Take();
  Show("photo");
  EXPECT_FALSE(Take().empty());
}

TEST_F(EvidenceShowingTest, AnotherLayerShowsTheToolsOnlyWhenItChanges)
{
  Show("photo");
  Take();
  // Showing the photograph already made "Image" active, so asking for it again records nothing.
  // "Notes" differs, so it becomes active and the tools are shown once.
  m_showing.ShowImageTools(*m_page, "Image");
  EXPECT_TRUE(Take().empty());
  m_showing.ShowImageTools(*m_page, "Notes");
  EXPECT_EQ(Take(), Steps{"show image tools"});
  EXPECT_EQ(m_page->Qry_ActiveLayerName(), "Notes");
}

}  // namespace evidence_showing_test
