#pragma once
// The way back from a photo slide to the diagram slides whose hot spots lead to it, and the logo.

#include <string>

namespace generators {

class ErrorClass;
class FormItemInfoCls;
class Presentation;
class Shape;
class Slide;

// For every diagram link slide the collector registered: each hot spot whose sub-address is the name of
// slide `photoSlideIndex` (1-based) is pointed at that slide's id, and the photo slide's first free
// return button ("ReturnToDiagram", then "ReturnBtn2" to "ReturnBtn6") gets a hyperlink back to the
// diagram slide with the caption "Return To" (key 406 of the language file) and the diagram slide's
// "SlideName" tag. True when a button was set. Failures are logged and the next step runs.
bool AddReturnLinks(ErrorClass& log, FormItemInfoCls& collector, Presentation& presentation, int photoSlideIndex);

// A slide's sub-address of the slide with the id: "<id>,000,No Title".
std::string SlideSubAddress(int slideId);

// Replaces the placeholder by the collector's logo, fitted into its box (rounded half to even) and sent
// to the back; on return `placeholder` is the logo picture, or null when none was inserted. A logo
// width or height that is no number fails to the caller after the placeholder has gone; a failed
// insertion is logged.
void AddLogo(ErrorClass& log, const FormItemInfoCls& collector, Slide& slide, Shape*& placeholder);

}  // namespace generators
