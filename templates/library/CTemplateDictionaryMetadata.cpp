// Template metadata XML for the dialogs (built from and read into the field array), its injection
// into a template file, and the reader of a composite metadata document.

#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "markup/XmlCursor.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/records/TemplateFileMetadata.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace {

// The slot order is the contract between BuildTemplateMetadata and ParseTemplateMetadata: slot n
// of the field array belongs to element n of kSlotElements, so reordering the names moves every
// field.
constexpr std::size_t kMetadataSlots = 6;
// One slot more than the named elements, so slot 6, the first keyword, is there even when the
// metadata has no keywords.
constexpr std::size_t kParsedSlots = 7;
constexpr std::size_t kLevelSlots = 3;
constexpr std::array<const char*, kMetadataSlots> kSlotElements = {"Collection", "Diagram",     "Group",
                                                                   "Filename",   "Description", "Label"};
// Returned when TemplateList is not found or when a template lacks a required element;
// kCompositeNoTemplate is kept for a Template node that cannot be entered.
constexpr long kCompositeFailed = 1;
constexpr long kCompositeNoTemplate = 14;

}  // namespace

std::string CTemplateDictionary::BuildTemplateMetadata(const std::vector<std::string>& fields,
                                                       std::vector<std::string> keywords)
{
  // An array with no entries passes this test as well, and the keywords are not looked at: with
  // all fields blank the default metadata is returned even if keywords were given.
  if (std::all_of(fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); }))
    return TemplateFileMetadata::kDefaultMetadata;
  XmlCursor xml;
  xml.AddElement("Template");
  // A short array is allowed: slots past its end count as empty. The first three slots then get
  // the text Unspecified, the others an empty element. Fields of "Sales" and "Flow" alone give
  // Collection Sales, Diagram Flow, Group Unspecified, and empty Filename, Description and Label.
  for (std::size_t slot = 0; slot < kMetadataSlots; ++slot) {
    const std::string field = slot < fields.size() ? fields[slot] : std::string();
    xml.AddChild(kSlotElements[slot], slot < kLevelSlots && field.empty() ? "Unspecified" : field);
  }
  xml.AddChild("KeywordList");
  xml.Enter();
  // One blank keyword stands in for none, so the list is written with at least one Keyword
  // element.
  if (keywords.empty())
    keywords.emplace_back();
  for (const std::string& keyword : keywords)
    xml.AddChild("Keyword", keyword);
  return xml.Text();
}

void CTemplateDictionary::ParseTemplateMetadata(const std::string& metadata, std::vector<std::string>& fields)
{
  XmlCursor xml;
  // Text that cannot be parsed leaves the caller's fields as they were; after this point their old
  // contents are replaced, even when elements turn out to be missing.
  if (!xml.Parse(metadata))
    return;
  fields.assign(kParsedSlots, std::string());
  xml.FindNext();
  for (std::size_t slot = 0; slot < kMetadataSlots; ++slot)
    if (xml.FindChild(kSlotElements[slot]))
      fields[slot] = xml.ChildData();
  if (!xml.FindChild("KeywordList") || !xml.Enter())
    return;
  // Keywords follow the named fields from slot 6, and the array grows only as they are found.
  // Three keywords fill slots 6, 7 and 8: the first fits the seven slots, the next two resize the
  // array to 8 and then 9.
  for (std::size_t slot = kMetadataSlots; xml.FindChild("Keyword"); ++slot) {
    if (slot >= fields.size())
      fields.resize(slot + 1);
    fields[slot] = xml.ChildData();
  }
}

void CTemplateDictionary::InjectMetadataIntoTemplateFile(std::string filePath, std::string metadata)
{
  TemplateFileMetadata::Inject(filePath, metadata, false);
}

long CTemplateDictionary::ParseTemplateMetadataComposite()
{
  // Held for the whole walk, because the reading position is kept in the shared document itself
  // and a second reader would move it.
  const std::unique_lock lock(m_mutex);
  if (!m_compositeDocument)
    return 0;
  XmlCursor& document = *m_compositeDocument;
  // The position left by an earlier call is dropped, so the search for TemplateList starts from
  // the top again.
  document.Reset();
  document.FindNext();
  if (!document.FindChild("TemplateList")) {
    QLOG(kLogError) << "XML parse error in CollectionMetadataMain";
    QLOG(kLogError) << "Unable to find <TemplateList>: " << document.Error();
    return kCompositeFailed;
  }
  document.Enter();
  long result = 0;
  // Each pass relies on the node reader leaving the cursor back at this level; a list without
  // templates gives 0.
  while (document.FindChild("Template"))
    result = ParseTemplateMetadataCompositeNode(document, std::make_shared<CTemplateInfo>(), {});
  return result;
}

long CTemplateDictionary::ParseTemplateMetadataCompositeNode(XmlCursor& document, const TemplateInfoPtr& info,
                                                             const std::string& /*path*/)
{
  if (!document.Enter()) {
    QLOG(kLogError) << "XML parse error metadata main - <Template> node missing: " << document.Error();
    return kCompositeNoTemplate;
  }
  // Reads the child after the one before; false, with the record, when it is missing or empty.
  const auto child = [&document](const char* name, std::string& value, const std::string& record) {
    value = document.FindChild(name) ? document.ChildData() : std::string();
    if (value.empty())
      QLOG(kLogError) << record;
    return !value.empty();
  };
  std::string collection, diagram, group, fileName, description, label;
  // The chain stops at the first missing or empty element, so one failure logs one line, and the
  // path in the message holds only levels already read. With Collection Sales, Diagram Flow and no
  // Group, the message ends in \Sales\Flow.
  bool read = child("Collection", collection, "XML TemplateMetadata parse error - <Collection> not found or empty") &&
              child("Diagram", diagram,
                    "XML TemplateMetadata parse error - <Diagram> not found or empty for path: \\" + collection) &&
              child("Group", group,
                    "XML TemplateMetadata parse error - <Group> not found or empty for path: \\" + collection + "\\" +
                        diagram) &&
              child("Filename", fileName, "XML TemplateMetadata parse error - <Filename> not found or empty");
  if (read) {
    // The last level is the file's stem, not the label: Sales, Flow, Basic and Map.pwdt give
    // \Sales\Flow\Basic\Map. It is set before Description and Label are read, so a record that
    // fails on those already has its path.
    info->SetTemplatePath("\\" + collection + "\\" + diagram + "\\" + group + "\\" + FileUtil::GetFileStem(fileName));
    read = child("Description", description, "XML TemplateMetadata parse error - <Description> not found or empty") &&
           child("Label", label, "XML TemplateMetadata parse error - <Label> not found or empty");
  }
  if (read) {
    info->SetDescription(description);
    ParseKeywordList(document, info);
  }
  // Reached on failure too: it undoes the Enter above, without which the caller's loop would look
  // for the next Template inside this one.
  document.Leave();
  return read ? 0 : kCompositeFailed;
}

bool CTemplateDictionary::ParseKeywordList(XmlCursor& document, const TemplateInfoPtr& info)
{
  // When the list is absent nothing has been entered, so no Leave is due and the caller's own
  // Leave still matches. The caller ignores the result, since a template without keywords still
  // counts as read.
  if (!document.FindChild("KeywordList") || !document.Enter())
    return false;
  while (document.FindChild("Keyword"))
    info->AddKeyword(document.ChildData());
  document.Leave();
  return false;
}
