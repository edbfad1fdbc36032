// The link symbol's data: construction and copying, its record, the evidence link it yields, its
// description and the notifications that rename its target.
#include "shapes-symbols/symbol/kLinkSymb.h"

#include "afx/CArchive.h"
#include "afx/TextUtil.h"
#include "core/base/SerializeByte.h"
#include "core/base/SerializeStringArray.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/rows/kEvidLink.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/shape/kShapePath.h"

#include <utility>

IMPLEMENT_SERIAL(kLinkSymb, kRSymb, SerialSchemaOf("kLinkSymb"))

namespace {
// A scene was renamed: "old name=new name".
constexpr char kSceneRenamed[] = "SCNMCHANGE";
// Attachments got new identifiers: the broadcast's replacement map holds old to new.
constexpr char kAttachmentsReplaced[] = "GUIDS_ATTACH_REPLACED";
// Between the entries of the description.
constexpr char kDescriptionGap[] = "   ";
}  // namespace

kLinkSymb::kLinkSymb() = default;

kLinkSymb::kLinkSymb(const kRSymb& symbol, const std::string& target)
    : kRSymb(symbol), m_linkKind(kItemLink), m_linkTarget(target)
{}

kLinkSymb::kLinkSymb(const kLinkSymb& other)
    : kRSymb(other),
      m_reservedByte(other.m_reservedByte),
      m_linkKind(other.m_linkKind),
      m_filePath(other.m_filePath),
      m_linkTarget(other.m_linkTarget),
      m_descriptionItems(other.m_descriptionItems)
{}

void kLinkSymb::CopyFrom(const kLinkSymb& other)
{
  if (this == &other)
    return;
  kRSymb::CopyFrom(other);
  m_reservedByte = other.m_reservedByte;
  m_linkKind = other.m_linkKind;
  m_filePath = other.m_filePath;
  m_linkTarget = other.m_linkTarget;
  m_descriptionItems = other.m_descriptionItems;
}

void kLinkSymb::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kRSymb::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_reservedByte << m_linkKind;
    ar.WriteCString(m_filePath);
    ar.WriteCString(m_linkTarget);
  } else {
    ar >> m_reservedByte >> m_linkKind;
    m_filePath = ar.ReadCString();
    m_linkTarget = ar.ReadCString();
  }
  SerializeStringArray(ar, m_descriptionItems);
}

void kLinkSymb::Exec_CollectEvidLink(DWORD drawingId, DWORD layerId,
                                     std::vector<std::unique_ptr<kEvidLink>>& links) const
{
  if (Qry_LinksItem())
    links.push_back(std::make_unique<kEvidLink>(m_linkTarget, kShapePath(drawingId, layerId, Qry_Id(), 0)));
}

void kLinkSymb::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == kSceneRenamed) {
    // Only an argument naming the old and the new scene renames.
    if (const std::size_t equals = data.find('='); equals != std::string::npos)
      if (TextUtil::EqualsNoCase(data.substr(0, equals), m_linkTarget))
        m_linkTarget = data.substr(equals + 1);
  } else if (key == kAttachmentsReplaced && !m_linkTarget.empty() && resources.replacementMap != nullptr) {
    if (const auto found = resources.replacementMap->find(m_linkTarget); found != resources.replacementMap->end())
      m_linkTarget = found->second;
  }
  kRSymb::Ntfy_broadcast(key, data, resources);
}

UINT kLinkSymb::Qry_ContextMenuId() const
{
  return kContextMenu;
}

std::string kLinkSymb::Qry_Description(int, int) const
{
  std::string description;
  for (const std::string& item : m_descriptionItems) {
    // The name before the first "~", the value up to the next one.
    const std::size_t first = item.find('~');
    const std::string name = item.substr(0, first);
    std::string value;
    if (first != std::string::npos)
      value = item.substr(first + 1, item.find('~', first + 1) - (first + 1));
    description += name + "=" + value + kDescriptionGap;
  }
  return description;
}

std::unique_ptr<kShape> kLinkSymb::Clone() const
{
  return std::make_unique<kLinkSymb>(*this);
}
