// The highlight region's construction, archive record, menus and sheet, its colour value and the
// colour its formula gives.
#include "forms/graphics/fiHighlightRgn.h"

#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "forms/items/ParentResourceOps.h"

#include <cstdio>

// Treats the fill colour in the item's style as the region's value. Exec_Recalc turns the
// formula's number into that fill, and Qry_Value reads it back as text, so no separate copy of the
// colour is kept here that could disagree with the style. The hidden flag blanks the value but
// leaves the fill in place.
IMPLEMENT_SERIAL(fiHighlightRgn, formItem, SerialSchemaOf("fiHighlightRgn"))

fiHighlightRgn::fiHighlightRgn() = default;

fiHighlightRgn::fiHighlightRgn(const cfRect& rect, const std::string& name) : formItem(rect, name) {}

fiHighlightRgn::fiHighlightRgn(const fiHighlightRgn& other) = default;

fiHighlightRgn::~fiHighlightRgn() = default;

void fiHighlightRgn::Serialize(CArchive& ar)
{
  // The region's own schema byte comes before the base record; storing and loading share this
  // order, so changing it would break existing records.
  SerializeByte(ar, kRgnSchema);
  formItem::Serialize(ar);
}

std::unique_ptr<kShape> fiHighlightRgn::Clone() const
{
  return CopyOfKind(*this);
}

UINT fiHighlightRgn::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT fiHighlightRgn::Qry_TypeNameId() const
{
  return kTypeName;
}

void fiHighlightRgn::Qry_AttribIds(const std::string&, std::vector<WORD>& properties,
                                   std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(properties.end(),
                    {kPropName, kPropLegacyName, kPropLabel, kPropWidth, kPropFormula, kPropLinkScene, kPropLinkItem,
                     kPropLinkIntermed, kPropEnableRule, kPropXmlPath, kPropBriefingOutput});
  for (const char* name : {"HideInFrmEditor", "SuppressPrint", "ExcludeRowEmpty"})
    flags.push_back(ShapeFlagRowOf(1, name));
}

std::string fiHighlightRgn::Qry_ColourText() const
{
  viColor fill;
  if (!Qry_Style().Qry_FillColor(fill) || !fill.Qry_IsColour())
    return {};
  const COLORREF rgb = fill.Qry_RGB();
  // Holds "#", six hex digits and the terminating null, exactly eight characters.
  char text[8];
  // COLORREF keeps red in its low byte, so the bytes are taken from low to high: 0x0000CCFF
  // becomes "#FFCC00".
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(rgb & 0xFF),
                static_cast<unsigned>((rgb >> 8) & 0xFF), static_cast<unsigned>((rgb >> 16) & 0xFF));
  return text;
}

std::string fiHighlightRgn::Qry_ValueInLayer(kLayer&) const
{
  return Qry_Value();
}

std::string fiHighlightRgn::Qry_Value() const
{
  return (Qry_Flags() & kHidden) != 0 ? std::string() : Qry_ColourText();
}

bool fiHighlightRgn::Qry_XmlOutputEnabled() const
{
  return false;
}

void fiHighlightRgn::CasebookLoadXmlImplicit(XmlCursor&, kParentResources& resources)
{
  Ntfy_valueChanged(resources);
}

void fiHighlightRgn::Exec_Recalc(kParentResources& resources)
{
  // Without a formula the fill stays as it is, so a colour set by hand or copied from a linked
  // item isn't cleared.
  if (!Qry_HasFormula())
    return;
  const std::string value = Qry_ValueForMember(resources, "");
  // An empty value means no fill, which differs from "0", which is solid black. A value of "255"
  // gives pure red.
  if (value.empty())
    Qry_Style().ClearFill();
  else
    Qry_Style().SetFill(viColor(static_cast<COLORREF>(AtoiClamped(value))), kSolidFill);
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
}
