// The drawing XML of style chains: the head's "ShapeStyle" and each component's element.
#include "core/display/viColorXml.h"
#include "core/xml/XmlExchange.h"
#include "markup/XmlCursor.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksDrwMod.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksLn.h"
#include "shapes/styles/ksText.h"

#include <cstdlib>
#include <string>

namespace kStyleXmlParts {
// Adds (storing) or, reading, expects main on the component's element, and enters it with its
// "Version" and common part exchanged; false when there is nothing to enter.
bool EnterComponent(XmlCursor& xml, bool storing, const char* element, std::uint32_t version, kBaseStyle& style)
{
  if (storing)
    xml.AddElement(element);
  if (!xml.Enter())
    return false;
  XmlExchangeUInt32(xml, storing, "Version", version);
  // The qualified call keeps to the base part; dispatching to the component's own XmlWrite, which
  // calls this helper, would recurse without end.
  style.kBaseStyle::XmlWrite(xml, storing);
  // On true the cursor is inside the element and the caller owes a Leave; on false it must not
  // leave.
  return true;
}

// The component's IncludeBits replaced by those the optional fields left.
void StoreIncludeBits(kBaseStyle& style, BYTE bits)
{
  style.ClearIncludeByte();
  style.SetIncludeBits(bits);
}

// The "Key" attribute of the main element as a 16-bit key.
WORD StopKey(const XmlCursor& xml)
{
  // Undoes the signed form the keys are written in: key 0xFFFF is stored as "-1", and the cast
  // turns -1 back into 0xFFFF. Text without a number gives key 0.
  return static_cast<WORD>(std::atoi(xml.Attribute("Key").c_str()));
}

// Appends the component at the end of the head's chain.
void Append(kBaseStyle& head, std::unique_ptr<kBaseStyle> component)
{
  kBaseStyle* last = &head;
  while (last->Qry_Next())
    last = last->Qry_Next();
  last->InsertNext(std::move(component));
}

// Reads the component of the element among the parent's children and appends it; nothing when the
// element is missing.
template <class Component>
void ReadComponent(XmlCursor& xml, const char* element, kBaseStyle& head)
{
  if (!XmlFindField(xml, element))
    return;
  // The component is filled while still on its own and then handed to the chain, which owns it
  // from there.
  auto component = std::make_unique<Component>();
  component->XmlWrite(xml, false);
  Append(head, std::move(component));
}
}  // namespace kStyleXmlParts

void kBaseStyle::XmlWrite(XmlCursor& xml, bool storing)
{
  if (!XmlEnterElement(xml, storing, "BaseStyle"))
    return;
  std::uint32_t version = 2;
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeUInt8(xml, storing, "IncludeBits", m_includeBits);
  XmlExchangeUInt8(xml, storing, "FlagBits", m_flagBits);
  XmlExchangeText(xml, storing, "Profile", m_name);
  xml.Leave();
}

void kStyle::XmlWriteShapeStyle(XmlCursor& xml, bool storing)
{
  if (storing) {
    xml.AddElement("ShapeStyle");
  } else {
    // Runs before the search, so it takes effect even when there is no "ShapeStyle" and the method
    // returns; the head's own fields are then left as they were.
    DeleteRest(true);
    if (!XmlFindField(xml, "ShapeStyle"))
      return;
  }
  xml.Enter();
  if (XmlEnterElement(xml, storing, "StyleCore")) {
    std::uint32_t version = 2;
    XmlExchangeUInt32(xml, storing, "Version", version);
    kBaseStyle::XmlWrite(xml, storing);
    // Taken only after the base part, which on reading has just filled the include bits. The
    // optional field works on this copy, and StoreIncludeBits puts the result back; the components
    // below follow the same steps.
    BYTE bits = Qry_IncludeBits();
    XmlExchangeOptionalUInt16(xml, storing, "LineWeightLu", m_profile, bits, kIncludeProfile);
    kStyleXmlParts::StoreIncludeBits(*this, bits);
    xml.Leave();
  }
  if (storing) {
    // Only these four kinds of component are written, in this fixed order; a kind the chain lacks
    // writes no element.
    if (ksLn* line = Qry_Ln())
      line->XmlWrite(xml, true);
    if (ksFill* fill = Qry_Fill())
      fill->XmlWrite(xml, true);
    if (ksText* text = Qry_Text())
      text->XmlWrite(xml, true);
    if (ksDrwMod* mode = Qry_DrwMod())
      mode->XmlWrite(xml, true);
  } else {
    // The order of these calls, not that of the elements, decides the order of the chain. The draw
    // mode comes after the fill, so in Exec_ApplyToDC its background colour is set after the
    // fill's.
    kStyleXmlParts::ReadComponent<ksFill>(xml, "StyleFill", *this);
    kStyleXmlParts::ReadComponent<ksLn>(xml, "StyleLine", *this);
    kStyleXmlParts::ReadComponent<ksText>(xml, "StyleText", *this);
    kStyleXmlParts::ReadComponent<ksDrwMod>(xml, "StyleDrawMode", *this);
    viColor colour;
    // Needs the components in place, as both queries ask the finished chain. A transparent line
    // colour is set again through the style's own setter, and a transparent fill colour becomes a
    // cleared fill.
    if (Qry_LineColor(colour) && colour.Qry_RGB() == viColor::kTransparent)
      SetLineColor(viColor(viColor::kTransparent));
    if (Qry_FillColor(colour) && colour.Qry_RGB() == viColor::kTransparent)
      ClearFill();
  }
  xml.Leave();
}

