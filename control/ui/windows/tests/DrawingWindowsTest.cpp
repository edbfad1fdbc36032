/*
 * Runs the drawing edit window inside a real, shown frame and checks what comes out on either side
 * of it. A test binds a WindowDrawingFake, sends an event directly or through the event loop, and
 * then reads what the fake recorded, the codes the grid fake collected, or pixels of the window's
 * own picture. The fixture builds frame, grid, neighbour and edit window anew for each test and
 * owns the document they work on. Posted events arrive only while events are dispatched, so tests
 * that depend on them wait with DispatchUntil. The cursor test at the end needs no window.
 */
#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "control/tests/SymbolBlock.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/ui/transfer/WxDragAndDrop.h"
#include "control/ui/transfer/WxEditDropTarget.h"
#include "control/ui/windows/IGridWindow.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/display/ClipboardFormats.h"
#include "core/display/DragRecord.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/raster/PixelAccess.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_cmdBtn.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/kShape.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FmMarkerProbe.h"
#include "tests/support/ImageEffectsReader.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

namespace drawing_windows_test {

using control_test::SymbolBlock;
using control_test::WindowDrawingFake;

constexpr COLORREF kWhite = 0xFFFFFF;
// Differs from white, so a single pixel tells which background was painted.
constexpr COLORREF kGridColour = 0xE0F0D0;
const kDgmScale kScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

// Registered while statics are initialised, before any test runs; googletest takes ownership of
// the environment and deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// The grid window: it records the codes of message 1725 and may hold a background bitmap.
class GridFake : public wxWindow, public IGridWindow {
public:
  // The fixture never hands this window to the edit window: the grid's control id under the same
  // parent is what lets it be found.
  explicit GridFake(wxWindow* parent) : wxWindow(parent, kControlId, wxPoint(0, 0), wxSize(1, 1))
  {
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      if (event.Message() == Messages::kIdleUpdate)
        codes.push_back(static_cast<int>(event.WParam()));
    });
  }
  // Null until a test sets a bitmap, which is the case of a grid window without a background.
  const CBitmap* Qry_BackgroundBitmap() const override { return bitmap.get(); }
  bool IsGridShown() const override { return true; }

  std::vector<int> codes;
  std::unique_ptr<CBitmap> bitmap;
};

// A shape that draws a horizontal line through the world origin.
class LineShape : public kShape {
public:
  // Being flat, the line changes the pixel at the origin but leaves one 20 pixels above it alone,
  // which the hover test relies on.
  void Draw(SDC& dc) override
  {
    dc.MoveTo(SPoint(-100, 0));
    dc.LineTo(SPoint(100, 0));
  }
};

// A shape of known bounds that counts the clicks on its command buttons.
class ButtonedShape : public kShape {
public:
  // Left 20, top 80, right 60, bottom 40: world y grows upwards, so the top is the larger value.
  SRect Qry_Bounds() const override { return SRect(20, 80, 60, 40); }
  void Ntfy_event(event_cmdBtn&) override { ++clicks; }

  int clicks = 0;
};

