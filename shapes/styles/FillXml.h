#pragma once
// The fill component's XML form as the drawing XML writes it: its "StyleFill" element.

#include <string>

class ksFill;

// The fill's "StyleFill" element as a document of its own.
std::string FillXmlText(const ksFill& fill);
// Reads the fill from the first "StyleFill" element of the text (the text's root or one inside it):
// false, the fill unchanged, when the text is no XML or holds none.
bool ReadFillXmlText(ksFill& fill, const std::string& xml);
// Installs both as the fill's XML form (FillXmlServices.h).
void InstallFillXml();
