// The text box: its look, fixed answers, archive form, the click that makes a page-sized box, the
// text entry that decides whether it is added, and the fitting of the box to its text.
#include "shapes/kinds/kCfTxt.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/commands/DrawingCommands.h"
#include "core/language/LoadResString.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_SERIAL(kCfTxt, kCfWrap, SerialSchemaOf("kCfTxt"))

namespace {
constexpr UINT kBoxPropertiesTitle = 5817;
constexpr UINT kBoxTextPage = 1022;
constexpr UINT kBoxLinePage = 1021;
constexpr UINT kBoxInteriorPage = 1020;
constexpr UINT kBoxAddTitle = 5559;
constexpr UINT kBoxEditTextTitle = 7114;
// Mid grey, set only while the text is being typed.
constexpr COLORREF kBoxTypingOutline = 0x808080;
constexpr COLORREF kBoxNoOutline = 0xFFFFFFFF;
// A drag shorter than this many device pixels both ways is a click.
constexpr std::int64_t kBoxClickPixels = 10;
// A box of a click is 3/2 x 1/2 of a page inch.
constexpr int kBoxClickWidthHalves = 3;

// One page inch in the scale's page units.
double BoxInchInPageUnits(const kDgmScale& scale)
{
  constexpr double kCentimetresAnInch = 2.54;
  constexpr double kScreenPixelsAnInch = 96.0;
  switch (scale.Qry_PageUnit()) {
  case kDgmScale::kPageCentimetre:
    return kCentimetresAnInch;
  case kDgmScale::kPagePixel:
    return kScreenPixelsAnInch;
  default:
    return 1.0;
  }
}

// An empty string counts as blank too, because all_of holds for no characters.
bool IsBlankBoxText(const std::string& text)
{
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}
}  // namespace

kCfTxt::kCfTxt()
{
  Exec_ClearLook();
}

kCfTxt::kCfTxt(const SPoint& centre, std::int32_t width, std::int32_t height) : kCfWrap(centre, width, height)
{
  Exec_ClearLook();
}

kCfTxt::kCfTxt(const cfRect& rect) : kCfWrap(rect)
{
  Exec_ClearLook();
}

kCfTxt::kCfTxt(const SRect& rect) : kCfWrap(rect)
{
  Exec_ClearLook();
}

// The look is cleared before the text is added, so the text component joins a style that already
// has its final fill and outline. The turn comes last because it needs the centre of the finished
// rectangle.
kCfTxt::kCfTxt(const ksText& text, const SRect& rect, double angle) : kCfWrap(rect)
{
  Exec_ClearLook();
  Qry_Style().Exec_AddText(text);
  if (angle != 0.0)
    Exec_RotateAround(angle, Qry_Center());
}

kCfTxt::kCfTxt(const kCfTxt& other) : kCfWrap(other), m_autoSize(other.m_autoSize) {}

kCfTxt::~kCfTxt() = default;

void kCfTxt::Exec_ClearLook()
{
  Qry_Style().ClearFill()->SetLineColor(kBoxNoOutline, 0);
}

void kCfTxt::Serialize(CArchive& ar)
{
  // This byte belongs to the text box part alone; kCfWrap::Serialize reads and writes a schema
  // byte of its own. The auto size stands between the two, so the order here is the file layout
  // and must be the same for storing and loading.
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar << m_autoSize;
  else if (schema >= 2)
    ar >> m_autoSize;
  else
    m_autoSize = 0;
  kCfWrap::Serialize(ar);
}

std::unique_ptr<kShape> kCfTxt::Clone() const
{
  return std::make_unique<kCfTxt>(*this);
}

UINT kCfTxt::Qry_ContextMenuId() const
{
  return kMenu;
}

UINT kCfTxt::Qry_TypeNameId() const
{
  return kTypeName;
}

UINT kCfTxt::Qry_HintText(std::string& text) const
{
  text = LoadResString(kHint);
  return kHint;
}