// The frame owns the windows as their parent, so the raw pointers below are never deleted here.
// The document and the drag formats are members and are ready before the constructor's body hands
// them to the edit window.
class DrawingWindows : public ::testing::Test {
protected:
  DrawingWindows()
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "Drawing", wxPoint(20, 20), wxSize(420, 340));
    m_grid = new GridFake(m_frame);
    // Starts 5 pixels below the edit window, which ends at y = 300. A point at y = 315 in the edit
    // window's coordinates is therefore over this one, at its own y = 10.
    m_neighbour = new wxWindow(m_frame, wxID_ANY, wxPoint(0, 305), wxSize(400, 30));
    m_neighbour->Bind(wxEVT_MOUSEWHEEL,
                      [this](wxMouseEvent& event) { m_neighbourWheels.push_back(event.GetPosition()); });
    m_window = new kDrawingEditWnd;
    m_window->Create(m_frame, kDrawingEditWnd::kControlId, wxPoint(0, 0), wxSize(400, 300));
    m_window->SetDragFormats(m_formats);
    m_frame->Show();
    // Simulated mouse input reaches only a window that is really on the screen.
    DispatchUntil([this] { return m_window->IsShownOnScreen(); });
  }
  ~DrawingWindows() override
  {
    // Destroy only schedules the end of a top-level window. Dispatching the pending events lets
    // the frame go while the document its windows use still exists.
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  // The window takes ownership of the fake. The returned reference is good for as long as the
  // window keeps that drawing, so a test that binds again must use the new one.
  WindowDrawingFake& Bind(const SRect& bounds)
  {
    auto drawing = std::make_unique<WindowDrawingFake>();
    drawing->bounds = bounds;
    drawing->scale = kScale;
    WindowDrawingFake& kept = *drawing;
    m_window->SetDrawing(&m_document, nullptr, std::move(drawing), 1, 0);
    return kept;
  }
  // The edit window's toolkit button of that caption, or null.
  wxButton* ButtonLabelled(const wxString& label) const
  {
    for (wxWindow* child : m_window->GetChildren())
      if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->GetLabel() == label)
        return button;
    return nullptr;
  }
  // Reads the off-screen picture, not the screen. It shows a changed drawing only after
  // RenderScene, and what was drawn onto the picture since.
  COLORREF Pixel(int x, int y) const { return PixelAccess(m_window->Qry_Picture().Surface()).Get(x, y); }

  // The number of pixels where the window's picture differs from the other.
  int Differences(const CBitmap& other) const
  {
    int count = 0;
    for (int y = 0; y < other.Height(); ++y)
      for (int x = 0; x < other.Width(); ++x)
        if (Pixel(x, y) != PixelAccess(other.Surface()).Get(x, y))
          ++count;
    return count;
  }

  // Symbol casebooks with the drawing model's workbook.
  CasebookTestParts m_parts{false};
  // The shape's format comes first, the record's second; the drag tests pick them as
  // m_formats.shape and m_formats.record.
  DragFormats m_formats{RegisterClipboardFormat("ZQT156_Shape"), RegisterClipboardFormat("Rich Text Format")};
  wxFrame* m_frame;
  GridFake* m_grid;
  wxWindow* m_neighbour;
  std::vector<wxPoint> m_neighbourWheels;
  kDrawingEditWnd* m_window;
  CCasebookDoc m_document;
};

// A picture shape with its brightness, contrast and midtones, as the image services read them.
class PictureShape : public kShape {
public:
  explicit PictureShape(ImageEffectValues values) : values(values) {}
  ImageEffectValues values;
};

TEST_F(DrawingWindows, AToolkitSliderShowsTheImagesValueAndMovesItInStepsOfFive)
{
  const ImageEffectsReader<PictureShape> effects;
  // The fields are unsigned 16-bit words: -150 is stored as 65386 and has to be read back as a
  // signed number. It lies below the slider's minimum of -100, so the contrast slider must stop
  // there.
  PictureShape picture({30, static_cast<WORD>(-150), 0, 0});
  WindowDrawingFake& drawing = Bind(SRect(0, 100, 100, 0));
  drawing.activeImages = {&picture};
  drawing.firstShapePath = {4, 17};
  auto* brightness = new wxSlider(m_frame, Commands::kBrightness, 0, -100, 100);
  auto* contrast = new wxSlider(m_frame, Commands::kContrast, 0, -100, 100);
  // Starts at 7 and carries the id of a command that adjusts no image value, so an update that
  // wrote to just any slider would show.
  auto* other = new wxSlider(m_frame, Commands::kRotate180, 7, -100, 100);
  // Sends the update event by hand, as the toolkit would when idle, so the test need not wait for
  // it.
  const auto update = [this](wxSlider& slider) {
    wxUpdateUIEvent event(slider.GetId());
    event.SetEventObject(&slider);
    m_window->ProcessWindowEvent(event);
  };
  update(*brightness);
  update(*contrast);
  update(*other);
  EXPECT_EQ(brightness->GetValue(), 30);
  EXPECT_EQ(contrast->GetValue(), -100) << "shown within the slider's range";
  EXPECT_EQ(other->GetValue(), 7) << "not an image adjustment";

  // The user drags the brightness slider to 37: the image gets 35 and so does the slider.
  brightness->SetValue(37);
  // The event carries its own value, apart from the slider's. Both are 37 here, so the 35 read
  // from the slider afterwards must have been written back by the window.
  wxCommandEvent moved(wxEVT_SLIDER, brightness->GetId());
  moved.SetEventObject(brightness);
  moved.SetInt(37);
  EXPECT_TRUE(m_window->ProcessWindowEvent(moved));
  ASSERT_EQ(drawing.attribs.size(), 1u);
  EXPECT_EQ(drawing.attribs[0].keyword, "IE_BR");
  EXPECT_EQ(drawing.attribs[0].value, 35);
  EXPECT_EQ(brightness->GetValue(), 35);
}

