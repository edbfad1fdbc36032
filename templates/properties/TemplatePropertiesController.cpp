/*
 * Implements the logic of the template properties dialog on plain data. Initialise turns the input
 * and its metadata text into the public fields, the dialog edits those fields, and Ok checks them
 * and turns them back into metadata text. Ok depends on Initialise having run, because it pairs
 * each layer entry with the input layer of the same index. Folders are listed and preselected only
 * in save mode, while Ok checks a folder in either mode as soon as its text is not empty.
 * Everything that touches messages, settings or the disk goes through the services object.
 */
#include "templates/properties/TemplatePropertiesController.h"

#include "core/base/GlobalUtil.h"
#include "core/tables/DiagramUtil.h"
#include "templates/library/CTemplateDictionary.h"

#include <algorithm>
#include <utility>

namespace template_properties {

namespace {

// Ok passes these numbers to ShowMessage, and the tests expect them as literals, so a change has
// to be made in both places.
constexpr int kStrChooseLayer = 5138;
constexpr int kStrLayersEmpty = 5144;
constexpr int kStrInvalidFolder = 40826;

constexpr int kPersonScene = 2;
constexpr int kCircuitScene = 4;
// The entry save mode checks when the drawing has no layer of the main layer's name.
constexpr std::size_t kFallbackMainIndex = 1;

// Any scene type other than 2 and 4 counts as a street drawing, so the result is never empty.
std::string MainLayerName(int sceneType)
{
  switch (sceneType) {
  case kPersonScene:
    return "Person";
  case kCircuitScene:
    return "Circuit";
  default:
    return "Streets";
  }
}

// The layer save mode checks first: the last one named like the main layer ignoring case, once a
// layer holds that exact name.
std::size_t MainLayerIndex(const std::vector<TemplateLayer>& layers, int sceneType)
{
  const std::string main = MainLayerName(sceneType);
  // This test respects case while the search below ignores it. For scene type 2, the layers Base,
  // Notes, person hold no exact "Person", so the result is the fallback 1 and not 2.
  const bool present =
      std::any_of(layers.begin(), layers.end(), [&main](const TemplateLayer& layer) { return layer.name == main; });
  if (!present) {
    // The fallback can lie past the end of a list with fewer than two layers, so the caller must
    // check it against the size.
    return kFallbackMainIndex;
  }
  const std::string wanted = GlobalUtil::ToLowerCopy(main);
  std::size_t index = kFallbackMainIndex;
  // There is no early exit, so a later match replaces an earlier one: Streets, STREETS, Base gives
  // 1.
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (GlobalUtil::ToLowerCopy(layers[i].name) == wanted) {
      index = i;
    }
  }
  return index;
}

// A prefix search that selects what it finds.
bool SelectByPrefix(ChoiceList& list, const std::string& text)
{
  const int found = FindEntryByPrefix(list.entries, text);
  // A failed search leaves the selection alone, so the caller can try another text or append an
  // entry.
  if (found < 0) {
    return false;
  }
  list.selected = found;
  return true;
}

// Selects the entry of that whole name, ignoring case; false when there is none.
bool SelectByName(ChoiceList& list, const std::string& text)
{
  const int found = FindEntryByName(list.entries, text);
  if (found < 0) {
    return false;
  }
  list.selected = found;
  return true;
}

// Adds an entry at the end and selects it.
void AppendSelected(ChoiceList& list, const std::string& text)
{
  list.entries.push_back(text);
  list.selected = static_cast<int>(list.entries.size()) - 1;
}

// The folder box is sorted ignoring case; equal texts keep their order of arrival.
void InsertSorted(ChoiceList& list, const std::string& text)
{
  const std::string key = GlobalUtil::ToLowerCopy(text);
  // The binary search relies on the entries being in lower-cased order already. Comparing
  // lower-cased text puts "Zoo" after "apple", although "Z" has the smaller byte value.
  const auto at = std::upper_bound(
      list.entries.begin(), list.entries.end(), key,
      [](const std::string& wanted, const std::string& entry) { return wanted < GlobalUtil::ToLowerCopy(entry); });
  // The selected index is not shifted by an insertion, so a selection belongs after the last one,
  // as in Initialise.
  list.entries.insert(at, text);
}

}  // namespace

