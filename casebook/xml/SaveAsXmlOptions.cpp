/*
 * Turns a content selection, or the profile settings when there is no usable selection, into the
 * switches that decide which sections are exported. A selection is never mixed with the settings:
 * once it parses, everything starts switched off and only what it names is switched on. Section
 * names go through one table that yields a pointer to the matching switch, so both selection forms
 * accept the same names. The two delivery queries stand apart from this and parse the selection
 * again on each call.
 */
#include "casebook/xml/SaveAsXmlOptions.h"

#include "afx/TextUtil.h"
#include "core/settings/ProfileAccess.h"
#include "markup/XmlCursor.h"

namespace save_as_xml_options {

constexpr const char* kSection = "SaveAsXml";
constexpr const char* kAttachedImages = "AttachedImages";

// The option a section name selects; null for any other name.
bool* SectionOption(SaveAsXmlOptions& options, const std::string& name)
{
  // Pairs each name with a pointer to member, so one lookup serves any options object. A new
  // section needs an entry here, a setting and a place in the list that Read clears.
  const struct {
    const char* name;
    bool SaveAsXmlOptions::*option;
  } kSections[] = {{"Metadata", &SaveAsXmlOptions::metadata},
                   {"LatentData", &SaveAsXmlOptions::latentData},
                   {"Forms", &SaveAsXmlOptions::forms},
                   {"Diagrams", &SaveAsXmlOptions::diagrams},
                   {kAttachedImages, &SaveAsXmlOptions::attachedImages},
                   {"AttachedNonImages", &SaveAsXmlOptions::attachedNonImages}};
  for (const auto& section : kSections)
    if (TextUtil::EqualsNoCase(name, section.name))
      return &(options.*section.option);
  return nullptr;
}

}  // namespace save_as_xml_options

SaveAsXmlOptions SaveAsXmlOptions::Read(const std::string& contentSelection)
{
  SaveAsXmlOptions options;
  XmlCursor xml;
  if (contentSelection.empty() || !xml.Parse(contentSelection) || !xml.FindNext()) {
    // Any value other than 0 includes the section. Image delivery has no setting here, so images
    // stay inline on this path.
    options.metadata = IniReadInt(save_as_xml_options::kSection, "InclMetadata", 1) != 0;
    options.latentData = IniReadInt(save_as_xml_options::kSection, "InclLatentData", 1) != 0;
    options.forms = IniReadInt(save_as_xml_options::kSection, "InclForms", 1) != 0;
    options.diagrams = IniReadInt(save_as_xml_options::kSection, "InclDiagrams", 1) != 0;
    options.attachedImages = IniReadInt(save_as_xml_options::kSection, "InclAttachImages", 1) != 0;
    options.attachedNonImages = IniReadInt(save_as_xml_options::kSection, "InclAttachNonImages", 1) != 0;
    return options;
  }
  for (bool* option : {&options.metadata, &options.latentData, &options.forms, &options.diagrams,
                       &options.attachedImages, &options.attachedNonImages})
    *option = false;
  // Form A: a list of "Content" elements, each naming a section.
  bool listed = false;
  // Any "Content" child makes this the form in use, even one with an unknown name. A selection
  // whose only entry is unknown thus exports no section and does not fall through to the other
  // form.
  while (xml.FindChild("Content")) {
    listed = true;
    if (bool* option = save_as_xml_options::SectionOption(options, TextUtil::Trim(xml.ChildData())))
      *option = true;
  }
  if (listed)
    return options;
  // Form B: the sections as children of the root.
  xml.ResetChild();
  // Unknown children are ignored. If "AttachedImages" occurs twice, the last one decides the
  // delivery.
  while (xml.FindChild()) {
    const std::string name = xml.ChildName();
    if (bool* option = save_as_xml_options::SectionOption(options, name)) {
      *option = true;
      if (TextUtil::EqualsNoCase(name, save_as_xml_options::kAttachedImages))
        options.imagesAsFiles = TextUtil::EqualsNoCase(xml.ChildAttribute("Delivery"), "file");
    }
  }
  return options;
}

namespace {
// Whether the selection's root "XmlContent" has the child with Delivery="file" (any case).
bool FileDelivery(const std::string& contentSelection, const char* child)
{
  XmlCursor xml;
  // The checks run in order and stop at the first failure. Unlike Read, this requires the root to
  // be named "XmlContent", and only the first child of the given name is examined.
  return !contentSelection.empty() && xml.Parse(contentSelection) && xml.FindNext("XmlContent") &&
         xml.FindChild(child) && TextUtil::EqualsNoCase(xml.ChildAttribute("Delivery"), "file");
}
}  // namespace

bool SaveAsXmlOptions::DiagramFileDelivery(const std::string& contentSelection)
{
  return FileDelivery(contentSelection, "Diagrams");
}

bool SaveAsXmlOptions::ImageFileDelivery(const std::string& contentSelection)
{
  return FileDelivery(contentSelection, "AttachedImages");
}