TEST_F(DrawingWindows, AClickReachesTheDrawingAsPressAndRelease)
{
  WindowDrawingFake& drawing = Bind(SRect(0, 100, 100, 0));
  wxUIActionSimulator simulator;
  // The simulator moves the real pointer and a click goes to whatever lies under it, so the move
  // has to arrive before the button is pressed.
  simulator.MouseMove(m_window->ClientToScreen(wxPoint(200, 150)));
  DispatchUntil([&] { return !drawing.mouse.empty(); });
  simulator.MouseClick();
  const auto pressed = [&](int kind) {
    for (const auto& event : drawing.mouse)
      if (event.kind == kind)
        return true;
    return false;
  };
  // The release is the last event of the click; once it is there, the press must be there as well.
  ASSERT_TRUE(DispatchUntil([&] { return pressed(event_mouse::kLeftUp); }));
  EXPECT_TRUE(pressed(event_mouse::kLeftDown));
  // Moves may come in between and are left out. What remains must be one press followed by one
  // release, with no repeats.
  std::vector<int> clicks;
  for (const auto& event : drawing.mouse)
    if (event.kind == event_mouse::kLeftDown || event.kind == event_mouse::kLeftUp)
      clicks.push_back(event.kind);
  EXPECT_EQ(clicks, (std::vector<int>{event_mouse::kLeftDown, event_mouse::kLeftUp}));
}

TEST_F(DrawingWindows, APaintShowsTheDrawingWhereTheWindowsMappingPutsIt)
{
  constexpr COLORREF kRed = 0x0000FF;
  WindowDrawingFake& drawing = Bind(SRect(0, 100, 100, 0));
  // The drawing fills its bounds in device pixels of the context it is painted on.
  drawing.paint = [&](SDC& sdc, const SRect&) {
    // The const argument picks the overload that returns the converted rectangle; the other one
    // converts its argument in place. World y grows upwards and device y downwards, so top and
    // bottom may come out swapped.
    RECT r = sdc.WorldToDevice(std::as_const(drawing.bounds));
    if (r.top > r.bottom)
      std::swap(r.top, r.bottom);
    CDC& out = *sdc.Qry_OutputDC();
    // The rectangle is in device pixels already. With the painter's mapping still set it would be
    // mapped a second time, so the mapping is reset for the fill and restored for the code that
    // paints next.
    const int saved = out.SaveDC();
    out.SetMapMode(MM_TEXT);
    out.SetWindowOrg(0, 0);
    out.SetViewportOrg(0, 0);
    out.FillSolidRect(r, kRed);
    out.RestoreDC(saved);
  };
  m_window->RenderScene();
  // The window's own mapping says where the bounds lie on the screen.
  RECT fitted = m_window->Qry_DC().WorldToDevice(std::as_const(drawing.bounds));
  if (fitted.top > fitted.bottom)
    std::swap(fitted.top, fitted.bottom);
  // Guards the probes below: the drawing must be wide enough for its centre to lie clearly inside.
  ASSERT_LT(fitted.left + 4, fitted.right);
  EXPECT_EQ(Pixel((fitted.left + fitted.right) / 2, (fitted.top + fitted.bottom) / 2), kRed);
  // Two pixels outside the edge rather than one leaves room for rounding in the mapping.
  EXPECT_EQ(Pixel(fitted.left - 2, (fitted.top + fitted.bottom) / 2), kWhite);
  EXPECT_EQ(Pixel(fitted.right + 2, (fitted.top + fitted.bottom) / 2), kWhite);
  ASSERT_FALSE(drawing.paintedClips.empty());
  EXPECT_TRUE(drawing.paintedClips.back().Contains(drawing.bounds)) << "the paint rectangle holds the view";
}