int FindEntryByPrefix(const std::vector<std::string>& entries, const std::string& text)
{
  const std::string prefix = GlobalUtil::ToLowerCopy(text);
  const std::size_t count = entries.size();
  // Three entries are visited in the order 1, 2, 0. An empty list never enters the loop, so the
  // remainder by a count of 0 is not computed.
  for (std::size_t step = 0; step < count; ++step) {
    // From the second entry on, the first one last.
    const std::size_t index = (step + 1) % count;
    // compare stops at the end of the entry, so an entry shorter than the prefix is simply
    // unequal. An empty prefix matches the first entry visited.
    if (GlobalUtil::ToLowerCopy(entries[index]).compare(0, prefix.size(), prefix) == 0) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

std::string Trimmed(const std::string& text)
{
  const auto first = text.find_first_not_of(" \t\r\n");
  // Once this return is passed, the text holds at least one other character, so the search from
  // the end must succeed too.
  if (first == std::string::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string FirstCharacters(const std::string& text, int limit)
{
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // In UTF-8 the bytes after the first one of a character have the form 10xxxxxx; only the other
    // bytes are counted.
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    // The old count is compared, so the cut falls just before character number limit + 1. With
    // limit 50 and sixty one-byte letters, it returns at i = 50 with 50 letters.
    if (!continuation && count++ == limit) {
      return text.substr(0, i);
    }
  }
  return text;
}

std::vector<std::string> SplitTags(const std::string& tags)
{
  std::vector<std::string> keywords;
  std::size_t start = 0;
  while (start <= tags.size()) {
    // Without a further ";" find returns npos, and min turns that into the end of the text, so the
    // last piece is kept too.
    const std::size_t end = std::min(tags.find(';', start), tags.size());
    if (end > start) {
      keywords.push_back(tags.substr(start, end - start));
    }
    // For "a;;b" start takes the values 0, 2, 3 and 5; the piece at 2 is empty, and 5 is past the
    // size 4 and ends the loop.
    start = end + 1;
  }
  return keywords;
}

int FindEntryByName(const std::vector<std::string>& entries, const std::string& text)
{
  const std::string name = GlobalUtil::ToLowerCopy(text);
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&name](const std::string& entry) { return GlobalUtil::ToLowerCopy(entry) == name; });
  return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

// Only a reference to the services is kept, so that object must outlive the controller.
TemplatePropertiesController::TemplatePropertiesController(TemplatePropertiesInput input,
                                                           ITemplatePropertiesServices& services)
    : m_input(std::move(input)), m_services(services)
{}

void TemplatePropertiesController::Initialise()
{
  layers.clear();
  for (const TemplateLayer& layer : m_input.layers) {
    // The order of the input is kept because Ok finds the layer by index; the shown label may
    // differ from the layer's name.
    layers.push_back({m_services.LayerLabel(layer.name), !m_input.saveMode && layer.hasContent});
  }
  if (m_input.saveMode) {
    const std::size_t main = MainLayerIndex(m_input.layers, m_input.sceneType);
    // With a single layer and no main layer the index is 1, and nothing is checked.
    if (main < layers.size()) {
      layers[main].checked = true;
    }
    FillFolders();
    SelectDefaultFolder();
  }

  groups.entries = m_input.groups;
  groups.selected = groups.entries.empty() ? -1 : 0;

  std::string group;
  if (!m_input.metadata.empty()) {
    // A text that is not XML fills nothing: the fields stay empty.
    std::vector<std::string> fields;
    CTemplateDictionary::ParseTemplateMetadata(m_input.metadata, fields);
    const auto slot = [&fields](std::size_t index) { return index < fields.size() ? fields[index] : std::string(); };
    // The slots follow the order that BuildMetadata writes: collection, diagram, group, file name,
    // description, label, then keywords from 6 on. Diagram and file name are not read here, as
    // BuildMetadata takes them from the input.
    m_collection = slot(0);
    group = slot(2);
    description = slot(4);
    label = slot(5);
    for (std::size_t i = 6; i < fields.size(); ++i) {
      tags += fields[i] + ";";
    }
  }
  label = FirstCharacters(label, kLabelLimit);

  // The stored text is tried as it is, then trimmed, and is added in trimmed form only when both
  // searches fail.
  if (!group.empty() && !SelectByPrefix(groups, group)) {
    const std::string trimmed = Trimmed(group);
    if (!trimmed.empty() && !SelectByPrefix(groups, trimmed)) {
      AppendSelected(groups, trimmed);
    }
  }
}

OkOutcome TemplatePropertiesController::Ok()
{
  if (label.empty()) {
    m_services.ShowMessage(kStrNoLabel, {}, MessageIcon::kWarning);
    return {std::nullopt, FocusTarget::kLabel};
  }
  // An existing group typed by name becomes the selection here, which is what BuildMetadata reads
  // later.
  if (!newGroupName.empty() && !SelectByName(groups, newGroupName)) {
    m_services.ShowMessage(kStrAddOrRemoveGroup, newGroupName, MessageIcon::kWarning);
    return {};
  }

  std::vector<std::string> layerNames;
  bool allEmpty = true;
  for (std::size_t i = 0; i < layers.size() && i < m_input.layers.size(); ++i) {
    if (layers[i].checked) {
      layerNames.push_back(m_input.layers[i].name);
      allEmpty = allEmpty && !m_input.layers[i].hasContent;
    }
  }
  // This has to come before the allEmpty test: with no layer checked allEmpty is still true, and
  // the wrong message would show.
  if (layerNames.empty()) {
    m_services.ShowMessage(kStrChooseLayer, {}, MessageIcon::kNone);
    return {};
  }
  if (allEmpty) {
    m_services.ShowMessage(kStrLayersEmpty, {}, MessageIcon::kNone);
    return {};
  }
  if (m_collection.empty()) {
    m_collection = "Custom";
  }
  if (!folder.empty()) {
    if (!m_services.IsFolder(folder)) {
      m_services.ShowMessage(kStrInvalidFolder, folder, MessageIcon::kNone);
      return {std::nullopt, FocusTarget::kFolder};
    }
    // This follows the last check, so a refused OK leaves the setting unchanged.
    m_services.SetDefaultTemplateFolder(folder);
  }
  return {TemplatePropertiesResult{folder, label, BuildMetadata(), std::move(layerNames)}, FocusTarget::kNone};
}

void TemplatePropertiesController::AddGroup()
{
  const std::string name = Trimmed(newGroupName);
  if (!name.empty() && !SelectByName(groups, name)) {
    AppendSelected(groups, name);
  }
}

void TemplatePropertiesController::FolderChosen()
{
  // Without a valid selection the folder keeps the text it had.
  if (folders.selected >= 0 && folders.selected < static_cast<int>(folders.entries.size())) {
    folder = folders.entries[static_cast<std::size_t>(folders.selected)];
  }
}

void TemplatePropertiesController::FillFolders()
{
  folders = {};
  for (const std::string& root : m_services.TemplateFolders()) {
    const std::vector<std::string> below = m_services.FoldersBelow(root);
    // A root is offered itself only when it has no folders below it; otherwise those take its
    // place.
    if (below.empty()) {
      InsertSorted(folders, root);
    }
    for (const std::string& path : below) {
      InsertSorted(folders, path);
    }
  }
  const std::string custom = m_services.CustomTemplatesFolder();
  if (FindEntryByName(folders.entries, custom) < 0) {
    // Offered even when it cannot be created: OK then reports it as no valid folder.
    m_services.EnsureFolder(custom);
    InsertSorted(folders, custom);
  }
}

void TemplatePropertiesController::SelectDefaultFolder()
{
  folder = m_services.DefaultTemplateFolder();
  if (folder.empty()) {
    folder = m_services.CustomTemplatesFolder();
  }
  // The folder keeps its text even when no entry matches.
  SelectByPrefix(folders, folder);
}

std::string TemplatePropertiesController::BuildMetadata() const
{
  std::vector<std::string> keywords = SplitTags(tags);
  const std::string group = groups.selected >= 0 && groups.selected < static_cast<int>(groups.entries.size())
                                ? groups.entries[static_cast<std::size_t>(groups.selected)]
                                : std::string();
  // An existing template keeps its own diagram and file name; a new one gets the diagram of the
  // scene type and an empty file name.
  const std::string diagram =
      m_input.hasTemplateInfo ? m_input.templateDiagram : DiagramUtil::DiagramTypeToString(m_input.sceneType);
  const std::string filename = m_input.hasTemplateInfo ? m_input.templateFilename : std::string();
  return CTemplateDictionary::BuildTemplateMetadata({m_collection, diagram, group, filename, description, label},
                                                    std::move(keywords));
}

}  // namespace template_properties
