#pragma once
// The XML text form of a fill component: the form a shape keeps in property 506 while a gradient or
// shaded fill is switched off, a closed-figure shape keeps in its record, a fill profile file holds and
// "ShapeFillGet" copies. The style XML installs it at start-up (InstallFillXml); without it no form is
// written and none is read back.

#include <functional>
#include <string>

class ksFill;

struct FillXmlServices {
  std::function<std::string(const ksFill& fill)> toXml;
  // False when the text holds no fill; the fill is then left as it was.
  std::function<bool(ksFill& fill, const std::string& xml)> fromXml;
};

// Installs the services and returns the ones they replace.
FillXmlServices SetFillXmlServices(FillXmlServices services);
// Whether a form can be written and read.
bool HasFillXml();
// The fill's XML form; empty without the services.
std::string FillToXml(const ksFill& fill);
// Reads the fill from the text: false, the fill left as it was, when the text holds no fill or
// without the services.
bool FillFromXml(ksFill& fill, const std::string& xml);
