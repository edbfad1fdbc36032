// The measuring tape's data: construction with its defaults, copying, the archive record, the
// print flag keyword, and the geometry operations after which the cached label area is stale.
#include "shapes-symbols/lines/kLnTp.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>

IMPLEMENT_SERIAL(kLnTp, kLnWrap, SerialSchemaOf("kLnTp"))

namespace {
constexpr UINT kTapePrintStatusTitle = 5530;
constexpr int kTapeFontHeightPts = 7;

// The tape's unit as the scale numbers it: the metre with the metric setting, else the foot.
std::int32_t TapeUnitFromSetting()
{
  return GetUnitTypeSetting() == 1 ? kDgmScale::kMetre : kDgmScale::kFoot;
}

BYTE TapeFontHeightFromSettings()
{
  return static_cast<BYTE>(std::clamp(IniReadInt("MeasuringTape", "FontHeightPts", kTapeFontHeightPts), 0, 0xFF));
}
}  // namespace

kLnTp::kLnTp()
{
  InitTape();
}

kLnTp::kLnTp(const SPoint& start, const SPoint& end, bool curved, const SPoint& centre)
    : kLnWrap(start, end, curved, centre)
{
  InitTape();
  InitColour();
}

kLnTp::kLnTp(const outlineFigure& figure) : kLnWrap(figure)
{
  InitTape();
  InitColour();
}

kLnTp::kLnTp(const kLnWrap& line) : kLnWrap(line)
{
  InitTape();
  InitColour();
}

kLnTp::kLnTp(const kLnTp& other)
    : kLnWrap(other),
      m_fontHeightPts(other.m_fontHeightPts),
      m_unitKind(TapeUnitFromSetting()),
      m_labelBounds(other.m_labelBounds)
{}

kLnTp::~kLnTp() = default;

void kLnTp::InitTape()
{
  SetFlag(1, ShapeFlag::kSuppressPrint, true);
  m_unitKind = TapeUnitFromSetting();
  m_fontHeightPts = TapeFontHeightFromSettings();
  m_labelBounds = SRect();
}

void kLnTp::InitColour()
{
  const bool white = IniReadInt("Visual", "SymbolFillWhite", 0) == 1;
  Qry_Style().SetLineColor(white ? kWhite : kYellow, 0);
}

bool kLnTp::Qry_Printed() const
{
  return Qry_Flag(1, ShapeFlag::kSuppressPrint) == 0;
}

void kLnTp::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  kLnWrap::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<std::int16_t>(m_unitKind) << m_fontHeightPts;
    return;
  }
  // The stored unit is read and replaced: the tape follows the current setting.
  std::int16_t storedUnit = 0;
  ar >> storedUnit;
  m_unitKind = TapeUnitFromSetting();
  if (schema < 3) {
    BYTE printed = 0;
    ar >> printed;
    SetFlag(1, ShapeFlag::kSuppressPrint, printed == 0);
  }
  if (schema < 2)
    m_fontHeightPts = TapeFontHeightFromSettings();
  else
    ar >> m_fontHeightPts;
  m_labelBounds = SRect();
}

std::unique_ptr<kShape> kLnTp::Clone() const
{
  return std::make_unique<kLnTp>(*this);
}

void kLnTp::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = AsciiUpper(event.Qry_Attrib());
  if (keyword == "SETDIMENSION") {
    kLnWrap::Ntfy_event(event, machine);
    return;
  }
  if (keyword != "PRINTFLAG") {
    // The line's own keywords (text, arrows, width) do not apply to a tape.
    Exec_AttribEvent(event, machine);
    return;
  }
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  if (!snapshot)
    return;
  // The check box's state: checked (1) means printed.
  const bool checked = (event.integer1 & 0xFF) != 0;
  SetFlag(1, ShapeFlag::kSuppressPrint, !checked);
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", kTapePrintStatusTitle);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

void kLnTp::Exec_Recalc()
{
  kLnWrap::Exec_Recalc();
  m_labelBounds = SRect();
}

bool kLnTp::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  // The line's end of drag ends in Exec_Recalc, which forgets the label area.
  return kLnWrap::Exec_EndDrag(event, machine);
}

void kLnTp::Exec_Scale(double factor)
{
  kLnWrap::Exec_Scale(factor);
  m_labelBounds = SRect();
  m_unitKind = TapeUnitFromSetting();
}

void kLnTp::Exec_Offset(const SPoint& delta)
{
  kLnWrap::Exec_Offset(delta);
  m_labelBounds = SRect();
}

void kLnTp::Exec_ResetHandles()
{
  Qry_Style().Exec_DropHandleCache();
  m_labelBounds = SRect();
}

UINT kLnTp::Qry_HintText(std::string& text) const
{
  text = LoadResString(kHint);
  return kHint;
}

void kLnTp::Draw(SDC& dc)
{
  if (!dc.Qry_EditorFlag() && !Qry_Printed())
    return;
  m_labelBounds = DrawTape(dc, true);
}

SRect kLnTp::Qry_DeviceBounds(SDC& dc) const
{
  return Qry_InvalidBounds(dc, 1);
}

SRect kLnTp::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (flag == 0 && !m_labelBounds.IsNull())
    return m_labelBounds;
  // The layout sets the style's pen width to the label height, which the tape's bounds use.
  return const_cast<kLnTp*>(this)->DrawTape(dc, false);
}
