#pragma once
// Drawings saved as reusable templates: a copy of the drawing alone in a new workbook, in a
// casebook document of DocType 6 that carries the template metadata as its template identity,
// written as a flat file; an open template's properties edited through the template properties
// dialog; the template library's entry of a saved template brought up to date.

#include <string>
#include <vector>

class kDrawing;

// Messages of the template saving.
inline constexpr unsigned kStrTemplateSaved = 5020;
inline constexpr unsigned kStrNotInTemplateFolder = 40835;
inline constexpr unsigned kStrNoFreeTemplateName = 40847;
inline constexpr unsigned kStrNoTemplateFolder = 40858;

// The first of <folder>/user0000.pwdt, user0010.pwdt ... in steps of 10 below `limit` that does not
// exist; empty when all of them exist.
std::string AutomaticTemplatePath(const std::string& folder, int limit = 10000);

// Saves a copy of the drawing as a template. With `showDialog` the template properties dialog gives
// the label, the metadata and the layers to keep (cancelled: nothing is saved); with `replace` 0 the
// file is then named automatically in the chosen folder, and nothing is saved, with a message, when
// that folder is no directory or all automatic names are taken. Otherwise the file is `path`. Layers
// not kept lose their shapes; an empty label keeps the drawing's icon label (property 30). A template
// named automatically is added to the template library and reported with 5020 (when message display
// is on). The drawing itself is not changed. True when the file was written.
bool SaveDrawingAsTemplate(const kDrawing& drawing, const std::string& path, const std::string& metadata, int replace,
                           bool showDialog);

// The template properties dialog over an open template's drawing; a file the template library does
// not know is reported with 40835 (when message display is on) and edited all the same. On OK the
// metadata becomes the dialog's, the layers not kept lose their shapes and a label given becomes the
// drawing's icon label; true. Cancelled: false, nothing changed.
bool EditTemplateProperties(const std::string& path, kDrawing& drawing, std::string& metadata);

// Brings the template library's entry of a saved template up to date from its metadata: description
// (field 4), group (2), label (5), the icon of the file and the keywords (6 onwards; missing fields
// read as empty). A file the library does not know is added first when its folder is a template
// folder, and left alone otherwise.
void UpdateTemplateLibraryEntry(const std::string& path, const std::string& metadata);

// Installs the template saving of the other subsystems: the template up-converter's saver and the
// casebook save's library update.
void InstallTemplateSaving();