TEST_F(DrawingWindows, MarkersKeepTheirScreenSizeWhateverTheZoom)
{
  constexpr COLORREF kRed = 0x0000FF;
  WindowDrawingFake& drawing = Bind(SRect(-1000, 1000, 1000, -1000));
  drawing.paint = [](SDC& sdc, const SRect&) { PaintFmMarkerProbe(sdc, SPoint(0, 0), kRed); };
  // Worked out from the pixels per inch and not from the zoom, so the same number holds for both
  // rounds of the loop.
  const double expected = FourPointMarkerRows(m_window->Qry_DC().Qry_PixelsPerInchY());
  const double fitted = m_window->Qry_DC().Qry_Zoom();
  // A marker that grew with the drawing would span about four times as many rows in the second
  // round, far beyond the tolerance of 2.
  for (const double zoom : {fitted, fitted * 4.0}) {
    SCOPED_TRACE(zoom);
    m_window->ZoomTo(zoom);
    m_window->RenderScene();
    EXPECT_NEAR(RowsSpannedBy(kRed, 400, 300, [this](int x, int y) { return Pixel(x, y); }), expected, 2.0);
  }
}

TEST_F(DrawingWindows, TheBackgroundIsTheGridBitmapOrWhite)
{
  // Empty bounds and no paint function leave nothing but the background in the picture.
  Bind(SRect());
  m_window->RenderScene();
  EXPECT_EQ(Pixel(5, 5), kWhite);
  m_grid->bitmap = std::make_unique<CBitmap>(400, 300, 32);
  CDC gridDc = CDC::ForBitmap(*m_grid->bitmap);
  gridDc.FillSolidRect(RECT{0, 0, 400, 300}, kGridColour);
  m_window->RenderScene();
  EXPECT_EQ(Pixel(5, 5), kGridColour);
  // Near the far corner of the 400 by 300 client area, so the bitmap must cover all of it and not
  // just its start.
  EXPECT_EQ(Pixel(390, 290), kGridColour);
}

TEST_F(DrawingWindows, TheHoverHighlightLeavesTheDrawingsPixelsAsTheyWere)
{
  WindowDrawingFake& drawing = Bind(SRect());
  m_window->RenderScene();
  // The world origin is the client centre of an empty drawing.
  const POINT origin = m_window->Qry_DC().WorldToDevice(SPoint(0, 0));
  const COLORREF before = Pixel(origin.x, origin.y);
  drawing.highlight = [] { return std::make_unique<LineShape>(); };
  // Goes straight to the input side in world units, so neither the pointer nor the window's
  // mapping plays a part.
  m_window->Core().Input().Move(SPoint(0, 0), 0);
  EXPECT_NE(Pixel(origin.x, origin.y), before) << "drawn on the picture";
  EXPECT_EQ(Pixel(origin.x, origin.y - 20), before);
  // No RenderScene follows, so the old pixel comes back only if the highlight is undone on the
  // picture itself.
  drawing.highlight = nullptr;
  m_window->Core().Input().Move(SPoint(5, 5), 0);
  EXPECT_EQ(Pixel(origin.x, origin.y), before) << "removed by the next mouse event";
}

TEST_F(DrawingWindows, ScrollingTellsTheGridWindow)
{
  Bind(SRect(0, 100, 100, 0));
  // Creating and binding may have sent notices of their own; from here on only those of the two
  // calls below count.
  m_grid->codes.clear();
  m_window->ScrollByPixels(0, 10);
  m_window->Core().Input().Leave();
  // In kGrid::Reason 2 is Scrolled and 5 is MouseLeft.
  EXPECT_EQ(m_grid->codes, (std::vector<int>{2, 5}));
}

