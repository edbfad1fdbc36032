#include "streets/layer/kStripePainter.h"

#include "core/commands/DrawingCommands.h"
#include "core/language/LoadResString.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes-symbols/lines/kLnWrap.h"

#include <array>
#include <string_view>

namespace {
constexpr UINT kPainterHint = 5090;

// The painter's tools: command, pattern kind.
struct PainterTool {
  UINT command;
  std::int16_t kind;
};
constexpr std::array<PainterTool, 9> kPainterTools{{
    {Commands::kStripeDotted, 6},       // "Dotted": CIRCLE
    {Commands::kStripeDashSolid, 4},    // "Dash and Solid": DASHSOLID
    {Commands::kStripeDoubleDash, 8},   // DOUBLEDASH
    {Commands::kStripeDouble, 3},       // "Double": DOUBLESOLID
    {Commands::kStripeHidden, 0},       // "Hidden": INVISIBLE
    {Commands::kStripeEraser, 0},       // "Stripe Eraser": INVISIBLE
    {Commands::kStripeDash, 2},         // "Dash": DASH
    {Commands::kStripeSingleSolid, 1},  // "Single Solid": SINGLESOLID
    {Commands::kStripeSolidDash, 5},    // "Dash and Solid": SOLIDDASH
}};

// The painter's kinds: name and the number of the resource cursor "PTRN" + name.
struct PainterKind {
  std::int16_t kind;
  std::string_view name;
  int cursor;
};
constexpr std::array<PainterKind, 8> kPainterKinds{{
    {0, "INVISIBLE", 4480},
    {1, "SINGLESOLID", 4481},
    {2, "DASH", 4482},
    {3, "DOUBLESOLID", 4483},
    {4, "DASHSOLID", 4484},
    {5, "SOLIDDASH", 4485},
    {6, "CIRCLE", 4486},
    {8, "DOUBLEDASH", 4487},
}};
// Any other kind paints with the single solid tool's look.
constexpr std::size_t kSingleSolidEntry = 1;

const PainterKind& EntryOf(std::int16_t kind)
{
  for (const PainterKind& entry : kPainterKinds)
    if (entry.kind == kind)
      return entry;
  return kPainterKinds[kSingleSolidEntry];
}
}  // namespace

kStripePainter::~kStripePainter() = default;

bool kStripePainter::Qry_ToolKind(UINT command, std::int16_t& kind)
{
  for (const PainterTool& tool : kPainterTools)
    if (tool.command == command) {
      kind = tool.kind;
      return true;
    }
  return false;
}

std::string kStripePainter::Qry_KindName(std::int16_t kind)
{
  return std::string(EntryOf(kind).name);
}

int kStripePainter::Qry_CursorOf(std::int16_t kind)
{
  return EntryOf(kind).cursor;
}

void kStripePainter::Exec_DropFeedback()
{
  m_highlightBar.reset();
  m_preview.reset();
  m_path.clear();
}

void kStripePainter::Activate(std::int16_t kind)
{
  m_kind = kind;
  m_state = State::kOn;
  Exec_DropFeedback();
}

void kStripePainter::Deactivate()
{
  m_state = State::kOff;
  m_which = kMainStripe;
  Exec_DropFeedback();
}

int kStripePainter::Qry_Cursor() const
{
  const int cursor = Qry_CursorOf(m_kind);
  return CHandlePoint::CursorLoads(cursor) ? cursor : 0;
}

std::string kStripePainter::Qry_HintText() const
{
  return LoadResString(kPainterHint);
}
