/*
 * Keeps a casebook's attachments as a list of workbooks, finds them by property and works out
 * their display order. That order is separate from the list order: Qry_SortedGuids derives it from
 * the order numbers, and exhibit positions, labels, moves and validation all build on it, while
 * Exec_SetOrder writes new numbers back. Attachments are addressed by GUID, so one without a GUID
 * is left out of all this.
 */
#include "drawing/attachments/kAttachColl.h"

#include "afx/CArchive.h"
#include "core/base/StringHelpers.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/model/IFormItem.h"
#include "core/seams/model/kValidationItem.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kParentResources.h"

#include <algorithm>
#include <cstdio>
#include <utility>

IMPLEMENT_DYNAMIC(kAttachColl, kWrkBkColl)

namespace attach_coll {
constexpr BYTE kLastSchemaWithoutTypes = 3;
// Six digits like the sort keys, so attachments without a number come after those numbered 1, 2, 3
// and ahead of kUnorderedNumber, 999999.
constexpr int kFirstRunningNumber = 900000;
constexpr int kEssentialLevel = 64;
constexpr const char* kExhibitSection = "ExhibitLabel";

std::unique_ptr<kWrkBk> AsWorkbook(std::unique_ptr<CObject> object)
{
  // Ownership is released only once the type is known, so an object of another class is deleted on
  // return. A null object gives null.
  auto* workbook = dynamic_cast<kWrkBk*>(object.get());
  if (!workbook)
    return nullptr;
  object.release();
  return std::unique_ptr<kWrkBk>(workbook);
}

// The sort key of an attachment: "%06d%s" of its number and its GUID.
std::string SortKey(int number, const std::string& guid)
{
  // Holds any 32-bit int: at most 11 characters and the terminator. The padding makes text order
  // follow number order up to six digits: "000009" sorts before "000010", where "9" would sort
  // after "10".
  char digits[16];
  std::snprintf(digits, sizeof digits, "%06d", number);
  return digits + guid;
}

std::string LastPathComponent(const std::string& path)
{
  std::vector<std::string> parts;
  FileUtil::SplitPath(path, parts);
  return parts.empty() ? std::string() : parts.back();
}

std::string LangString(const std::string& key, const std::string& defaultText)
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetLangString(kExhibitSection, key, defaultText) : defaultText;
}
}  // namespace attach_coll

kAttachColl::kAttachColl() : m_transient(std::make_unique<kWrkBk>()) {}

kAttachColl::~kAttachColl() = default;

void kAttachColl::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeRecord(ar, kSchema);
  if (ar.IsLoading() && schema <= attach_coll::kLastSchemaWithoutTypes)
    TakeSceneTypesOfFirstDrawings();
}

void kAttachColl::TakeSceneTypesOfFirstDrawings()
{
  kWrkBk* attachment = nullptr;
  // Qry_At both fetches the workbook and ends the loop by failing past the last index; the other
  // walks in this class work the same way.
  for (int i = 0; Qry_At(i, attachment); ++i) {
    const kDrawing* first = attachment->Qry_DrawingAt(0);
    // A scene type of 0 is skipped, so it cannot overwrite a type the attachment already has.
    if (first && first->Qry_SceneType() != 0)
      attachment->SetPropertyInt(kPropSceneType, first->Qry_SceneType());
  }
}

void kAttachColl::RemoveAll()
{
  kWrkBkColl::RemoveAll();
  if (m_transient)
    m_transient->Exec_DeleteAllDrawings();
}

IWorkbook* kAttachColl::GetAt(int index)
{
  kWrkBk* attachment = nullptr;
  Qry_At(index, attachment);
  return attachment;
}

void kAttachColl::InsertHead(std::unique_ptr<CObject> workbook)
{
  AddHead(attach_coll::AsWorkbook(std::move(workbook)));
  ++m_changeCounter;
}

void kAttachColl::InsertTail(std::unique_ptr<CObject> workbook)
{
  AddTail(attach_coll::AsWorkbook(std::move(workbook)));
  ++m_changeCounter;
}

void kAttachColl::InsertAt(int index, std::unique_ptr<CObject> workbook)
{
  kWrkBkColl::InsertAt(attach_coll::AsWorkbook(std::move(workbook)), index);
}

std::unique_ptr<CObject> kAttachColl::Remove(IWorkbook* workbook)
{
  kWrkBk* attachment = nullptr;
  // The workbook is matched by its address, not by its content. A pointer that is not in the list
  // gives null and leaves the change counter alone.
  for (int i = 0; Qry_At(i, attachment); ++i)
    if (static_cast<IWorkbook*>(attachment) == workbook) {
      ++m_changeCounter;
      return DetachAt(i);
    }
  return nullptr;
}

IWorkbook* kAttachColl::Qry_ByProperty(std::uint16_t number, const std::string& text)
{
  kWrkBk* attachment = nullptr;
  Qry_ByProperty(number, text, attachment);
  return attachment;
}

