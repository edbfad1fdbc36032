/*
 * Turns a zeruriz's texts into rows that can be edited, and the rows back into a customization
 * file. BuildZerurizTextGroup works out the paths, loads or generates the default texts, makes
 * rows of them and lays the user's wordings over these. SetZerurizWording then changes rows and
 * marks the group, and SaveEditedZerurizCustomizations writes the marked groups. The locText of a
 * row is the key in every step and must stay as it was read.
 */
#include "attributes/ui/optionpages/ZerurizTextGroups.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/base/GuidText.h"
#include "core/files/PlainFileName.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/xml/XmlFile.h"
#include "markup/XmlCursor.h"

#include <filesystem>
#include <system_error>

namespace zeruriz_text_groups {

// Elements nested deeper than this are not visited: no customization file comes near it, and the walk
// of a hostile file stays bounded.
constexpr int kDeepestCustomization = 64;

std::string Stem(const std::string& masterFile)
{
  // Only the last extension goes: "a.b.c" gives "a.b". Without a dot rfind returns npos, and the
  // whole name is kept.
  return masterFile.substr(0, masterFile.rfind('.'));
}

std::string PlainOrEmpty(const std::string& name)
{
  // An empty name is the sign for "unusable": InFolder makes an empty path of it, and the loading
  // and saving code treats that as no file.
  return IsPlainFileName(name) ? name : std::string();
}

std::string InFolder(const std::string& folder, const std::string& name)
{
  if (folder.empty() || name.empty())
    return {};
  return (std::filesystem::u8path(folder) / std::filesystem::u8path(name)).string();
}

// Visits each "CustText" element below the cursor's parent, depth-first in document order.
template <class Visit>
void WalkCustTexts(XmlCursor& xml, int depth, const Visit& visit)
{
  // The walk starts at depth 0, so 65 levels, 0 to 64, are visited.
  if (depth > kDeepestCustomization)
    return;
  xml.ResetMain();
  while (xml.FindNext()) {
    // The visitor must leave the cursor on this element, because the step into its children starts
    // from there.
    if (xml.Name() == "CustText")
      visit(xml);
    // Each successful Enter is paired with a Leave, which brings the cursor back to this level for
    // the next sibling.
    if (xml.Enter()) {
      WalkCustTexts(xml, depth + 1, visit);
      xml.Leave();
    }
  }
}

// The texts of a zeruriz text document: its "CustText" elements under "/*/stringList" in order.
std::vector<ZerurizTextRow> StringListRows(XmlCursor& list)
{
  std::vector<ZerurizTextRow> rows;
  list.Reset();
  // A document without a root, or with one that cannot be entered, gives no rows.
  if (!list.FindNext() || !list.Enter())
    return rows;
  while (list.FindNext("stringList")) {
    while (list.FindChild("CustText"))
      rows.push_back({list.ChildAttribute("LocText"), list.ChildData()});
  }
  return rows;
}

bool HasRoot(XmlCursor& xml)
{
  // The cursor is reset before the test and after it, so the caller gets it back at the start.
  xml.Reset();
  const bool found = xml.FindNext();
  xml.Reset();
  return found;
}

}  // namespace zeruriz_text_groups

using namespace zeruriz_text_groups;

std::string ZerurizDefaultTextFileName(const std::string& masterFile, const std::string& version,
                                       const std::string& language)
{
  std::string digits;
  // Everything but digits is dropped: "Form.abc" with version "2.1" and language "en" gives
  // "Form_v21_en.xml".
  for (const char c : version)
    if (c >= '0' && c <= '9')
      digits += c;
  return PlainOrEmpty(Stem(masterFile) + "_v" + digits + "_" + language + ".xml");
}

std::string ZerurizCustomizationFileName(const std::string& masterFile, const std::string& language)
{
  return PlainOrEmpty(Stem(masterFile) + "_custom_" + language + ".xml");
}