int kCfTxt::Qry_MoveCursor() const
{
  return kMoveCursor;
}

bool kCfTxt::Qry_CanArrange() const
{
  return true;
}

bool kCfTxt::Qry_RotateEnabled() const
{
  return true;
}

// Measures the text with the shape's style set on the context, replaces the figure by a rectangle
// of the measured size about the old centre, then moves it so that the aligned edge stays where it
// was.
void kCfTxt::Exec_FitToText(SDC& dc, const ksText& text)
{
  const std::string& string = text.Qry_String();
  m_lastText = string;
  kDCStateGuard guard(dc, Qry_Style());
  // The lines of a box twice as wide as the whole text, as high as it needs.
  const SIZE extent = dc.Qry_TextExtent(string);
  std::vector<std::string> lines;
  // Doubling the single-line extent keeps the box from forcing a wrap, and the doubling runs in 64
  // bits so that a very long text saturates instead of overflowing. The top lies above the bottom,
  // as in world units with y upwards.
  const SRect wide(0, 0x3FFFFFFF, SaturateCoordinate(2 * std::int64_t{extent.cx}), 0);
  const SIZE total = dc.Exec_WrapText(string, lines, wide, text.Qry_BreakMode());
  std::int64_t w = total.cx;
  std::int64_t h = total.cy;
  if (text.Qry_Margin() > 0) {
    // The inset of a positive margin on both sides, and one unit more, in heights of "A".
    const std::int64_t a = dc.Qry_TextExtent("A").cy;
    w += 2 * (20 * a / 100) + 2;
    h += 2 * (10 * a / 100) + 2;
  }
  // The bounds are taken before the figure is replaced, because the alignment below needs the old
  // edges. The rotation must be carried over as well, or an auto-sized box would lose its turn at
  // the next paint.
  const SRect old = Qry_Bounds();
  const auto* rect = dynamic_cast<const cfRect*>(Qry_Figure());
  const double rotation = rect != nullptr ? rect->Qry_Rotation() : 0.0;
  Exec_AdoptFigure(std::make_unique<cfRect>(old.Qry_Center(), SaturateCoordinate(w), SaturateCoordinate(h), rotation));
  // Only alignments 0 and 2 move the box. Any other value keeps the old centre, about which the
  // new rectangle was already built; the vertical switch works the same way.
  switch (dc.Qry_HorzAlign()) {
  case 0:
    Exec_AlignLeft(old.left);
    break;
  case 2:
    Exec_AlignRight(old.right);
    break;
  default:
    break;
  }
  switch (dc.Qry_VertAlign()) {
  case 0:
    Exec_AlignTop(old.top);
    break;
  case 2:
    Exec_AlignBottom(old.bottom);
    break;
  default:
    break;
  }
  guard.Restore();
}

// Fitting has to come before the base paint, which draws the figure that is current at that
// moment. The fit changes the shape during painting and adds no command, so code that calls Draw
// must expect the bounds to change.
void kCfTxt::Draw(SDC& dc)
{
  if (const ksText* text = Qry_Style().Qry_Text(); m_autoSize != 0 && text != nullptr && !text->Qry_String().empty())
    Exec_FitToText(dc, *text);
  kCfWrap::Draw(dc);
}

void kCfTxt::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  // The right-button release ends here even without a context, so the base class's menu for closed
  // figures is not reached.
  if (event.kind == event_mouse::kRightUp) {
    if (event.context != nullptr)
      event.context->SetContextMenu(static_cast<int>(kMenu), event.point);
    return;
  }
  kCfWrap::Ntfy_event(event, machine);
}

void kCfTxt::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (event.command != Commands::kProperties) {
    kCfWrap::Ntfy_event(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kBoxPropertiesTitle);
  request.pages = {kBoxTextPage, kBoxLinePage, kBoxInteriorPage};
  machine.Exec_AddCmd(std::move(request));
}

