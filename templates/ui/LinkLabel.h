#pragma once
// A static text made to read as a link: blue, underlined, the hand cursor over it; a left click posts
// message 1749 with the text's control identifier to its parent (a MessageEvent), which decides what
// the click does. The shell's own link control takes this role once it exists.

class wxStaticText;

void MakeLinkLabel(wxStaticText& text);