void ApplyZerurizCustomization(std::vector<ZerurizTextRow>& rows, XmlCursor& customization)
{
  customization.Reset();
  WalkCustTexts(customization, 0, [&rows](XmlCursor& xml) {
    // The search does not stop at the first match, so rows that share a name all change. When two
    // elements carry the same name, the later one wins.
    const std::string name = xml.Attribute("LocText");
    for (ZerurizTextRow& row : rows)
      if (row.locText == name)
        row.wording = xml.Data();
  });
}

bool ApplyZerurizCustomizationFile(std::vector<ZerurizTextRow>& rows, const std::string& path)
{
  XmlCursor customization;
  if (path.empty() || !customization.Load(std::filesystem::u8path(path)))
    return false;
  ApplyZerurizCustomization(rows, customization);
  return true;
}

ZerurizTextGroup BuildZerurizTextGroup(ICasebookDocument& zeruriz, const ZerurizTextPlaces& places,
                                       bool withCustomizations)
{
  ZerurizTextGroup group;
  group.masterFile = zeruriz.GetDocProperty(CCasebookDoc::kPropFsMasterFile);
  const std::string description = zeruriz.GetDocProperty(CCasebookDoc::kPropFsDescription);
  group.title = description.empty() ? group.masterFile : description;
  group.customizationPath =
      InFolder(places.dataFolder, ZerurizCustomizationFileName(group.masterFile, places.language));

  XmlCursor texts;
  const std::string textPath = InFolder(
      places.formsFolder, ZerurizDefaultTextFileName(
                              group.masterFile, zeruriz.GetDocProperty(CCasebookDoc::kPropFsVersion), places.language));
  std::error_code error;
  // The tests run from left to right, and a file that loads but has no root fails the last one.
  // Any failure leads to the generated texts below, so the steps after it work alike for both
  // sources.
  const bool loaded = !textPath.empty() && std::filesystem::exists(std::filesystem::u8path(textPath), error) &&
                      texts.Load(std::filesystem::u8path(textPath)) && HasRoot(texts);
  if (!loaded)
    CCasebookDoc::WriteZerurizLocalizationXml(zeruriz, texts);
  XmlCursor list;
  CCasebookDoc::WriteZerurizStringList(texts, list);
  group.rows = StringListRows(list);
  // The result is not needed: without a customization file the rows simply keep their default
  // wordings.
  if (withCustomizations)
    ApplyZerurizCustomizationFile(group.rows, group.customizationPath);
  return group;
}

bool SetZerurizWording(ZerurizTextGroup& group, const std::string& locText, const std::string& wording)
{
  bool found = false;
  for (ZerurizTextRow& row : group.rows)
    if (row.locText == locText) {
      row.wording = wording;
      found = true;
    }
  // A name that is not found leaves an earlier edit's mark standing.
  group.edited = group.edited || found;
  return found;
}

bool SaveZerurizCustomization(const ZerurizTextGroup& group)
{
  if (group.customizationPath.empty())
    return false;
  XmlCursor xml;
  XmlFile::Create(xml);
  xml.AddElement("zeruriz");
  xml.SetAttribute("Name", group.masterFile);
  xml.SetAttribute("guid", CreateGuidString());
  xml.AddChild("stringList");
  // Makes the new stringList the current element, so that the "CustText" children go into it.
  xml.Enter();
  // Every row is written, edited or not, so the file holds the complete set of wordings.
  for (const ZerurizTextRow& row : group.rows) {
    xml.AddChild("CustText", row.wording);
    xml.SetChildAttribute("LocText", row.locText);
  }
  xml.Leave();
  std::error_code error;
  // The error is not looked at here; the result of the save below is the answer.
  std::filesystem::create_directories(std::filesystem::u8path(group.customizationPath).parent_path(), error);
  return XmlFile::Save(xml, group.customizationPath);
}

int SaveEditedZerurizCustomizations(std::vector<ZerurizTextGroup>& groups)
{
  int written = 0;
  // A group whose save fails keeps its mark and is not counted, so the next call tries it again.
  for (ZerurizTextGroup& group : groups)
    if (group.edited && SaveZerurizCustomization(group)) {
      group.edited = false;
      ++written;
    }
  return written;
}
