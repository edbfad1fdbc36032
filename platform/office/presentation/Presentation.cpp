/*
 * Opens a presentation, keeps it editable and saves it. Read parses the main part and each listed
 * slide into XML trees, while the other parts stay as bytes in m_package. Edits to slides change
 * those trees; new media and relationships go to m_package. ToPackage joins the two by writing the
 * trees into a copy of the package, so a presentation can be saved again and edited further
 * afterwards.
 */
#include "office/presentation/Presentation.h"

#include "gdi/text/PangoParagraphLayout.h"
#include "office/package/PackageError.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/SlideJumps.h"
#include "office/presentation/Table.h"
#include "office/presentation/XmlPart.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

namespace office {
namespace {

// The main parts a presentation may open from: a presentation, a template, their macro-enabled forms
// and a show.
constexpr std::array<std::string_view, 6> kOpenableMainTypes{
    "application/vnd.openxmlformats-officedocument.presentationml.presentation.main+xml",
    "application/vnd.openxmlformats-officedocument.presentationml.template.main+xml",
    "application/vnd.openxmlformats-officedocument.presentationml.slideshow.main+xml",
    "application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml",
    "application/vnd.ms-powerpoint.template.macroEnabled.main+xml",
    "application/vnd.ms-powerpoint.slideshow.macroEnabled.main+xml"};

// The first slide id of a presentation: ids below are reserved.
constexpr unsigned kFirstSlideID = 256;
// Slide ids stay below the range master and layout ids take.
constexpr unsigned kLastSlideID = 2147483647;

}  // namespace

std::unique_ptr<Presentation> Presentation::Open(const std::filesystem::path& path)
{
  try {
    return Read(Package::Load(path));
  } catch (const PackageError& error) {
    // The path is put in front unless the message already starts with it, as in "deck.pptx: The
    // package has no main part."
    const std::string message = error.what();
    throw PackageError(message.starts_with(path.string()) ? message : path.string() + ": " + message);
  }
}

std::unique_ptr<Presentation> Presentation::Read(Package package)
{
  std::unique_ptr<Presentation> presentation(new Presentation);
  presentation->m_package = std::move(package);
  auto& opened = *presentation;
  // The main part is found through the package's root relationship, not under a fixed name.
  const auto* main = opened.m_package.RelationshipsOf("/").FirstOfType(kOfficeDocumentRelationship);
  opened.m_main = main ? opened.m_package.TargetOf("/", main->id) : std::string{};
  if (opened.m_main.empty() || !opened.m_package.Has(opened.m_main))
    throw PackageError("The package has no main part.");
  if (std::ranges::find(kOpenableMainTypes, opened.m_package.Types().TypeOf(opened.m_main)) == kOpenableMainTypes.end())
    throw PackageError("The part \"" + opened.m_main + "\" is no presentation.");
  opened.m_mainXml = ParsePart(opened.m_package, opened.m_main);

  // Holds the ids met so far. A missing or unreadable id attribute reads as 0 and fails the range
  // test; a second 256 fails because insert reports it as already there. The message quotes the
  // attribute's own text, not the number read.
  std::set<unsigned> ids;
  for (auto node : opened.m_mainXml->document_element().child("p:sldIdLst").children("p:sldId")) {
    const unsigned id = node.attribute("id").as_uint();
    const auto part = opened.m_package.TargetOf(opened.m_main, node.attribute("r:id").value());
    if (id < kFirstSlideID || id > kLastSlideID || !ids.insert(id).second)
      throw PackageError("The part \"" + opened.m_main + "\" lists a slide under the id " +
                         std::string(node.attribute("id").value()) + ", which is not valid or not unique.");
    if (part.empty() || !opened.m_package.Has(part))
      throw PackageError("The part \"" + opened.m_main + "\" lists a slide that is missing.");
    // Each slide is parsed and checked before it joins the list, and a failure throws away the
    // whole presentation, so a caller does not get one that is partly read.
    auto xml = ParsePart(opened.m_package, part);
    if (!xml->document_element().child("p:cSld"))
      throw PackageError("The part \"" + part + "\" is no slide.");
    CheckTables(*xml, part);
    // Tag parts are read when asked for; a damaged one fails the open instead.
    for (const auto& relationship : opened.m_package.RelationshipsOf(part).All())
      if (const auto tags = opened.m_package.TargetOf(part, relationship.id);
          relationship.type == kTagsRelationship && opened.m_package.Has(tags))
        ParsePart(opened.m_package, tags);
    // Slides are appended in the order of p:sldIdLst. The tree is moved into the slide, so the
    // checks on it have to come before.
    opened.m_slides.Append(std::make_unique<Slide>(opened, part, std::move(xml), id));
  }
  return presentation;
}

double Presentation::SlideHeight() const
{
  // The file holds EMU: a cy of 6858000 gives 540 points. A missing size reads as 0.
  return m_mainXml->document_element().child("p:sldSz").attribute("cy").as_llong() / 12700.0;
}

// Starting one below the first id makes an empty presentation yield 256. With a largest id of 300
// the result is 301, even if smaller ids are free. Once 2147483647 is taken, the search goes up
// from 256 to the first gap.
unsigned Presentation::FreeSlideID() const
{
  unsigned largest = kFirstSlideID - 1;
  for (const auto& slide : m_slides.All())
    largest = std::max(largest, slide->SlideID());
  if (largest < kLastSlideID)
    return largest + 1;
  // Past the last id, the smallest one no slide has.
  for (unsigned id = kFirstSlideID;; ++id)
    if (!m_slides.FindBySlideID(id))
      return id;
}

Package Presentation::ToPackage(std::vector<std::string>& warnings) const
{
  // The work is done on a copy, so m_package keeps its state. The main part gets the plain
  // presentation type whatever it was opened as, so a template or a show is saved as a
  // presentation.
  Package package = m_package;
  package.SetPart(m_main, WritePart(*m_mainXml), kPresentationMainType);
  for (const auto& slide : m_slides.All()) {
    // The steps below get a copy of the slide's XML to work on, and that copy is what is written.
    pugi::xml_document saved;
    saved.reset(slide->Xml());
    FitTableFrames(*slide, saved);
    // Has to run before WritePart, so that the jumps it settles are in the written text. It is
    // given the copied package, as a jump needs a relationship there.
    ResolveSlideJumps(*this, package, *slide, saved, warnings);
    package.SetPart(slide->PartName(), WritePart(saved), kSlideType);
  }
  // A presentation carries no macros: without the relationship the project part is unreachable and
  // is left out.
  auto& relationships = package.RelationshipsOf(m_main);
  // Walks a copy of the list, because Remove changes the original during the loop.
  for (const auto& relationship : std::vector(relationships.All()))
    if (relationship.type == kVbaProjectRelationship)
      relationships.Remove(relationship.id);
  return package;
}

std::vector<std::string> Presentation::SaveAs(const std::filesystem::path& path)
{
  // If saving throws, m_saved keeps its former path; it changes only after the file was written.
  auto warnings = SaveCopyAs(path);
  m_saved = path;
  return warnings;
}

std::vector<std::string> Presentation::SaveCopyAs(const std::filesystem::path& path) const
{
  std::vector<std::string> warnings;
  // Fills `warnings` while building the package, before anything is written to the path. They
  // reach the caller only if the save succeeds.
  ToPackage(warnings).Save(path);
  return warnings;
}

Presentation::Presentation() : m_slides(*this) {}

// Defined here because unique_ptr needs the complete types of what it deletes, and this file
// includes them.
Presentation::~Presentation() = default;

// Made on first use and then kept, so a presentation whose text is not laid out does not create
// one. The reference holds until SetTextLayout replaces the layout.
ParagraphLayout& Presentation::TextLayout()
{
  if (!m_textLayout)
    m_textLayout = std::make_unique<PangoParagraphLayout>();
  return *m_textLayout;
}

void Presentation::SetTextLayout(std::unique_ptr<ParagraphLayout> layout)
{
  // The former layout is destroyed here, and references to it end. Passing null makes the next
  // TextLayout call create the Pango one again.
  m_textLayout = std::move(layout);
}

}  // namespace office