void ksLn::XmlWrite(XmlCursor& xml, bool storing)
{
  if (!kStyleXmlParts::EnterComponent(xml, storing, "StyleLine", kSchema, *this))
    return;
  BYTE bits = Qry_IncludeBits();
  XmlExchangeOptionalColour(xml, storing, "LineColor", m_colour, bits, kIncludeColour);
  XmlExchangeOptionalUInt16(xml, storing, "Pattern", m_pattern, bits, kIncludePattern);
  XmlExchangeOptionalUInt16(xml, storing, "Dash", m_dash, bits, kIncludeDash);
  // Dash and gap share their bit: the bit stays as the dash left it.
  BYTE gapBits = bits;
  // With "Dash" present and "Gap" missing, only the copy can lose kIncludeDash; passing bits
  // itself would switch the dash off as well.
  XmlExchangeOptionalUInt16(xml, storing, "Gap", m_gap, gapBits, kIncludeDash);
  kStyleXmlParts::StoreIncludeBits(*this, bits);
  xml.Leave();
}

void ksFill::XmlWrite(XmlCursor& xml, bool storing)
{
  if (!kStyleXmlParts::EnterComponent(xml, storing, "StyleFill", kSchema, *this))
    return;
  // The fill type has no include bit here, so it is exchanged unconditionally.
  XmlExchangeUInt16(xml, storing, "Pattern", m_type);
  if (storing) {
    // An empty map writes no list element, and reading clears both maps first, so a missing list
    // comes back as an empty map.
    if (!m_colours.empty()) {
      xml.AddElement("ColorList");
      xml.Enter();
      for (auto& [key, colour] : m_colours) {
        XmlExchangeColour(xml, true, "Color", colour);
        // The attribute belongs to the "Color" element just added, so it has to follow the
        // colour's exchange.
        xml.SetAttribute("Key", std::to_string(static_cast<std::int16_t>(key)));
      }
      xml.Leave();
    }
    if (!m_parameters.empty()) {
      xml.AddElement("PlacementList");
      xml.Enter();
      for (const auto& [key, value] : m_parameters) {
        xml.AddElement("Placement", std::to_string(value));
        xml.SetAttribute("Key", std::to_string(static_cast<std::int16_t>(key)));
      }
      xml.Leave();
    }
  } else {
    // Cleared before the lists are looked for; otherwise old entries whose keys are not in the XML
    // would stay among the new ones.
    m_colours.clear();
    m_parameters.clear();
    if (XmlFindField(xml, "ColorList") && xml.Enter()) {
      // The index creates the entry for a new key and the colour is read straight into it; a
      // repeated key reads into the same entry again.
      while (xml.FindNext("Color"))
        ReadColourElement(xml, m_colours[kStyleXmlParts::StopKey(xml)]);
      xml.Leave();
    }
    if (XmlFindField(xml, "PlacementList") && xml.Enter()) {
      // Values are cut to 16 signed bits, so 70000 would come in as 4464; for a repeated key the
      // last value stays.
      while (xml.FindNext("Placement"))
        m_parameters[kStyleXmlParts::StopKey(xml)] = static_cast<std::int16_t>(std::atoi(xml.Data().c_str()));
      xml.Leave();
    }
  }
  xml.Leave();
}