TEST_F(DrawingWindows, ACommandsGridNoticeReachesTheGridWindow)
{
  Bind(SRect(0, 100, 100, 0));
  m_grid->codes.clear();
  IDrawingWindow* window = m_window->Qry_Context().Qry_Window();
  ASSERT_NE(window, nullptr);
  // 7 is none of kGrid's reasons, so the code must be passed on as it is, without being checked or
  // translated.
  window->Exec_NotifyGrid(7);
  EXPECT_EQ(m_grid->codes, (std::vector<int>{7}));
}

TEST_F(DrawingWindows, APostedKeyPressReachesTheDrawingAsAKeyDown)
{
  WindowDrawingFake& drawing = Bind(SRect(0, 100, 100, 0));
  constexpr WPARAM kDeleteKey = 46;
  // Posting returns before the key is handled, so a true result says only that the message was
  // accepted; the wait below sees it arrive.
  ASSERT_TRUE(m_window->Qry_Context().PostMessage(kDrawingEditWnd::kKeyDownMessage, kDeleteKey, 0));
  ASSERT_TRUE(DispatchUntil([&] { return !drawing.keys.empty(); }));
  EXPECT_EQ(drawing.keys[0].kind, event_keyboard::kKeyDown);
  EXPECT_EQ(drawing.keys[0].code, kDeleteKey);
}

TEST_F(DrawingWindows, AShapesCommandButtonIsAToolkitButtonWhoseClickReachesTheShape)
{
  WindowDrawingFake& drawing = Bind(SRect(0, 100, 100, 0));
  ButtonedShape shape;
  // The fake finds the shape by the two middle numbers of the button path {1, 5, 9, 0}.
  drawing.shapesByPath[{5, 9}] = &shape;
  IDrawingWindow* window = m_window->Qry_Context().Qry_Window();
  ASSERT_NE(window, nullptr);
  const IDrawingWindow::ButtonPath path{1, 5, 9, 0};
  // The first field becomes the button's label and the last its tool tip.
  window->Exec_AddButton(path, "Print|0|Print the area");
  ASSERT_TRUE(window->Qry_HasButton(path));
  auto* button = ButtonLabelled("Print");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetParent(), m_window);
  EXPECT_FALSE(button->IsShown()) << "hidden until shown";
  EXPECT_EQ(button->GetLabel(), "Print");
  EXPECT_EQ(button->GetToolTipText(), "Print the area");
  SPoint corner(20, 80);
  // Converts in place: the corner (20, 80) is the top left of the shape's bounds and becomes a
  // client point.
  m_window->Qry_DC().WorldToDevice(corner);
  // GetBottom of a wxRect is the last row inside it, hence the + 1. The button ends 6 pixels above
  // the shape and is flush with its left edge.
  EXPECT_EQ(button->GetRect().GetBottom() + 1, corner.y - 6);
  EXPECT_EQ(button->GetRect().GetLeft(), corner.x);

  window->Exec_ShowButton(path, true);
  EXPECT_TRUE(button->IsShown());
  // As the toolkit sends it: under the button window's own id.
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  // A button event is a command event and climbs from the button to its parent, which is how the
  // edit window gets to hear of it.
  button->GetEventHandler()->ProcessEvent(click);
  EXPECT_EQ(shape.clicks, 1);

  window->Exec_RemoveButton(path);
  EXPECT_FALSE(window->Qry_HasButton(path));
  EXPECT_EQ(ButtonLabelled("Print"), nullptr) << "the button's window goes with its record";
}

