#include "core/display/DibHelpers.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <optional>

namespace drawing_copy_test {
namespace {

const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
constexpr WORD kMarkerProperty = 900;

// Takes the markers broadcast into a property of its own, as station lines set their marker bits.
class MarkerMember : public FakeMember {
public:
  MarkerMember(const SRect& bounds, CallLog* log) : FakeMember(bounds, log) {}
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<MarkerMember>(bounds, log);
    copy->Exec_CopyFrom(*this);
    return copy;
  }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources&) override
  {
    if (key != "FMPRINT_MARKERS")
      return;
    SetProperty(kMarkerProperty, data);
    Note("markers " + data);
  }
};

class CopyDrawingTest : public testing::Test {
protected:
  CopyDrawingTest()
  {
    ClipboardServices clipboard;
    clipboard.setContent = [this](const ClipboardContent& content) {
      m_offered = content;
      return true;
    };
    m_previousClipboard = SetClipboardServices(clipboard);
    DrawingDialogs dialogs;
    dialogs.exportImage = [this](kDrawing&, const ExportDialogStart& start) { m_started = start; };
    m_previousDialogs = SetDrawingDialogs(dialogs);
    m_previousScreen = SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics()); });
    m_layer = m_drawing.Exec_AddLayer("Layer");
  }
  ~CopyDrawingTest() override
  {
    SetClipboardServices(m_previousClipboard);
    SetDrawingDialogs(m_previousDialogs);
    SetDisplayMetricsProvider(m_previousScreen);
  }

  void AddContent()
  {
    auto box = std::make_unique<kCfWrap>(SRect(0, 300, 1200, 0));
    box->Qry_Style().SetFill(0x0000FF, 1, std::int16_t{0});
    m_layer->Exec_AddShape(std::move(box), false);
  }

  TempProfile m_profile{"[PrintMeasurements]\nInclFmMarkers=1\n[Export]\nDefaultFormat=png\nDefaultFolder=/plans\n"};
  TempGlobals m_globals;
  FakeStringTable m_strings;
  ClipboardServices m_previousClipboard;
  DrawingDialogs m_previousDialogs;
  DisplayMetricsProvider m_previousScreen;
  std::optional<ClipboardContent> m_offered;
  std::optional<ExportDialogStart> m_started;
  kDrawing m_drawing{"Plan", kInchScale};
  kLayer* m_layer = nullptr;
};

TEST_F(CopyDrawingTest, OffersACheckedBitmapWithinTheSizeAndAnEnhancedMetafile)
{
  AddContent();
  EXPECT_EQ(m_drawing.Exec_CopyDrawing(), 1);
  ASSERT_TRUE(m_offered.has_value());
  const GlobalBlock& dib = m_offered->dib;
  ASSERT_FALSE(dib.IsNull());
  const std::optional<DibLayout> layout = CheckDib(std::span<const BYTE>(dib.Data(), dib.Size()));
  ASSERT_TRUE(layout.has_value());
  // 6.5 x 9 inches at 150 pixels per inch, and the four pixels a zero margin adds, at the most.
  EXPECT_LE(layout->width, 975 + 4);
  EXPECT_LE(std::abs(layout->height), 1350 + 4);
  ASSERT_FALSE(m_offered->enhancedMetafile.IsNull());
  EXPECT_EQ(m_offered->enhancedMetafile.Data()[40], 0x20) << "the EMF signature";
}

TEST_F(CopyDrawingTest, TheMarkersBroadcastReachesOnlyTheCopy)
{
  AddContent();
  CallLog log;
  m_layer->Exec_AddShape(std::make_unique<MarkerMember>(SRect(0, 100, 100, 0), &log), false);
  const DWORD id = m_layer->Qry_Shapes().Qry_LastId();
  EXPECT_EQ(m_drawing.Exec_CopyDrawing(), 1);
  kShape* member = nullptr;
  ASSERT_TRUE(m_layer->Qry_Shapes().Qry_FindById(id, member));
  EXPECT_EQ(member->Qry_Property(kMarkerProperty), "") << "the drawing on screen keeps its markers";
  // The same broadcast sent to the drawing itself reaches the member.
  kBroadcastResources resources;
  m_drawing.Ntfy_broadcast("FMPRINT_MARKERS", "1", resources);
  EXPECT_EQ(member->Qry_Property(kMarkerProperty), "1");
}

TEST_F(CopyDrawingTest, AnEmptyDrawingOffersNothing)
{
  EXPECT_EQ(m_drawing.Exec_CopyDrawing(), 0);
  EXPECT_FALSE(m_offered.has_value());
}

TEST_F(CopyDrawingTest, SaveAsImageRunsTheDialogWithTheDefaultFormatAndFolder)
{
  EXPECT_EQ(m_drawing.Exec_SaveAsImage(), 0);
  EXPECT_FALSE(m_started.has_value()) << "empty bounds run no dialog";
  AddContent();
  EXPECT_EQ(m_drawing.Exec_SaveAsImage(), 1);
  ASSERT_TRUE(m_started.has_value());
  EXPECT_NE(m_started->filter.find("*.wmf"), std::string::npos) << "with the metafile formats";
  EXPECT_EQ(m_started->filterIndex, 6) << "png is the sixth format";
  EXPECT_EQ(m_started->folder, "/plans");
  EXPECT_EQ(m_started->area, nullptr);
}

}  // namespace
}  // namespace drawing_copy_test
