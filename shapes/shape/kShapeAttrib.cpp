// The kShape base handling of attribute keywords: each recognised keyword changes one line, fill,
// text, property or flag setting and is recorded as a kCmdMorphShape holding the whole object as it
// was before, so that undo brings it back.
#include "core/display/viColor.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/FillXmlServices.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace {
constexpr WORD kSavedFillProperty = 506;
constexpr BYTE kNoFillBit = 0x01;

void Invalidate(const kShape& shape, const kEvent& event)
{
  if (event.context != nullptr)
    shape.Exec_InvalidateIn(*event.context, 1);
}

// The effective font of the machine's path, the default font record when none is set.
LOGFONT EffectiveFont(ICmdMachine& machine)
{
  LOGFONT font;
  BYTE horzAlign = 1;
  BYTE vertAlign = 1;
  Qry_EffectiveTextStyle(machine.Qry_Drawing(), machine.Qry_IdPath(), font, horzAlign, vertAlign);
  return font;
}

BYTE LowByte(std::int32_t value)
{
  return static_cast<BYTE>(value & 0xFF);
}

// "FILLCOLOR": colour -1 keeps a gradient or shaded fill's XML in property 506 and clears the fill;
// any other colour takes a kept fill back while the style has no fill, and drops the kept form.
void SetFillColour(kShape& shape, const event_shapeAttrib& event)
{
  kStyle& style = shape.Qry_Style();
  if (event.integer1 == -1) {
    const ksFill* fill = style.Qry_Fill();
    if (style.Qry_HasSpecialFill() && fill != nullptr && HasFillXml())
      shape.SetProperty(kSavedFillProperty, FillToXml(*fill));
    style.ClearFill();
    return;
  }
  WORD type = static_cast<WORD>(event.integer2 & 0xFFFF);
  const std::string kept = shape.Qry_Property(kSavedFillProperty);
  ksFill* fill = style.Qry_Fill();
  if (style.Qry_FlagBits(kNoFillBit) && !kept.empty() && fill != nullptr && FillFromXml(*fill, kept))
    type = fill->Qry_Type();
  shape.SetProperty(kSavedFillProperty, "");
  style.SetFill(static_cast<COLORREF>(event.integer1), type, 0);
}

// The text change of a keyword, given the text component.
using TextChange = std::function<void(ksText& text, const event_shapeAttrib& event, ICmdMachine& machine)>;

// "FONTHEIGHT": |n| logical units for "LU", -|n| twips for "TWIPS", -20 |n| (points) otherwise.
void SetFontHeight(ksText& text, const event_shapeAttrib& event, ICmdMachine& machine)
{
  LOGFONT font = EffectiveFont(machine);
  const std::int64_t height = std::llabs(std::int64_t{event.integer1});
  const std::string unit = event.Qry_Value();
  if (unit == "LU")
    font.lfHeight = static_cast<LONG>(height);
  else if (unit == "TWIPS")
    font.lfHeight = static_cast<LONG>(-height);
  else
    font.lfHeight = static_cast<LONG>(-20 * height);
  text.SetFont(font);
}

// "TOGGLETEXT...": bold to 700 or 400, italic or underline to the low byte of integer 1.
void ToggleFont(ksText& text, const event_shapeAttrib& event, ICmdMachine& machine)
{
  LOGFONT font = EffectiveFont(machine);
  const std::string keyword = event.Qry_Attrib();
  if (keyword == "TOGGLETEXTBOLD")
    font.lfWeight = event.integer1 != 0 ? 700 : 400;
  else if (keyword == "TOGGLETEXTITALIC")
    font.lfItalic = LowByte(event.integer1);
  else if (keyword == "TOGGLETEXTUNDERLINE")
    font.lfUnderline = LowByte(event.integer1);
  text.SetFont(font);
}