TEST_F(DrawingWindows, PrivateMessagesReachTheEditWindow)
{
  WindowDrawingFake& drawing = Bind(SRect(0, 100, 100, 0));
  drawing.sceneType = 3;
  const std::string path = "import:/tmp/a.png";
  // The message carries a bare pointer to the text. That works because ProcessEvent handles it
  // before returning, while path still exists.
  MessageEvent import(Messages::kImportIntoDrawing, 0, reinterpret_cast<LPARAM>(path.c_str()));
  m_window->GetEventHandler()->ProcessEvent(import);
  MessageEvent command(Messages::kCommandWithParameter, 33830, 2);
  m_window->GetEventHandler()->ProcessEvent(command);
  ASSERT_EQ(drawing.commands.size(), 2u);
  // The prefix is cut off: "import:/tmp/a.png" arrives as command 40809 with the text
  // "/tmp/a.png".
  EXPECT_EQ(drawing.commands[0].command, 40809u);
  EXPECT_EQ(drawing.commands[0].texts[0], "/tmp/a.png");
  EXPECT_EQ(drawing.commands[1].command, 33830u);
  // The message's second parameter, the number 2, arrives as the third text.
  EXPECT_EQ(drawing.commands[1].texts[2], "2");
}

TEST_F(DrawingWindows, RoutedMenuCommandsCarryTheContextPoint)
{
  WindowDrawingFake& drawing = Bind(SRect(0, 100, 100, 0));
  // The point stored when a context menu opens. The first command must carry it; the second, on
  // its way through the base window, must come with the origin instead.
  m_window->Qry_Context().SetContextMenuPoint(SPoint(12, 34));
  wxCommandEvent properties(wxEVT_MENU, 33350);
  m_window->GetEventHandler()->ProcessEvent(properties);
  wxCommandEvent other(wxEVT_MENU, 45000);
  m_window->GetEventHandler()->ProcessEvent(other);
  ASSERT_EQ(drawing.commands.size(), 2u);
  EXPECT_EQ(drawing.commands[0].command, 33350u);
  EXPECT_EQ(drawing.commands[0].point, SPoint(12, 34));
  EXPECT_EQ(drawing.commands[1].command, 45000u) << "through the base window's command";
  EXPECT_EQ(drawing.commands[1].point, SPoint(0, 0));
}

TEST_F(DrawingWindows, ASymbolDraggedOntoTheEditWindowIsPreviewedAndDropped)
{
  WindowDrawingFake& drawing = Bind(SRect(-1000, 1000, 1000, -1000));
  std::unique_ptr<kShape> placed;
  // Takes the shape out of the event only at the drop, as a drawing that accepts it would. In the
  // earlier phases the shape stays with the drag, which goes on using it.
  drawing.onDrag = [&placed](event_OLEDrag& event) {
    if (event.Qry_Phase() == event_OLEDrag::kDrop)
      placed.reset(event.TakeShape());
  };
  m_window->RenderScene();
  // The state without a preview, against which the later pictures are compared.
  const CBitmap before = m_window->Qry_Picture().Clone();

  // The source window of this process lends the block while its drag runs.
  // A crosswalk symbol (copied into its symbol as it is) with a rectangle as its drag image.
  const InProcessDragScope source(
      m_formats.shape,
      SymbolBlock(std::make_unique<kCfWrap>(std::make_unique<cfCrossWalk>(olLn(SPoint(-100, 0), SPoint(100, 0)), 60)),
                  std::make_unique<kCfWrap>(SPoint(0, 0), 200, 100)));
  WxEditDropTarget* target = m_window->Qry_DropTarget();
  ASSERT_NE(target, nullptr);
  // The source suggests a move, but the answer is a copy: the symbol stays in the palette it came
  // from.
  EXPECT_EQ(target->OnEnter(100, 100, wxDragMove), wxDragCopy);
  EXPECT_EQ(target->OnDragOver(200, 150, wxDragMove), wxDragCopy);
  EXPECT_GT(Differences(before), 0) << "the preview shows";
  // Entering and moving over the window together give the drawing one drag event, not two.
  ASSERT_EQ(drawing.drags.size(), 1u);
  EXPECT_EQ(drawing.drags[0].keyword, "ADDSHAPE");
  ASSERT_NE(drawing.drags[0].shape, nullptr);

  // GTK tells of leaving just before the drop.
  target->OnLeave();
  // The drag has to outlive the leave just told, or nothing would be left to drop.
  EXPECT_TRUE(target->OnDrop(200, 150));
  EXPECT_EQ(target->OnData(200, 150, wxDragCopy), wxDragCopy);
  ASSERT_EQ(drawing.drags.size(), 2u);
  EXPECT_EQ(drawing.drags[1].phase, event_OLEDrag::kDrop);
  // The very object that was previewed is handed over, not a copy of it.
  EXPECT_EQ(placed.get(), drawing.drags[0].shape) << "the drawing owns the dropped symbol";
  EXPECT_EQ(Differences(before), 0) << "the preview is gone";
  // The end of the drag put off by the leave falls due here. As the drop came first, it must not
  // send the drawing a third event.
  DispatchPendingEvents();
  EXPECT_EQ(drawing.drags.size(), 2u);
}