// The base step runs first and its answer is returned on every path. The code after it only swaps
// the figure, and only when creation has ended with kTrackDone, so a cancelled or unfinished drag
// keeps what the base left.
bool kCfTxt::Exec_CreateStep(event_mouse& event, ICmdMachine& machine)
{
  const bool ended = kCfWrap::Exec_CreateStep(event, machine);
  if (!ended || Qry_CreateResult() != kFigure::kTrackDone)
    return ended;
  const SDC* dc = Qry_EventDC(event.context);
  if (dc == nullptr)
    return ended;
  const RECT device = dc->WorldToDevice(Qry_Bounds());
  // Both sizes in 64 bits and without sign; the device y axis may run either way.
  const std::int64_t width = std::llabs(std::int64_t{device.right} - device.left);
  const std::int64_t height = std::llabs(std::int64_t{device.bottom} - device.top);
  // One side of 10 pixels or more is enough to make it a drag: 12 by 3 keeps the drawn rectangle,
  // while 6 by 4 is replaced by the fixed-size box.
  if (width >= kBoxClickPixels || height >= kBoxClickPixels)
    return ended;
  const kDgmScale& scale = dc->Qry_Scale();
  const std::int32_t inch = scale.PageToLogical(BoxInchInPageUnits(scale));
  // With an inch of 1000 logical units this gives 3 * 1000 / 2 = 1500 by 500. Multiplying before
  // dividing keeps the half inch.
  Exec_AdoptFigure(std::make_unique<cfRect>(event.point, kBoxClickWidthHalves * inch / 2, inch / 2, 0.0));
  return ended;
}

// Runs a trial add so that the text can be edited in place, undoes that add, and then queues the
// lasting add if something was typed. False means that no lasting add was queued. Each PushId has
// its PopId before the function can return, which keeps the machine's path balanced.
bool kCfTxt::Exec_FinishCreate(event_mouse& event, ICmdMachine& machine, int flag)
{
  if (event.context == nullptr)
    return false;
  kDrawWndContext& context = *event.context;
  // The box has no identifier until its layer gives it one.
  machine.PushId(0);
  CmdRequest add = machine.MakeRequest("kCmdAddShape", kBoxAddTitle);
  add.shape = this;
  std::unique_ptr<IRunningCmd> shown = machine.Exec_RunNow(std::move(add), context);
  machine.PopId();

  bool typed = false;
  // When the trial add gives no running command there is nothing to edit or undo, and the box is
  // dropped as if nothing had been typed.
  if (shown) {
    Qry_Style().SetLineColor(kBoxTypingOutline, 0);
    // The identifier is read again here because the trial add has just given the box one; the edit
    // command must find it on the path.
    machine.PushId(Qry_Id());
    CmdRequest edit = machine.MakeRequest("kCmdEditText", kBoxEditTextTitle);
    edit.shape = this;
    std::unique_ptr<IRunningCmd> editing = machine.Exec_RunNow(std::move(edit), context);
    // The edit is not undone, so the typed text stays in the style and goes along with the lasting
    // add. A refused edit leaves typed false, even for a box that already held text.
    if (editing) {
      const ksText* text = Qry_Style().Qry_Text();
      typed = text != nullptr && !IsBlankBoxText(text->Qry_String());
    }
    machine.PopId();
    // The outline goes back before the undo and before the lasting add, so the grey typing frame
    // never becomes part of the added box.
    Qry_Style().SetLineColor(kBoxNoOutline, 0);
    shown->Exec_Undo();
  }
  if (!typed)
    return false;
  machine.PushId(Qry_Id());
  CmdRequest request = machine.MakeRequest("kCmdAddShape", kBoxAddTitle);
  request.shape = this;
  request.inserted = 1;
  request.select = flag;
  machine.Exec_AddCmd(std::move(request));
  machine.PopId();
  return true;
}