const std::map<std::string, std::pair<UINT, TextChange>>& TextKeywords()
{
  static const std::map<std::string, std::pair<UINT, TextChange>> keywords = {
      {"FONT",
       {5527,
        [](ksText& text, const event_shapeAttrib& event, ICmdMachine&) {
          text.SetHorzAlign(LowByte(event.integer1));
          text.SetVertAlign(LowByte(event.integer2));
          text.SetFont(event.font);
        }}},
      {"FONTHEIGHT", {5527, SetFontHeight}},
      {"SETTEXT",
       {5532, [](ksText& text, const event_shapeAttrib& event, ICmdMachine&) { text.SetText(event.Qry_Value2()); }}},
      {"TEXTALIGN",
       {5608,
        [](ksText& text, const event_shapeAttrib& event, ICmdMachine&) {
          if (event.Qry_Value() == "HORZ")
            text.SetHorzAlign(static_cast<BYTE>(event.integer1));
          else if (event.Qry_Value() == "VERT")
            text.SetVertAlign(static_cast<BYTE>(event.integer1));
        }}},
      {"TEXTCONSTRAINTS",
       {5610, [](ksText& text, const event_shapeAttrib& event,
                 ICmdMachine&) { text.SetBreakMode(LowByte(event.integer1)); }}},
      {"TEXTCOLOR",
       {5386, [](ksText& text, const event_shapeAttrib& event,
                 ICmdMachine&) { text.SetTextColor(viColor(static_cast<COLORREF>(event.integer1), 0)); }}},
  };
  return keywords;
}

void AddMorph(ICmdMachine& machine, GlobalBlock snapshot, UINT title)
{
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
}  // namespace

void kShape::Exec_AttribEvent(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = event.Qry_Attrib();
  if (keyword == "SETPROPERTY") {
    const WORD number = static_cast<WORD>(event.integer1);
    if (event.Qry_Value2() == Qry_Property(number))
      return;
    Invalidate(*this, event);
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    SetProperty(number, event.Qry_Value2());
    AddMorph(machine, std::move(snapshot), 5539);
    return;
  }
  if (keyword == "SETFLAG") {
    // The set number in the low 16 bits of integer 1, the mask in the high 16 bits.
    const int set = event.integer1 & 0xFFFF;
    const DWORD mask = static_cast<DWORD>(event.integer1) >> 16;
    const bool on = event.integer2 != 0;
    if ((Qry_Flag(set, mask) != 0) == on)
      return;
    Invalidate(*this, event);
    GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
    SetFlag(set, mask, on);
    AddMorph(machine, std::move(snapshot), 5539);
    return;
  }
  std::function<void()> change;
  UINT title = 0;
  kStyle& style = Qry_Style();
  if (keyword == "LINECOLOR") {
    title = 5386;
    change = [&] { style.SetLineColor(static_cast<COLORREF>(event.integer1), 0); };
  } else if (keyword == "LINEPATTERN") {
    title = 5387;
    change = [&] { style.SetLinePattern(static_cast<WORD>(event.integer1)); };
  } else if (keyword == "FILLCOLOR") {
    title = 5168;
    change = [&] { SetFillColour(*this, event); };
  } else if (keyword == "FILLPTRNCOLOR") {
    title = 5169;
    change = [&] {
      style.SetFillPatternColor(event.integer1 == -1 ? COLORREF{0xFFFFFF} : static_cast<COLORREF>(event.integer1), 0);
    };
  } else if (keyword == "LINEWIDTH") {
    title = 5533;
    change = [&] { style.SetProfile(static_cast<WORD>(event.integer1)); };
  } else {
    const auto& keywords = TextKeywords();
    auto found = keywords.find(keyword);
    const bool toggle = found == keywords.end() && keyword.compare(0, 10, "TOGGLETEXT") == 0;
    if (found == keywords.end() && !toggle)
      return;
    title = toggle ? 5527 : found->second.first;
    const TextChange& textChange = toggle ? TextChange(ToggleFont) : found->second.second;
    change = [&, textChange] {
      // Without a text component that can be had the change is skipped; the command still follows.
      if (ksText* text = Exec_EnsureTextComponent(machine.Qry_Drawing(), machine.Qry_IdPath()))
        textChange(*text, event, machine);
      if (keyword == "FONT")
        Invalidate(*this, event);
    };
  }
  GlobalBlock snapshot = SaveObjectToGlobalMem(*this);
  Invalidate(*this, event);
  change();
  AddMorph(machine, std::move(snapshot), title);
}
