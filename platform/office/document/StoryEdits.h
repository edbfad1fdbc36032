#pragma once
// Edits of one story's characters over its XML: splitting runs at a position, replacing a span of
// characters with text, placing elements at a position. Positions are those of StoryText.

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office::docx {

// Splits the run (and its w:t) at the position, so that a run starts there; no change at a paragraph
// end, the story's end or a run's start.
void SplitRunsAt(pugi::xml_node root, int position);

// The runs holding the characters of [start, end), split so they hold nothing else, in story order.
std::vector<pugi::xml_node> RunsIn(pugi::xml_node root, int start, int end);

// The paragraphs holding a character of [start, end] (a collapsed span: the one it stands in).
std::vector<pugi::xml_node> ParagraphsIn(pugi::xml_node root, int start, int end);

// Replaces [start, end) with the text: its CR, LF or CR LF end paragraphs, tabs are tabs, 11 a line
// break and 12 a page break. New runs take the first replaced run's properties (or those of the run
// before a collapsed span). Bookmarks lying within [start, end] go with the text they marked; a
// paragraph end in the span joins its paragraph with the next one. At the story's end the text goes
// into a new last paragraph; a span reaching the story's last paragraph end keeps it, and a paragraph
// end closing the text becomes that one. Returns the position after the new text.
int ReplaceText(pugi::xml_node root, int start, int end, std::string text);

// Places a copy of the element at the position: before the run starting there, at the end of the
// paragraph whose end it is, or at the end of the story's last paragraph. Returns the copy.
pugi::xml_node PlaceAt(pugi::xml_node root, int position, pugi::xml_node element);

// Where block content goes at the position: the paragraph at the position split there, so that
// blocks inserted before the returned node come between its halves; at a paragraph's start the
// paragraph itself; at the story's end the body's final section properties (or an empty node to append).
pugi::xml_node BlockPlaceAt(pugi::xml_node root, int position);

}  // namespace office::docx
