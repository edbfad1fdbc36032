// The form item's archive record with its schema history, the fix-ups after loading, and its drawing
// XML.
#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "drawing/rows/FormItemXml.h"
#include "forms/items/formItem.h"
#include "shapes/shape/ShapeFlagWord.h"

#include <string>
#include <string_view>

namespace {
// Records from schema 4 on carry the item flag word; schema 2 ended with the name.
constexpr BYTE kFirstSchemaWithFlags = 4;
constexpr BYTE kSchemaWithTrailingName = 2;
// Schema 5 stopped using the legacy hide bit.
constexpr BYTE kFirstSchemaWithoutLegacyHide = 5;
// A ValidationRule above this makes the value required; an empty one becomes one of these.
constexpr int kHighestOptionalRule = 31;
constexpr const char* kRequiredRule = "32";
constexpr const char* kOptionalRule = "0";
// BriefingOutput kinds that go into the case notes.
constexpr int kCaseNoteBriefings[] = {10, 15};
// Properties of older records that no longer mean anything.
constexpr WORD kObsoleteProperties[] = {55, 56};

// The XML path with "/" separators and at most one leading "/".
std::string NormalizedXmlPath(std::string_view stored)
{
  std::string path = TextUtil::Trim(stored);
  for (char& c : path)
    if (c == '\\')
      c = '/';
  while (path.starts_with("//"))
    path.erase(0, 1);
  return path;
}

// An edit table kept with a folder part keeps only the text after its first separator.
std::string EditTableName(const std::string& stored)
{
  const std::size_t separator = stored.find_first_of("/\\");
  return separator == std::string::npos ? stored : stored.substr(separator + 1);
}

// A formula always starts with "=", "prop(" or "flag("; a bare expression gets "=".
std::string NormalizedFormula(std::string_view stored)
{
  std::string formula = TextUtil::TrimLeft(stored);
  if (!formula.empty() && !formula.starts_with('=') && !TextUtil::StartsWithNoCase(formula, "prop(") &&
      !TextUtil::StartsWithNoCase(formula, "flag("))
    formula.insert(0, 1, '=');
  return formula;
}
}  // namespace

void formItem::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  ArchiveShapeFlags(ar, m_itemFlags, schema >= kFirstSchemaWithFlags);
  kCfWrap::Serialize(ar);
  if (ar.IsStoring())
    return;
  if (schema == kSchemaWithTrailingName) {
    std::string name;
    ar >> name;
    SetProperty(kPropName, name);
  }
  Exec_AfterLoad(schema);
}

void formItem::Exec_AfterLoad(BYTE schema)
{
  Exec_ResetDerivedState();

  const std::string rule = Qry_Property(kPropValidationRule);
  if (rule.empty())
    SetProperty(kPropValidationRule, (m_itemFlags & kValueRequired) != 0 ? kRequiredRule : kOptionalRule);
  else if (AtoiClamped(rule) > kHighestOptionalRule)
    m_itemFlags |= kValueRequired;

  if ((m_itemFlags & kCaseNote) == 0)
    for (const int briefing : kCaseNoteBriefings)
      if (Qry_PropertyInt(kPropBriefingOutput) == briefing)
        m_itemFlags |= kCaseNote;

  if (schema < kFirstSchemaWithoutLegacyHide && (m_itemFlags & kLegacyHide) != 0) {
    SetFlag(1, kHideInFrmEditor | kSuppressPrint, true);
    m_itemFlags &= ~kLegacyHide;
  }

  if (const std::string path = Qry_Property(kPropXmlPath); !path.empty())
    SetProperty(kPropXmlPath, NormalizedXmlPath(path));
  if (const std::string table = Qry_Property(kPropEditTable); !table.empty())
    SetProperty(kPropEditTable, EditTableName(table));
  if (const std::string formula = Qry_Property(kPropFormula); !formula.empty())
    SetProperty(kPropFormula, NormalizedFormula(formula));

  for (const WORD obsolete : kObsoleteProperties)
    SetProperty(obsolete, "");
}

void formItem::XmlWrite(XmlCursor& xml, bool storing)
{
  kCfWrap::XmlWrite(xml, storing);
  FormItemXml::XmlExchangeItemCore(xml, storing, *this, m_itemFlags);
}
