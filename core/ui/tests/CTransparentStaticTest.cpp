// The transparent static: a shorter new text leaves no trace of the longer old one over a patterned
// parent, because the parent paints its picture again under the control before the text returns.
#include "core/ui/CTransparentStatic.h"

#include "tests/support/DispatchUntil.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/region.h>

namespace {

// A parent that paints a checker pattern and keeps what it was asked to repaint.
class PatternPanel : public wxPanel {
public:
  explicit PatternPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(240, 80))
  {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      repainted.Union(GetUpdateRegion());
      PaintPattern(dc, GetClientSize());
    });
  }
  static void PaintPattern(wxDC& dc, const wxSize& size)
  {
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int y = 0; y < size.y; y += 4)
      for (int x = 0; x < size.x; x += 4) {
        dc.SetBrush(((x + y) / 4) % 2 == 0 ? *wxBLACK_BRUSH : wxBrush(wxColour(255, 255, 0)));
        dc.DrawRectangle(x, y, 4, 4);
      }
  }

  wxRegion repainted;
};

TEST(TransparentStaticTest, AShorterTextLeavesNoTraceOfTheLongerOldText)
{
  std::string error;
  ASSERT_TRUE(EnsureWxRuntime(&error)) << error;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "transparent", wxDefaultPosition, wxSize(300, 160));
  auto* parent = new PatternPanel(frame);
  auto* label = new CTransparentStatic;
  ASSERT_TRUE(label->Create(parent, wxID_ANY, "A much longer old text", wxPoint(8, 20), wxSize(220, 24)));
  label->SetForegroundColour(wxColour(255, 0, 0));
  frame->Show();
  DispatchUntil([&] { return !parent->repainted.IsEmpty(); }, std::chrono::seconds(2));

  parent->repainted.Clear();
  label->SetLabel("Hi");
  EXPECT_EQ(label->GetLabel(), "Hi");
  EXPECT_EQ(parent->repainted.Contains(label->GetRect()), wxInRegion)
      << "the parent repainted the whole area under the control before the text returned";

  // The screen as the parent's picture then the control's text make it: red only within the new text.
  wxBitmap bitmap(label->GetSize());
  wxMemoryDC dc(bitmap);
  PatternPanel::PaintPattern(dc, label->GetSize());
  label->Render(dc);
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  wxClientDC measure(label);
  measure.SetFont(label->GetFont());
  const int newWidth = measure.GetTextExtent("Hi").x;
  int redBeyond = 0;
  int redWithin = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      const bool red = image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 80;
      (x > newWidth + 1 ? redBeyond : redWithin) += red;
    }
  EXPECT_GT(redWithin, 0) << "the new text shows";
  EXPECT_EQ(redBeyond, 0) << "nothing of the old text";
  // The pattern stays under and beside the text: the static paints no background.
  // Column 214 lies in the 54th cell of the first row, a yellow one.
  EXPECT_EQ(wxColour(image.GetRed(214, 1), image.GetGreen(214, 1), image.GetBlue(214, 1)).GetAsString(),
            wxColour(255, 255, 0).GetAsString());
  frame->Destroy();
  DispatchPendingEvents();
}

}  // namespace
