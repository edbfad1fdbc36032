// The archive form of the kShape part, its older schemas and the conversion of the annotation texts
// that files of member schemas below 3 kept their properties and flags in.
#include "afx/ArchiveCollections.h"
#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/PropertyTables.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksAnnot.h"

namespace {
// The smallest stored entry: a 16-bit number and an empty text's length byte.
constexpr ULONGLONG kMinPropertyEntry = 3;

void WritePropertyMap(CArchive& ar, const kShape::PropertyMap& properties)
{
  ar.WriteCount(properties.size());
  for (const auto& [number, text] : properties)
    ar << number << text;
}

// Entries may come in any order; a number stored twice keeps its last text.
void ReadPropertyMap(CArchive& ar, kShape::PropertyMap& properties)
{
  const ULONGLONG count = ReadCheckedCount(ar, kMinPropertyEntry);
  for (ULONGLONG i = 0; i < count; ++i) {
    WORD number = 0;
    ar >> number;
    properties[number] = ar.ReadCString();
  }
}
}  // namespace

void kShape::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    ar << m_id;
    ar << static_cast<BYTE>(m_flags != 0 ? 1 : 0);
    if (m_flags != 0)
      ar << m_flags;
    WritePropertyMap(ar, m_properties);
    m_style.Serialize(ar);
    return;
  }

  m_flags = 0;
  m_properties.clear();
  ar >> m_id;
  if (schema >= 3) {
    BYTE hasFlags = 0;
    ar >> hasFlags;
    if (hasFlags != 0)
      ar >> m_flags;
    ReadPropertyMap(ar, m_properties);
  } else if (schema == 1) {
    DWORD discarded = 0;
    ar >> discarded;
  }
  m_style.Serialize(ar);

  // The order matters: an InheritPFC that only the annotation sets does not reach the style.
  if (Qry_Flag(1, ShapeFlag::kInheritPFC))
    m_style.SetFlagBits(kStyle::kFlagFollowFill);
  if (schema < 3)
    Exec_ConvertLegacyAnnotation();
  if (schema < 4 && Qry_Flag(1, ShapeFlag::kHideInDgmEditor))
    SetFlag(1, ShapeFlag::kSuppressPrint, true);
  if (schema < 5)
    SetFlag(1, ShapeFlag::kShowResizeHandles, true);
}

void kShape::Exec_ConvertLegacyAnnotation()
{
  std::string text;
  if (const ksAnnot* annotation = m_style.Qry_Annot())
    annotation->Qry_Text(text);
  if (!text.empty()) {
    text += ';';
    for (char& c : text)
      if (c == '\r' || c == '\n')
        c = ';';
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
      end = text.find(';', start);
      const std::string piece = text.substr(start, end - start);
      if (piece.empty())
        continue;
      const std::size_t equals = piece.find('=');
      const std::string key = TextUtil::Trim(piece.substr(0, equals));
      const std::string value = equals == std::string::npos ? "TRUE" : TextUtil::Trim(piece.substr(equals + 1));
      if (key.empty() || value.empty())
        continue;
      WORD number = 0;
      if (GetPropertyKeyId(key, number) && number != 0)
        SetProperty(number, value);
      else
        ApplyLegacyShapeFlag(key, value, *this);
    }
  }
  m_style.Exec_RemoveComponent(RUNTIME_CLASS(ksAnnot));
}
