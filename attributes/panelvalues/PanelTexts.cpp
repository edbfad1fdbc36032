/*
 * Turns a shape's texts and its measurements into what the panel's edits show, and decides which
 * control groups are enabled. Measurements arrive as one text of keys and values, which is
 * searched anew for each key and read with C number parsing, so malformed numbers become 0 instead
 * of an error. The enabling step reuses the control text and the common line colour, which keeps
 * the switches in line with what the controls display.
 */
#include "attributes/panelvalues/PanelTexts.h"

#include "attributes/panelvalues/CommonValues.h"
#include "core/base/MathUtil.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/language/LoadResString.h"
#include "drawing/drawings/kDrawing.h"
#include "geometry/kDgmScale.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/shape/kShape.h"
#include "streets/components/kSCStrp.h"
#include "structures/structure/scStructure.h"

#include <charconv>
#include <cstdio>

namespace {

// The degree sign.
constexpr UINT kDegreeString = 5722;
// A structure's dimension-line print flags: exterior and interior.
constexpr BYTE kPrintsDimensionLines = 0x3;

// The integer value of a measurement key, 0 when it is absent.
bool KeyIsNonZero(const std::string& measurements, const std::string& key)
{
  // Only the leading integer counts, so a stored "0.5" reads as 0 and leaves the group disabled.
  return LeadingInteger(GetKeyValue(measurements, key, "0")) != 0;
}

}  // namespace

long LeadingInteger(std::string_view text)
{
  // The copy supplies the terminating null that strtol needs and a string view doesn't guarantee.
  // "12 ft" gives 12 and "ft" gives 0.
  return std::strtol(std::string(text).c_str(), nullptr, 10);
}

int MeasuredDegrees(const std::string& measurements)
{
  return RadToDegInt(std::strtod(GetKeyValue(measurements, "_rotation_", "0.0").c_str(), nullptr));
}

std::string ControlText(const std::vector<kShape*>& shapes, int controlId)
{
  if (shapes.size() != 1)
    return {};
  const kShape& shape = *shapes.front();
  std::string text = shape.GetName();
  const std::size_t tab = text.find('\t');
  // Without a tab the position is npos, so the left edit gets the whole text while the right edit
  // gets an empty one. A control outside the known ids keeps the whole name, tab included.
  if (controlId == kLeftTextEditId)
    text = text.substr(0, tab);
  else if (controlId == kRightTextEditId)
    text = tab == std::string::npos ? std::string() : text.substr(tab + 1);
  else if (controlId >= kFirstCustomTextId && controlId <= kLastCustomTextId)
    text = shape.Qry_Text(controlId - kFirstCustomTextId);
  // Line breaks as "~": one edit line shows the whole text.
  if (text.find('\n') == std::string::npos)
    return text;
  // Carriage returns are dropped so that a Windows line break becomes one mark: "A\r\nB" shows as
  // "A~B".
  std::string shown;
  for (char c : text) {
    if (c == '\n')
      shown += '~';
    else if (c != '\r')
      shown += c;
  }
  return shown;
}

std::string DimensionText(const std::string& measurements, const std::string& key, const kDgmScale& scale)
{
  char buffer[64];
  if (key == "_rotation_") {
    std::snprintf(buffer, sizeof buffer, "%d%s", MeasuredDegrees(measurements), LoadResString(kDegreeString).c_str());
    return buffer;
  }
  if (key == "_rows_" || key == "_pitch_") {
    const long value = LeadingInteger(GetKeyValue(measurements, key, ""));
    // Only the rise is stored, so a pitch of 6 shows as "6:12"; an absent key gives "0:12", or "0"
    // for rows.
    std::snprintf(buffer, sizeof buffer, key == "_rows_" ? "%ld" : "%ld:12", value);
    return buffer;
  }
  return scale.FormatLength(static_cast<double>(LeadingInteger(GetKeyValue(measurements, key, "0"))));
}

PanelEnabling PanelEnablingFor(const PanelSelection& selection, const std::string& measurements)
{
  // These starting values stand for several shapes, where text, line and radius stay enabled
  // without a look at the shapes.
  PanelEnabling enabling{true, true, true, false, false};
  if (selection.shapes.size() == 1) {
    const kShape* shape = selection.shapes.front();
    // Text: the shape shows a text, or it is a structure that prints its dimension lines.
    const auto* structure = dynamic_cast<const scStructure*>(shape);
    // Control id 0 matches none of the text controls, so this asks for the shape's complete text.
    enabling.text = !ControlText(selection.shapes, 0).empty() ||
                    (structure && (structure->Qry_PrintFlags() & kPrintsDimensionLines) != 0);
    // Line: a transparent line has no pattern or width to edit.
    enabling.line = CommonLineColor(selection).value != viColor::kTransparent;
    enabling.radius = dynamic_cast<const kSCStrp*>(shape) == nullptr;
  } else if (selection.shapes.empty()) {
    enabling.text = false;
  }
  enabling.dash = KeyIsNonZero(measurements, "_dash_");
  enabling.gap = KeyIsNonZero(measurements, "_gap_");
  return enabling;
}