TEST_F(DrawingWindows, ALeaveWithoutADropEndsTheDrag)
{
  Bind(SRect(-1000, 1000, 1000, -1000));
  DragRecord record;
  // Written in small letters and read back in capitals below, so the target compares keywords
  // without regard to case.
  record.keyword = "addline";
  const InProcessDragScope source(m_formats.record, record.Write());
  WxEditDropTarget* target = m_window->Qry_DropTarget();
  ASSERT_EQ(target->OnEnter(10, 10, wxDragCopy), wxDragCopy);
  target->OnLeave();
  // A leave may be followed at once by a drop, so the drag is ended by a later event and not by
  // the leave itself.
  EXPECT_EQ(target->Target().Qry_Keyword(), "ADDLINE") << "until the event loop turns";
  ASSERT_TRUE(DispatchUntil([&] { return target->Target().Qry_Keyword().empty(); }));
}

TEST_F(DrawingWindows, AReadOnlyCasebookRefusesDrags)
{
  // Set before the window is bound to the document, so the window meets a read-only casebook from
  // the start.
  m_document.SetReadOnly(true);
  Bind(SRect(-1000, 1000, 1000, -1000));
  const InProcessDragScope source(m_formats.shape, GlobalBlock(std::size_t{10}));
  EXPECT_EQ(m_window->Qry_DropTarget()->OnEnter(10, 10, wxDragCopy), wxDragNone);
}

TEST_F(DrawingWindows, ADragBlockIsHeldUnderItsFormatsName)
{
  const UINT format = RegisterClipboardFormat("ZQT156_Shape");
  const std::vector<BYTE> bytes{1, 2, 3, 4, 5};
  BlockDataObject data(format, GlobalBlock(bytes.data(), bytes.size()));
  EXPECT_EQ(data.GetFormat().GetId(), "ZQT156_Shape");
  ASSERT_EQ(data.GetDataSize(), 5u);
  std::vector<BYTE> out(5);
  EXPECT_TRUE(data.GetDataHere(out.data()));
  EXPECT_EQ(out, bytes);
  const BYTE other[]{9, 8};
  // New data replaces the whole block: five bytes before, two after, with nothing kept of the old
  // ones.
  EXPECT_TRUE(data.SetData(2, other));
  EXPECT_EQ(data.Qry_Block().Size(), 2u);
  EXPECT_FALSE(StartBlockDrag(*m_window, RegisterClipboardFormat("text/plain"), data.Qry_Block(), m_formats))
      << "no drag of another format";
}

TEST_F(DrawingWindows, ADragOffersItsBlockAlsoUnderItsAliasAndARecordNeverAsRichText)
{
  const UINT record = RegisterClipboardFormat("Rich Text Format");
  const UINT alias = RegisterClipboardFormat("ZQT156_Cmd");
  const wxDataFormat recordFormat = DataFormatOf(record);
  // Other programs take these names for rich text and would accept a record as if it were a
  // document, so the record must travel under a name of its own.
  EXPECT_NE(recordFormat.GetId(), "text/rtf");
  EXPECT_NE(recordFormat.GetId(), "Rich Text Format");
  EXPECT_NE(recordFormat, wxDataFormat(wxDF_TEXT));

  DragRecord dragged;
  dragged.keyword = "ADDLINE";
  const GlobalBlock block = dragged.Write();
  const std::unique_ptr<wxDataObjectComposite> data = NewDragDataObject(record, alias, block);
  EXPECT_EQ(data->GetFormatCount(), 2u);
  EXPECT_TRUE(data->IsSupported(recordFormat));
  EXPECT_TRUE(data->IsSupported(wxDataFormat("ZQT156_Cmd")));
  EXPECT_EQ(data->GetDataSize(wxDataFormat("ZQT156_Cmd")), DragRecord::kSize);
  // An alias of 0 means none, and the block is then offered under one format.
  EXPECT_EQ(NewDragDataObject(record, 0, block)->GetFormatCount(), 1u);

  {
    const InProcessDragScope offered(record, block, alias);
    EXPECT_TRUE(InProcessDrag::Current().Has(record));
    EXPECT_TRUE(InProcessDrag::Current().Qry_Block(alias).SameBlock(block));
  }
  // The block is lent for the lifetime of the scope object; with its end both names are gone.
  EXPECT_FALSE(InProcessDrag::Current().Has(alias));
}