int kAttachColl::Qry_ByProperty(std::uint16_t number, const std::string& text, kWrkBk*& attachment) const
{
  for (int i = 0; Qry_At(i, attachment); ++i)
    if (attachment->Qry_Property(number) == text)
      return 1;
  // Reset because the walk may have left the last workbook it visited here, which is not a match.
  attachment = nullptr;
  return 0;
}

int kAttachColl::Exec_SearchAttachments(ISearchData& request, const std::string& title)
{
  int hits = 0;
  kWrkBk* attachment = nullptr;
  // Each workbook gets its own path as title: "Case" and an attachment named "Photo 1" give
  // "Case|Attachments|Photo 1".
  for (int i = 0; Qry_At(i, attachment); ++i)
    hits += attachment->Exec_SearchDrawings(request, title + "|Attachments|" + attachment->Qry_Property(kPropName));
  return hits;
}

void kAttachColl::Exec_CollectValidationItems(int level, ICasebookDocument& document,
                                              std::vector<std::unique_ptr<kValidationItem>>& items)
{
  // Photographs come before other files in the result; custom images are not validated.
  ValidateMetadata(kTypePhoto, "Image Metadata", level, document, items);
  ValidateMetadata(kTypeOtherFile, "Attachment Metadata", level, document, items);
}

void kAttachColl::ValidateMetadata(int type, const std::string& formName, int level, ICasebookDocument& document,
                                   std::vector<std::unique_ptr<kValidationItem>>& items)
{
  std::vector<std::string> guids;
  Qry_SortedGuids(type, guids);
  for (const std::string& guid : guids) {
    kWrkBk* attachment = nullptr;
    if (!Qry_ByProperty(kPropGuid, guid, attachment))
      continue;
    kDrawing* form = attachment->Qry_DrawingByName(formName);
    std::uint32_t layerId = 0;
    std::vector<IFormItem*> formItems;
    if (!form || !form->Qry_FormEntryItems(layerId, formItems))
      continue;
    for (IFormItem* item : formItems) {
      // At level 64 only items whose rule is 64 or more are checked, so a rule of 32 is passed
      // over. At any other level the rule is not looked at and every item is checked.
      if (level == attach_coll::kEssentialLevel &&
          AtoiClamped(item->Qry_Property(kPropValidationRule)) < attach_coll::kEssentialLevel)
        continue;
      kParentResources resources(&document, attachment, form, nullptr, nullptr);
      std::string message;
      // A failed item without a message is not reported. The layer's id followed by the item's id
      // tells where on the form the item is.
      if (!item->Exec_Validate(resources, message) && !message.empty())
        items.push_back(std::make_unique<kValidationItem>(
            static_cast<int>(form->Qry_Id()), std::vector<std::uint32_t>{layerId, item->Qry_Id()}, message));
    }
  }
}

void kAttachColl::Exec_ApplyZerurizTexts(ICasebookDocument& document, XmlCursor& texts,
                                         const std::map<std::string, std::string>& replacements, bool applyToAll)
{
  Exec_ReadLocalization(&document, texts, replacements, applyToAll);
}

std::unique_ptr<kWrkBk> kAttachColl::Exec_DetachByProperty(std::uint16_t number, const std::string& text,
                                                           std::string& neighbourGuid)
{
  neighbourGuid.clear();
  kWrkBk* attachment = nullptr;
  for (int i = 0; Qry_At(i, attachment); ++i) {
    if (attachment->Qry_Property(number) != text)
      continue;
    kWrkBk* neighbour = nullptr;
    // The neighbour must be read before DetachAt, which takes the workbook out of the list and
    // shifts the ones behind it. In a list A, B, C, detaching B names C, and detaching C names B.
    if (Qry_At(i + 1, neighbour) || Qry_At(i - 1, neighbour))
      neighbourGuid = neighbour->Qry_Property(kPropGuid);
    return DetachAt(i);
  }
  if (Qry_Last(attachment))
    neighbourGuid = attachment->Qry_Property(kPropGuid);
  return nullptr;
}

int kAttachColl::Exec_DeleteByProperty(std::uint16_t number, const std::string& text, std::string& neighbourGuid)
{
  // The detached workbook is a temporary here and is deleted at the end of this statement.
  return Exec_DetachByProperty(number, text, neighbourGuid) ? 1 : 0;
}

int kAttachColl::TypeOf(const kWrkBk& attachment)
{
  return AtoiClamped(attachment.Qry_Property(kPropSceneType));
}

