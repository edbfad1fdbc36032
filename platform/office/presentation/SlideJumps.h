#pragma once
// Slide jumps as a save writes them: every link bound to a slide of the presentation, or kept by text
// and now found by slide name, becomes a slide-jump hyperlink; any other is left out and reported.

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office {

class Package;
class Presentation;
class Slide;

// The slide a sub-address binds to at once ("id,index,title" or a bare position); null when it binds
// by name only, when saving.
Slide* BoundSlide(const Presentation& presentation, const std::string& subAddress);

// "id,index,title" of a slide: its id, position and title text.
std::string DescribeSlide(const Slide& slide);

// The slide a relationship of `part` jumps to; null when it names no slide of the presentation.
Slide* JumpTarget(const Presentation& presentation, const Package& package, const std::string& part,
                  const std::string& relationshipId);

// Resolves the links of `xml`, the saved form of `slide`'s part in `package`, adding relationships for
// links found by name; a link that finds no slide is removed and a line for the caller's log added to
// `warnings`.
void ResolveSlideJumps(const Presentation& presentation, Package& package, const Slide& slide, pugi::xml_document& xml,
                       std::vector<std::string>& warnings);

}  // namespace office