TEST_F(DrawingWindows, TheWheelZoomsAboutTheCursorAndGoesToTheWindowUnderIt)
{
  Bind(SRect(-1000, 1000, 1000, -1000));
  const double zoom = m_window->Qry_DC().Qry_Zoom();
  const auto wheel = [this](const wxPoint& client, int rotation) {
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetPosition(client);
    // A rotation of 120 with a delta of 120 is one notch, which zooms in by a factor of 1.25.
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
    event.SetEventObject(m_window);
    m_window->GetEventHandler()->ProcessEvent(event);
  };
  // The world point under the cursor before the zoom. It must still be there afterwards, within
  // one pixel's worth of world units plus 1 for the rounding to whole units.
  const SPoint anchor = m_window->Qry_DC().DeviceToWorld(POINT{80, 60});
  wheel(wxPoint(80, 60), 120);
  EXPECT_NEAR(m_window->Qry_DC().Qry_Zoom(), zoom * 1.25, 0.01);
  const SPoint after = m_window->Qry_DC().DeviceToWorld(POINT{80, 60});
  EXPECT_NEAR(after.x, anchor.x, m_window->Qry_DC().Qry_WorldUnitsPerPixel() + 1);

  const double zoomed = m_window->Qry_DC().Qry_Zoom();
  // Sent to the edit window, as happens when it has the focus, but with the cursor over the
  // neighbour: the zoom stays and the neighbour gets the event in its own coordinates.
  wheel(wxPoint(50, 315), 120);
  EXPECT_DOUBLE_EQ(m_window->Qry_DC().Qry_Zoom(), zoomed);
  ASSERT_EQ(m_neighbourWheels.size(), 1u);
  EXPECT_EQ(m_neighbourWheels[0], wxPoint(50, 10));
}

TEST_F(DrawingWindows, ATwoFingerTapIsARightButtonReleaseThere)
{
  WindowDrawingFake& drawing = Bind(SRect(-1000, 1000, 1000, -1000));
  wxTwoFingerTapEvent tap(m_window->GetId());
  tap.SetPosition(wxPoint(120, 90));
  tap.SetEventObject(m_window);
  m_window->GetEventHandler()->ProcessEvent(tap);
  // Just the release, with no press before it.
  ASSERT_EQ(drawing.mouse.size(), 1u);
  EXPECT_EQ(drawing.mouse[0].kind, event_mouse::kRightUp);
  EXPECT_EQ(drawing.mouse[0].point, m_window->Qry_DC().DeviceToWorld(POINT{120, 90}));
}

// Loads the same cursor number twice, once as an image to read its hot spot, which is the top left
// pixel, and once as a ready cursor.
TEST(DrawingWindowCursors, TheShiftControlCursorComesFromTheLanguageLibrary)
{
  const wxImage image = LoadCursorImage(kDrawingEditWnd::kShiftCtrlCursor);
  ASSERT_TRUE(image.IsOk());
  EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_X), 0);
  EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_CUR_HOTSPOT_Y), 0);
  EXPECT_TRUE(CursorOfNumber(kDrawingEditWnd::kShiftCtrlCursor).IsOk());
}

}  // namespace drawing_windows_test
