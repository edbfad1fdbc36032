#pragma once
// Translation of the labels of a symbol library's XML description into the user's language.

#include <string_view>

class XmlCursor;

// For every element named "label" (any letter case) with a non-empty "key" attribute, anywhere in
// the document, replaces the element's text with the language string of section
// "SymbolLibrary-" + the file title of `libraryPath` (its name without folder and extension) and
// that key, when the language holds one. Labels without a translation keep their text. The cursor
// is left at the start of the document.
void TranslateSymbolLibraryLabels(XmlCursor& document, std::string_view libraryPath);
