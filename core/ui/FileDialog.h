#pragma once
// The file dialog behind RunFilePrompt: the toolkit's file dialog, modal over the active top window.

#include <wx/string.h>

// Registers the dialog as the module's file prompter.
void InstallFileDialog();

// The toolkit's wildcard text "name|patterns|name|patterns…" with each letter of the patterns matching
// either case ("*.JPG" becomes "*.[jJ][pP][gG]"): the file types name their extensions in one case, and
// the toolkit's dialog under GTK matches the patterns as written, which would hide "photo.jpg" from
// "*.JPG". The names stay as they are; the bars that close a text of the string table ("…|*.*||") go,
// as the toolkit would read them as one more, empty, type.
wxString AnyCaseWildcard(const wxString& wildcard);
