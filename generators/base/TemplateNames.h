#pragma once
// Template files named by the casebook's form values. A value is taken only as a bare file name
// inside the template folder: a value with a separator, ".." or one that leads out of the folder
// through a link names no template, so no form value opens a file elsewhere.

#include <string>

namespace generators {

// The path the run names a template by: the folder, "/", the name.
std::string TemplatePath(const std::string& folder, const std::string& name);

// The existing template file the name stands for in the folder, matched without regard to case (the
// names come from Windows-era casebooks). A binary name stands for its converted file, the format the
// office layer reads: ".ppt" and ".pot" for the name with "x" appended, ".doc" and ".dot" for that or
// else the other OOXML form of the base name (".dotx", ".docx"); the binary file itself is never
// taken. Empty when the folder is empty, the name is not a bare file name, no such file exists or it
// lies outside the folder.
std::string FindTemplateFile(const std::string& folder, const std::string& name);

// The slide name a template gives its slides for links: its file name up to the first "."; a name
// without "." fails with kInvalidProcedureCall (GeneratorError), as taking -1 characters does.
std::string TemplateSlideName(const std::string& templateName);

}  // namespace generators
