/*
 * Builds the collector's delimited records from what the setters have left in the current-item
 * holders. A save with a count reads it from its holder, has Entries check and take the indexed
 * entries, then lets Fields take the holder, and appends the joined text to its list. That order
 * matters, because Fields empties the count along with the rest. Both helpers escape with the
 * run's delimiter, so it has to be set before the first save.
 */
#include "generators/collector/FormItemInfoCls.h"

#include "generators/base/Conversions.h"
#include "generators/base/GeneratorError.h"
#include "generators/collector/RecordFields.h"

#include <initializer_list>

namespace generators {
namespace {

// An entry count as its holder keeps it: empty is 0, else a 16-bit number.
std::int16_t CountOf(const std::string& text)
{
  return text.empty() ? 0 : ToInt16(text);
}

// Indexed setters resize the list to positions 0 to `index`, keeping what is below it.
void SetEntry(FormItemInfoCls::List& list, std::int16_t index, std::string text)
{
  // A negative index would turn into a huge size in the cast below.
  if (index < 0)
    throw GeneratorError(kSubscriptOutOfRange, "Subscript out of range");
  // A lower index drops the entries above it, so entries have to be set in ascending order: index
  // 3 and then 2 leaves positions 0 to 2.
  list.resize(static_cast<std::size_t>(index) + 1);
  list[static_cast<std::size_t>(index)] = std::move(text);
}

}  // namespace

FormItemInfoCls::FormItemInfoCls()
{
  // Default-constructed lists are empty, and the first record saved would land at position 0
  // instead of 1.
  InitializeContainers();
}

template <std::size_t N>
std::string FormItemInfoCls::Fields(std::array<std::string, N>& holder) const
{
  std::string record;
  for (std::string& field : holder) {
    record += RecordField(field, m_delimiter);
    record += m_delimiter;
    field.clear();
  }
  return record;
}

// Goes entry by entry across the lists, not list by list: count 2 with names and labels gives name
// 1, label 1, name 2, label 2. Each list needs size 3 for that, as position 0 is unused. A count
// of 0 or below gives an empty text.
std::string FormItemInfoCls::Entries(std::int16_t count, std::initializer_list<List*> lists) const
{
  // Every list holds the entries the count names, or nothing is taken.
  for (const List* list : lists)
    if (count > 0 && list->size() <= static_cast<std::size_t>(count))
      throw GeneratorError(kSubscriptOutOfRange, "Subscript out of range");
  std::string record;
  for (std::int16_t entry = 1; entry <= count; ++entry)
    for (List* list : lists) {
      std::string& field = (*list)[static_cast<std::size_t>(entry)];
      record += RecordField(field, m_delimiter);
      record += m_delimiter;
      field.clear();
    }
  return record;
}

void FormItemInfoCls::SetFormItemLinkReference(std::int16_t index, std::string text)
{
  SetEntry(m_formItemLinkReferences, index, std::move(text));
}

void FormItemInfoCls::SetPhotoItemCount(std::int16_t count)
{
  // Kept as text in the holder, where SavePhotoItem reads it back as the entry count.
  m_photo[9] = std::to_string(count);
}

void FormItemInfoCls::SetPhotoMetaItems(std::int16_t index, std::string name)
{
  SetEntry(m_photoMetaNames, index, std::move(name));
}

void FormItemInfoCls::SetPhotoItemLabel(std::int16_t index, std::string label)
{
  SetEntry(m_photoMetaLabels, index, std::move(label));
}

void FormItemInfoCls::SetPhotoItemText(std::int16_t index, std::string text)
{
  SetEntry(m_photoMetaTexts, index, std::move(text));
}

void FormItemInfoCls::SetPhotoItemType(std::int16_t index, std::string type)
{
  SetEntry(m_photoMetaTypes, index, std::move(type));
}

void FormItemInfoCls::SetDiagramLink(std::int16_t index, std::string text)
{
  SetEntry(m_diagramLinkEntries, index, std::move(text));
}

bool FormItemInfoCls::SaveFormItem()
{
  const std::int16_t count = CountOf(m_formItem[4]);
  // The entries are checked before the holder is cleared, so that a failed save loses nothing.
  std::string entries = Entries(count, {&m_formItemLinkReferences});
  m_formItems.push_back(Fields(m_formItem) + entries);
  return true;
}

// Split again, the record has the ten holder fields at 0 to 9, then four fields for each entry:
// entry 1 at 10 to 13, entry 2 from 14.
bool FormItemInfoCls::SavePhotoItem()
{
  const std::int16_t count = CountOf(m_photo[9]);
  std::string entries = Entries(count, {&m_photoMetaNames, &m_photoMetaLabels, &m_photoMetaTexts, &m_photoMetaTypes});
  m_photoItems.push_back(Fields(m_photo) + entries);
  return true;
}

bool FormItemInfoCls::SaveDiagramItem()
{
  const std::int16_t count = CountOf(m_diagram[7]);
  std::string entries = Entries(count, {&m_diagramLinkEntries});
  m_diagramItems.push_back(Fields(m_diagram) + entries);
  return true;
}

bool FormItemInfoCls::SaveTableItem()
{
  m_tableItems.push_back(Fields(m_tableCell));
  return true;
}

bool FormItemInfoCls::SaveHighlightTableItem()
{
  m_highlightItems.push_back(Fields(m_highlight));
  return true;
}

bool FormItemInfoCls::SaveCustomImageItem()
{
  m_customImageItems.push_back(Fields(m_customImage));
  return true;
}

// The current-item holders, the logo and the current item index keep their values.
void FormItemInfoCls::InitializeContainers()
{
  for (List* list : {&m_formItems, &m_photoItems, &m_diagramItems, &m_tableItems, &m_highlightItems,
                     &m_customImageItems, &m_tableNames, &m_diagramLinkSlides, &m_formItemLinkReferences,
                     &m_photoMetaNames, &m_photoMetaLabels, &m_photoMetaTexts, &m_photoMetaTypes, &m_diagramLinkEntries,
                     &m_cardinalFrameItems, &m_sceneCounters, &m_currentItemFields})
    list->assign(1, std::string());
  m_duplicates = 0;
}

}  // namespace generators
