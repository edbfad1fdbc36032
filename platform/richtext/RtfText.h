#pragma once
// Plain text out of rich text (RTF), without a window: what a user would read in the document.
//
// Paragraph breaks (\par, \sect, \row and a backslash before a line end) become "\n", and so do
// line (\line) and page (\page) breaks in the plain text,
// \tab and \cell a TAB; \'hh is a Windows-1252 byte; \uN is a UTF-16 unit (negative values count
// from 65536, surrogate pairs join) followed by \ucN fallback characters that are skipped. Groups of
// destinations that hold no document text (font, colour and style tables, document information,
// pictures, objects, headers, footers, field instructions and every "\*" destination) are skipped
// whole, and so is the data of \binN. Unbalanced braces end the text where the input ends.
//
// The document reader keeps the character format of the text (\b, \i, \ul, \ulnone, \strike, \super,
// \sub, \nosupersub, \fsN, \fN with the font table, \cfN and the highlight \highlightN, \cbN or
// \chcbpatN with the colour table, \plain, scoped by the groups), the paragraph format (\pard, \ql,
// \qc, \qr, \qj, \liN, \fiN, \riN, \sbN, \saN, \txN, lists from "{\*\pn ...}" or \lsN), line breaks as "\v", page
// breaks as "\f" and the bookmarks ("{\*\bkmkstart name}"); tables (\trowd, \cellxN, \intbl, \cell, \row; the cells of
// a nested table are read as text of the cell around it) and pictures (\pict, in PNG, JPEG, EMF, WMF or
// device-independent bitmap data given in hex or \binN, with its sizes and scale; "{\*\shppict ...}"
// is read and its older form "{\nonshppict ...}" skipped) and the page's headers and footers, each as
// a document of its own. Every other word and group it does not know
// is passed over, so text written by any other program keeps its words.

#include "richtext/RichDocument.h"

#include <string>
#include <string_view>

namespace richtext {

// True for the words of a page's headers and footers (\header, \headerl, \headerr, \headerf and the
// same of \footer), which the document reader keeps as documents of their own.
bool IsSectionKind(std::string_view word);

// True when the text is rich text: it starts with "{\rtf".
bool IsRtf(std::string_view text);

// The document, its text in UTF-8.
RichDocument ReadRtfDocument(std::string_view rtf);

// The document's text in UTF-8.
std::string RtfToPlainText(std::string_view rtf);

}  // namespace richtext
