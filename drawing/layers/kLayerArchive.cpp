// The layer's archive record and the repairs of old settings made after loading.

#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/display/viColor.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/layers/kLayer.h"
#include "shapes/shape/ShapeFlags.h"

namespace {

bool NameIs(const std::string& name, const char* fixed)
{
  return TextUtil::EqualsNoCase(name, fixed);
}

}  // namespace

// Storing and loading must go through the parts in the same order: schema, flags, base shape,
// members, name. A new field needs a higher schema and a test on loading, as the flags have.
void kLayer::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    // A byte of 1 announces the flags; when they are 0 that byte is 0 and no value follows.
    ar << static_cast<BYTE>(m_layerFlags != 0 ? 1 : 0);
    if (m_layerFlags != 0)
      ar << m_layerFlags;
    kShape::Serialize(ar);
    m_shapes.Serialize(ar);
    ar << m_name;
    return;
  }
  // Cleared first, since an older schema or a 0 byte supplies no value.
  m_layerFlags = 0;
  if (schema >= 2) {
    BYTE present = 0;
    ar >> present;
    if (present == 1)
      ar >> m_layerFlags;
  }
  kShape::Serialize(ar);
  // The manager's load leaves no selection and no focus.
  m_shapes.Serialize(ar);
  ar >> m_name;
  // Has to come last: the repairs are chosen by the name, which is read at the end, and alter the
  // style and properties read before it.
  ApplyLoadRepairs();
}

void kLayer::SerializeContents(CArchive& ar)
{
  m_shapes.Serialize(ar);
}

void kLayer::ApplyLoadRepairs()
{
  if (NameIs(m_name, "Form Rows")) {
    SetFlag(1, ShapeFlag::kHideInFrmEditor | ShapeFlag::kSuppressPrint, true);
  } else if (NameIs(m_name, "Form Entry")) {
    Qry_Style().ClearFill();
  } else if (NameIs(m_name, "Field Measurements")) {
    viColor line;
    // The low byte is red, so 0xFF0000 is pure blue; such lines become black.
    if (Qry_Style().Qry_LineColor(line) && line.Qry_RGB() == 0xFF0000)
      Qry_Style().SetLineColor(COLORREF{0}, std::int16_t{0});
  } else if (NameIs(m_name, "Symbol")) {
    // Values from 5 to 15 stay; 4 or 16 becomes 15.
    const int handles = Qry_PropertyInt(kPropResizeHandleType);
    if (handles > 15 || handles < 5)
      SetPropertyInt(kPropResizeHandleType, 15);
    const int limits = Qry_PropertyInt(kPropStretchLimits);
    if (limits < 5 || limits > 15)
      SetPropertyInt(kPropStretchLimits, 10);
  }
}
