// The symbol shape's data: construction and copying, the archive and contents forms, and the constant
// answers the editor asks of it.
#include "shapes-symbols/symbol/kRSymb.h"

#include "afx/CArchive.h"
#include "afx/CArchiveException.h"
#include "core/base/SerializeByte.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SRect.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(kRSymb, kShape, SerialSchemaOf("kRSymb"))

namespace {
// The symbols whose members are being read on this thread. The archive's document pointer is an
// untyped slot that other readers fill with documents, so a symbol read as a member recognises its
// container by finding the pointer among these rather than by casting it.
thread_local std::vector<const kRSymb*> t_readingMembers;

// Sets the archive's document pointer to the symbol while its members are read or written, and
// gives the previous value back afterwards, also when the read throws.
class MemberReadScope {
public:
  MemberReadScope(CArchive& ar, const kRSymb& symbol) : m_ar(ar), m_previous(ar.m_pDocument)
  {
    m_ar.m_pDocument = const_cast<kRSymb*>(&symbol);
    t_readingMembers.push_back(&symbol);
  }
  ~MemberReadScope()
  {
    t_readingMembers.pop_back();
    m_ar.m_pDocument = m_previous;
  }
  MemberReadScope(const MemberReadScope&) = delete;
  MemberReadScope& operator=(const MemberReadScope&) = delete;

private:
  CArchive& m_ar;
  void* m_previous;
};

// Whether the document pointer names a symbol that is reading its members.
bool IsSymbolReadingMembers(const void* document)
{
  return std::find(t_readingMembers.begin(), t_readingMembers.end(), document) != t_readingMembers.end();
}

// The flag table's row of set 1 with that bit; the attribute panel lists it among the symbol's.
ShapeFlagRow FlagRowOf(int flagSet, std::uint32_t bit)
{
  for (const ShapeFlagRow& row : ShapeFlagTable())
    if (row.flagSet == flagSet && row.bit == bit)
      return row;
  return ShapeFlagRow{"", flagSet, bit, 0};
}
}  // namespace

kRSymb::kRSymb() = default;

kRSymb::kRSymb(std::vector<std::unique_ptr<kShape>>& shapes)
{
  m_transform.SetIdentity();
  for (std::unique_ptr<kShape>& shape : shapes)
    if (shape)
      m_members.AddTail(std::move(shape));
  shapes.clear();
  shapes.shrink_to_fit();
  Exec_Recalc();
}

kRSymb::kRSymb(std::unique_ptr<kShape> shape)
{
  m_transform.SetIdentity();
  if (shape)
    m_members.AddTail(std::move(shape));
  Exec_Recalc();
}

kRSymb::kRSymb(const kShapeColl& shapes, int textPosition) : m_textPosition(static_cast<BYTE>(textPosition))
{
  m_transform.SetIdentity();
  m_members.CopyFromDeep(shapes);
  Exec_Recalc();
}

kRSymb::kRSymb(const kRSymb& other) : kShape(), IFieldSnapSource()
{
  CopyFrom(other);
}

kRSymb::~kRSymb() = default;

void kRSymb::CopyModelFrom(const kRSymb& other)
{
  kShape::Exec_CopyFrom(other);
  m_transform = other.m_transform;
  m_textPosition = other.m_textPosition;
  m_members.CopyFromDeep(other.m_members);
}

void kRSymb::CopyFrom(const kRSymb& other)
{
  if (this == &other)
    return;
  CopyModelFrom(other);
  m_paintedExtent = other.m_paintedExtent;
  m_rotateHandle.reset();
  Exec_Recalc();
}

void kRSymb::SerializeMembers(CArchive& ar)
{
  const MemberReadScope scope(ar, *this);
  m_members.Serialize(ar);
}

void kRSymb::AfterLoad(bool recalc)
{
  // Every operation works on a 3 x 3 placement; a stored matrix of another shape is no symbol's.
  if (!Qry_HasPlacement())
    throw CArchiveException(CArchiveException::genericException);
  m_rotateHandle.reset();
  if (recalc)
    Exec_Recalc();
}

void kRSymb::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  SerializeMembers(ar);
  m_transform.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_textPosition;
    return;
  }
  m_textPosition = 0;
  if (schema >= 2)
    ar >> m_textPosition;
  // A symbol read as a member is placed by its container's recalculation.
  AfterLoad(!IsSymbolReadingMembers(ar.m_pDocument));
}

void kRSymb::SerializeContents(CArchive& ar)
{
  m_transform.Serialize(ar);
  if (ar.IsStoring())
    ar << m_textPosition;
  else
    ar >> m_textPosition;
  Qry_Style().Serialize(ar);
  SerializeMembers(ar);
  if (ar.IsLoading())
    AfterLoad(true);
}

void kRSymb::SetCustomText(int index, const std::string& text)
{
  if (index >= 0 && index < static_cast<int>(m_customText.size()))
    m_customText[static_cast<std::size_t>(index)] = text;
}

std::unique_ptr<kRSymb> kRSymb::Qry_PlainCopy() const
{
  auto copy = std::make_unique<kRSymb>();
  copy->CopyModelFrom(*this);
  return copy;
}

std::unique_ptr<kShape> kRSymb::Clone() const
{
  return std::make_unique<kRSymb>(*this);
}

std::unique_ptr<kShape> kRSymb::Qry_DeepCopy() const
{
  return Qry_PlainCopy();
}

std::unique_ptr<kShape> kRSymb::Qry_StyledCopy(const kStyle& style, const SMatrix& matrix, kShapeColl* second) const
{
  return Qry_WorldCopy(style, matrix, second);
}

UINT kRSymb::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

UINT kRSymb::Qry_TypeNameId() const
{
  return kTypeName;
}

std::string kRSymb::Qry_Text(int line) const
{
  if (line >= 0 && line < static_cast<int>(m_customText.size()))
    return m_customText[static_cast<std::size_t>(line)];
  return std::string();
}

bool kRSymb::Qry_HasText() const
{
  return true;
}

bool kRSymb::Qry_HasSymbolText() const
{
  return true;
}

bool kRSymb::Qry_IsSymbolic() const
{
  return true;
}

void kRSymb::Qry_AttribIds(const std::string& layerName, std::vector<WORD>& properties,
                           std::vector<ShapeFlagRow>& flags) const
{
  kShape::Qry_AttribIds(layerName, properties, flags);
  for (WORD number : {WORD{43}, WORD{44}, WORD{5}, WORD{6}, WORD{14}, WORD{505}, WORD{511}, WORD{512}, WORD{60}})
    properties.push_back(number);
  flags.push_back(FlagRowOf(1, 8));
}

void kRSymb::Exec_ApplyStyleToParts()
{
  Exec_Recalc();
}

void kRSymb::SetStyle(const kStyle& style)
{
  // The members take the given style under the symbol's own settings.
  kStyle overlay(style);
  Qry_Style().Exec_MergeTo(overlay);
  Qry_Style().Assign(style);
  m_members.Exec_SetStyleAll(overlay);
  Exec_Recalc();
}
