// The closed-figure shape's attribute keywords and drop payloads: the dimension keywords that set a
// measure of the figure, and the property, fill-profile and fill-copy drops.
#include "afx/TextUtil.h"
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/tables/PropertyTables.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfWrap.h"
#include "geometry/figures/closed/closedFigure.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "markup/XmlCursor.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksFill.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {
constexpr UINT kSetPropertyTitle = 5539;
constexpr UINT kChangeStyleTitle = 6150;
constexpr UINT kSnapSettingTitle = 5562;
// The longest side a dimension keyword may give, in logical units.
constexpr std::int32_t kLargestDimension = 11430000;
// The shortest, whatever the scale.
constexpr std::int32_t kSmallestDimension = 4;
// The symbol development folder, where fill profiles are kept.
constexpr unsigned kSymbolDevelopmentFolder = 6;

void AddWholeObjectMorph(ICmdMachine& machine, GlobalBlock snapshot, UINT title)
{
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}

// The crosswalk the figure is or wraps; null for any other figure.
cfCrossWalk* CrosswalkOf(closedFigure* figure)
{
  while (auto* wrapper = dynamic_cast<cfWrap*>(figure))
    figure = wrapper->Qry_Inner();
  return dynamic_cast<cfCrossWalk*>(figure);
}

// The scale of the event's window; the default scale without one.
kDgmScale EventScale(const kEvent& event)
{
  const SDC* dc = Qry_EventDC(event.context);
  return dc != nullptr ? dc->Qry_Scale() : kDgmScale();
}

// The fill profile file that the drop names: a plain file name (no separator, drive or "..") with
// ".xml" appended, in the symbol development folder, which it must not leave once resolved. None
// for any other name or without the globals.
std::optional<fs::path> FillProfilePath(const std::string& name)
{
  if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos)
    return std::nullopt;
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return std::nullopt;
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(globals->GetSysFldr(kSymbolDevelopmentFolder), error);
  if (error)
    return std::nullopt;
  const fs::path file = fs::weakly_canonical(folder / (name + ".xml"), error);
  if (error || file.parent_path() != folder)
    return std::nullopt;
  return file;
}

// The whole text of the file when it holds a well-formed XML document.
std::optional<std::string> ReadXmlDocument(const fs::path& file)
{
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  XmlCursor xml;
  if (!xml.Parse(text))
    return std::nullopt;
  return text;
}
}  // namespace

void kCfWrap::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = event.Qry_Attrib();
  cfCrossWalk* crosswalk = CrosswalkOf(m_figure.get());
  if (keyword == "STYLENEXT") {
    if (crosswalk != nullptr)
      Exec_GeometricEdit(machine, event.context, kChangeStyleTitle, [crosswalk] {
        crosswalk->Exec_NextStyle(crosswalk->Qry_Style());
        return true;
      });
    return;
  }
  if (keyword == "SNAP2ST") {
    if (crosswalk == nullptr)
      return;
    // Made also when the snapshot cannot be taken.
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    SetFlag(kFlagSet, kSnapToStreetBdr, event.integer1 != 0);
    if ((m_closedFlags & kSnapToStreetBdr) != 0)
      Exec_FitToPathLayer(machine);
    else
      crosswalk->Exec_Rebuild();
    AddWholeObjectMorph(machine, std::move(snapshot), kSnapSettingTitle);
    return;
  }
  if (keyword == "SETDIMENSION")
    Exec_SetDimension(event, machine);
  else
    Exec_AttribEvent(event, machine);
}