void kAttachColl::Qry_SortedGuids(int type, std::vector<std::string>& guids) const
{
  // Keys with their GUIDs, so an order number of more than six digits cannot cut into a GUID.
  std::vector<std::pair<std::string, std::string>> sorted;
  // Advances for each attachment accepted, numbered or not. With order numbers 2, none, 1, none in
  // list order, the keys start with 000002, 900001, 000001 and 900003, so the third is shown
  // first, then the first, the second and the fourth.
  int running = attach_coll::kFirstRunningNumber;
  kWrkBk* attachment = nullptr;
  for (int i = 0; Qry_At(i, attachment); ++i) {
    const std::string guid = attachment->Qry_Property(kPropGuid);
    if (TypeOf(*attachment) != type || guid.empty())
      continue;
    const int order = AtoiClamped(attachment->Qry_Property(kPropOrder));
    std::string key = attach_coll::SortKey(order != 0 ? order : running, guid);
    // Before the first greater key, so equal keys keep list order.
    const auto place =
        std::find_if(sorted.begin(), sorted.end(), [&key](const auto& entry) { return entry.first > key; });
    sorted.insert(place, {std::move(key), guid});
    ++running;
  }
  guids.clear();
  for (auto& entry : sorted)
    guids.push_back(std::move(entry.second));
}

int kAttachColl::Qry_ExhibitIndex(int type, const std::string& guid, int& index) const
{
  std::vector<std::string> guids;
  Qry_SortedGuids(type, guids);
  const auto found = std::find(guids.begin(), guids.end(), guid);
  // The index is 0 both for the first position and for an unknown GUID, so callers must test the
  // return value.
  index = found == guids.end() ? 0 : static_cast<int>(found - guids.begin());
  return found == guids.end() ? 0 : 1;
}

void kAttachColl::Exec_SetOrder(int type, const std::vector<std::string>& orderedGuids)
{
  kWrkBk* attachment = nullptr;
  for (int i = 0; Qry_At(i, attachment); ++i) {
    const std::string guid = attachment->Qry_Property(kPropGuid);
    if (TypeOf(*attachment) != type || guid.empty())
      continue;
    const auto found = std::find(orderedGuids.begin(), orderedGuids.end(), guid);
    // Positions count from 1 because Qry_SortedGuids takes 0 as having no number. For the array B,
    // A, attachment B gets 1, A gets 2 and others of the type get 999999.
    attachment->SetPropertyInt(kPropOrder, found == orderedGuids.end()
                                               ? kUnorderedNumber
                                               : static_cast<int>(found - orderedGuids.begin()) + 1);
  }
}

void kAttachColl::Exec_MoveAttachment(const std::string& guid, int move)
{
  int type = 0;
  kWrkBk* attachment = nullptr;
  for (int i = 0; Qry_At(i, attachment); ++i)
    if (attachment->Qry_Property(kPropGuid) == guid)
      type = TypeOf(*attachment);
  // Type 0 means that the GUID was not found or its attachment has no type; either way there is no
  // order to change.
  if (type == 0)
    return;
  std::vector<std::string> guids;
  Qry_SortedGuids(type, guids);
  const auto found = std::find(guids.begin(), guids.end(), guid);
  if (found == guids.end())
    return;
  // Taken before the erase, which invalidates the iterator. The target then counts among the
  // remaining entries: moving B by 1 in A, B, C, D leaves A, C, D and inserts at 1 + 1 = 2, giving
  // A, C, B, D.
  const int from = static_cast<int>(found - guids.begin());
  guids.erase(found);
  const int count = static_cast<int>(guids.size());
  // The two end constants are handled before any arithmetic, so they are not added to the position
  // as distances.
  int to = count;
  if (move == kMoveToFront)
    to = 0;
  else if (move != kMoveToEnd)
    // A move past either end stops there instead of leaving the attachment out of the order.
    to = std::clamp(from + move, 0, count);
  guids.insert(guids.begin() + to, guid);
  // Renumbers the whole type, so attachments that had no order number receive one as well.
  Exec_SetOrder(type, guids);
}

std::string kAttachColl::Qry_ExhibitLabel(const std::string& guid, bool withFileName) const
{
  kWrkBk* attachment = nullptr;
  if (!Qry_ByProperty(kPropGuid, guid, attachment))
    return {};
  const int type = TypeOf(*attachment);
  int index = 0;
  // The label depends on the position within the type, so it can change when another attachment is
  // moved or removed.
  if (!Qry_ExhibitIndex(type, guid, index))
    return {};
  if (type == kTypePhoto) {
    std::string label = std::to_string(index + 1);
    const std::string path = attachment->Qry_Property(kPropFile);
    if (withFileName && !path.empty())
      label += " - " + attach_coll::LastPathComponent(path);
    return label;
  }
  // The count's default is its own key, which reads as 0.
  const int count = AtoiClamped(attach_coll::LangString("Count", "Count"));
  if (count <= 0)
    return {};
  // With a count of 26, index 27 gives key 27 % 26 + 1 = 2, and 27 / 26 = 1 makes the loop below
  // run twice: if the text of key "2" is "B", the label is "BB".
  const std::string key = std::to_string(index % count + 1);
  // A key without a text of its own stands for itself, so the label is then built from the number.
  const std::string text = attach_coll::LangString(key, key);
  std::string label;
  for (int round = 0; round <= index / count; ++round)
    label += text;
  return label;
}