void ksText::XmlWrite(XmlCursor& xml, bool storing)
{
  if (!kStyleXmlParts::EnterComponent(xml, storing, "StyleText", kSchema, *this))
    return;
  // Only reading changes the component's fields, so storing leaves the layout alone.
  if (!storing)
    DropLayout();
  BYTE bits = Qry_IncludeBits();
  // Storing goes by the include bit, reading by the presence of the element: a "Font" element
  // turns the bit on even if the stored IncludeBits lacked it, and a missing one turns it off.
  if (storing ? (bits & kIncludeFont) != 0 : XmlFindField(xml, "Font")) {
    XmlWriteFont(xml, storing);
    bits |= kIncludeFont;
  } else {
    bits &= static_cast<BYTE>(~kIncludeFont);
  }
  XmlExchangeOptionalColour(xml, storing, "TextColor", m_textColour, bits, kIncludeTextColour);
  XmlExchangeOptionalColour(xml, storing, "BkColor", m_bkColour, bits, kIncludeBkColour);
  XmlExchangeOptionalUInt8(xml, storing, "AlignHorz", m_horzAlign, bits, kIncludeHorzAlign);
  XmlExchangeOptionalUInt8(xml, storing, "AlignVert", m_vertAlign, bits, kIncludeVertAlign);
  // Margin, break mode and text have no include bit and are exchanged each time.
  XmlExchangeInt16(xml, storing, "MarginPts", m_margin, XmlNumberFormat::Unsigned);
  XmlExchangeUInt8(xml, storing, "Constraints", m_breakMode);
  XmlExchangeText(xml, storing, "TheText", m_text);
  kStyleXmlParts::StoreIncludeBits(*this, bits);
  xml.Leave();
}

void ksText::XmlWriteFont(XmlCursor& xml, bool storing)
{
  if (!XmlEnterElement(xml, storing, "Font"))
    return;
  std::uint32_t version = 2;
  XmlExchangeUInt32(xml, storing, "Version", version);
  XmlExchangeInt32(xml, storing, "Height", m_font.lfHeight);
  XmlExchangeInt32(xml, storing, "Width", m_font.lfWidth);
  XmlExchangeInt32(xml, storing, "Escapement", m_font.lfEscapement);
  XmlExchangeInt32(xml, storing, "Orientation", m_font.lfOrientation);
  XmlExchangeInt32(xml, storing, "Weight", m_font.lfWeight);
  XmlExchangeUInt8(xml, storing, "Italic", m_font.lfItalic);
  XmlExchangeUInt8(xml, storing, "Underline", m_font.lfUnderline);
  XmlExchangeUInt8(xml, storing, "StrikeOut", m_font.lfStrikeOut);
  XmlExchangeUInt8(xml, storing, "CharSet", m_font.lfCharSet);
  XmlExchangeUInt8(xml, storing, "OutPrecision", m_font.lfOutPrecision);
  XmlExchangeUInt8(xml, storing, "ClipPrecision", m_font.lfClipPrecision);
  XmlExchangeUInt8(xml, storing, "Quality", m_font.lfQuality);
  XmlExchangeUInt8(xml, storing, "PitchAndFamily", m_font.lfPitchAndFamily);
  // lfFaceName is an array inside the font structure, so sizeof gives the size of the whole buffer
  // and not that of a pointer.
  XmlExchangeFixedText(xml, storing, "FaceName", m_font.lfFaceName, sizeof m_font.lfFaceName);
  xml.Leave();
}

void ksDrwMod::XmlWrite(XmlCursor& xml, bool storing)
{
  if (!kStyleXmlParts::EnterComponent(xml, storing, "StyleDrawMode", kSchema, *this))
    return;
  BYTE bits = Qry_IncludeBits();
  // All three fields are optional: one missing on reading leaves its bit off, and Exec_ApplyToDC
  // then skips that setting.
  XmlExchangeOptionalUInt8(xml, storing, "Rop2", m_rop, bits, kIncludeRop);
  XmlExchangeOptionalUInt8(xml, storing, "BkMode", m_bkMode, bits, kIncludeBkMode);
  XmlExchangeOptionalColour(xml, storing, "BkColor", m_bkColour, bits, kIncludeBkColour);
  kStyleXmlParts::StoreIncludeBits(*this, bits);
  xml.Leave();
}