void kCfWrap::Exec_SetDimension(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (!m_figure)
    return;
  const std::string key = event.Qry_Value2();
  const std::string description = event.Qry_Value3();
  const std::int32_t value = event.integer1;
  kDrawWndContext* context = event.context;

  if (key == "_rotation_") {
    // The remainder keeps the value's sign: -30 stays -30, 390 becomes 30.
    const double radians = (value % 360) * std::numbers::pi / 180.0;
    Exec_GeometricEdit(
        machine, context, 0,
        [&] {
          m_figure->SetRotation(radians);
          if (Qry_FigureKind() == "crwalk" && (m_closedFlags & kSnapToStreetBdr) != 0)
            Exec_FitToPathLayer(machine);
          Exec_ResetHandles();
          return true;
        },
        description);
    return;
  }

  if (key == "_rcorner_") {
    Exec_GeometricEdit(
        machine, context, 0,
        [&] {
          std::int32_t radius = value;
          if (radius > 0)
            if (const std::unique_ptr<closedFigure> rect = m_figure->ToRect()) {
              // Half the shorter side, integer halving; 0 when negative.
              const std::int32_t limit = std::max(std::min(rect->Qry_Width(), rect->Qry_Height()) / 2, 0);
              radius = std::min(radius, limit);
            }
          const auto* rect = dynamic_cast<const cfRect*>(m_figure.get());
          if (auto* rounded = dynamic_cast<cfRndRect*>(m_figure.get())) {
            if (radius != 0)
              rounded->SetCornerRadius(radius);
            else
              m_figure = std::make_unique<cfRect>(rounded->Qry_FigureCenter(), rounded->Qry_Width(),
                                                  rounded->Qry_Height(), rounded->Qry_Rotation());
          } else if (rect != nullptr && radius > 0) {
            m_figure = std::make_unique<cfRndRect>(rect->Qry_FigureCenter(), rect->Qry_Width(), rect->Qry_Height(),
                                                   radius, rect->Qry_Rotation());
          }
          Exec_ResetHandles();
          return true;
        },
        description);
    return;
  }

  if (key != "_width_" && key != "_height_" && key != "_radius_")
    return;
  const std::string measurements = Qry_Measurements("");
  const std::int32_t profile = Qry_Style().Qry_LineProfile();
  const std::int32_t current = std::atoi(GetKeyValue(measurements, key, "0").c_str()) - profile;
  const kDgmScale scale = EventScale(event);
  // Half a sub-unit of the scale, integer halving.
  const std::int32_t lower = scale.Qry_Resolution() / (2 * scale.Qry_SubUnitsPerUnit());
  // 64 bits: the value minus the profile may pass the integer range before the limit applies.
  auto target = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{value} - profile, kLargestDimension));
  if (target <= lower)
    target = lower;
  target = std::max(target, kSmallestDimension);
  if (current == target)
    return;
  if (current >= 1) {
    Exec_GeometricEdit(
        machine, context, 0,
        [&] {
          if (cfCrossWalk* crosswalk = CrosswalkOf(m_figure.get())) {
            // A crosswalk is at least a foot wide; its other measures are not set this way.
            if (key == "_width_")
              crosswalk->SetWidth(std::max(target, scale.UnitsToLogical(1.0, kDgmScale::kFoot)));
            return true;
          }
          const double factor = static_cast<double>(target) / current;
          const double rotation = std::atof(GetKeyValue(measurements, "_rotation_", "0.0").c_str());
          const SPoint centre = Qry_Center();
          SMatrix matrix;
          if (m_figure->Qry_IsSquare() != 0)
            matrix.SetScaling(factor, factor, centre);
          else if (key == "_width_")
            matrix.SetScaling(factor, 1.0, centre);
          else
            matrix.SetScaling(1.0, factor, centre);
          if (rotation != 0.0) {
            Exec_RotateAround(-rotation, centre);
            Exec_Transform(matrix);
            Exec_RotateAround(rotation, centre);
          } else {
            Exec_Transform(matrix);
          }
          return true;
        },
        description);
  }
  Qry_Style().Exec_RemoveHandleCache();
}

void kCfWrap::Ntfy_event(event_OLEDrag& event, ICmdMachine& machine)
{
  // Property and fill drops change any property by name and read files: only the module's own
  // drags may carry them.
  if (event.Qry_Phase() != event_OLEDrag::kDrop || event.Qry_Cmd() != "SETPROPERTY" || !event.privateSource)
    return;
  const std::string name = event.Qry_Arg1();
  const std::string value = event.Qry_Arg2();

  std::uint16_t number = 0;
  if (GetPropertyKeyId(name, number) && number != 0) {
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    SetProperty(number, value);
    AddWholeObjectMorph(machine, std::move(snapshot), kSetPropertyTitle);
  }

  if (TextUtil::EqualsNoCase(name, "FillProfile") && HasFillXml()) {
    const std::optional<fs::path> file = FillProfilePath(value);
    const std::optional<std::string> document = file ? ReadXmlDocument(*file) : std::nullopt;
    if (document) {
      GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
      Qry_Style().SetFill(0xFFFFFF, 1, 0);
      ksFill* fill = Qry_Style().Qry_Fill();
      if (fill != nullptr && FillFromXml(*fill, *document)) {
        if (event.context != nullptr)
          Exec_InvalidateIn(*event.context, 0);
        AddWholeObjectMorph(machine, std::move(snapshot), kSetPropertyTitle);
      } else {
        LoadObjectFromGlobalMem(*this, snapshot);
      }
    }
  }

  if (TextUtil::EqualsNoCase(name, "ShapeFillGet") && HasFillXml())
    if (const ksFill* fill = Qry_Style().Qry_Fill())
      SetClipboardText(FillToXml(*fill));
}
