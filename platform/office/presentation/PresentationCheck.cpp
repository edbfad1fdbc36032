/*
 * Tests the package a save would produce rather than the one in memory, and adds findings to one
 * list instead of stopping at the first. The package's own problems come first, then master and
 * layout ids, then the slide and shape ids read from the open slides.
 */
#include "office/presentation/PresentationCheck.h"

#include "office/presentation/Presentation.h"
#include "office/presentation/Slide.h"
#include "office/presentation/XmlPart.h"

#include <set>

namespace office {
namespace {

// Master and layout ids share one range above the slide ids.
constexpr unsigned long long kFirstMasterID = 2147483648ull;

// Every id attribute of the named elements in the part, checked unique across `seen` and in range.
void CheckMasterIds(const Package& package, const std::string& part, const char* element,
                    std::set<unsigned long long>& seen, std::vector<std::string>& problems)
{
  const auto xml = ParsePart(package, part);
  for (const auto& found : xml->select_nodes((std::string("//") + element).c_str())) {
    const auto id = found.node().attribute("id").as_ullong();
    // A missing id reads as 0 and so is reported as out of range. Only ids in range enter `seen`,
    // which spans calls, so a layout id equal to a master id is caught too.
    if (id < kFirstMasterID || !seen.insert(id).second)
      problems.push_back("The id " + std::to_string(id) + " in \"" + part + "\" is not unique or out of range.");
  }
}

}  // namespace

std::vector<std::string> PresentationProblems(const Presentation& presentation)
{
  // This overload drops the list of links left out, so they are not reported here.
  const auto package = presentation.ToPackage();
  auto problems = package.Problems();

  std::set<unsigned long long> masterIds;
  CheckMasterIds(package, presentation.MainPart(), "p:sldMasterId", masterIds, problems);
  for (const auto& part : package.ReachableParts())
    if (package.Types().TypeOf(part) == "application/vnd.openxmlformats-officedocument.presentationml.slideMaster+xml")
      CheckMasterIds(package, part, "p:sldLayoutId", masterIds, problems);

  std::set<unsigned> slideIds;
  for (const auto& slide : presentation.GetSlides().All()) {
    if (!slideIds.insert(slide->SlideID()).second)
      problems.push_back("The slide id " + std::to_string(slide->SlideID()) + " is not unique.");
    // A fresh set per slide: two slides may both use shape id 2, but one slide may not use it
    // twice, group members included.
    std::set<unsigned> shapeIds;
    for (const auto& found : slide->Xml().select_nodes("//p:cNvPr"))
      if (const auto id = found.node().attribute("id").as_uint(); !shapeIds.insert(id).second)
        problems.push_back("The shape id " + std::to_string(id) + " is not unique in \"" + slide->PartName() + "\".");
  }
  return problems;
}

}  // namespace office
