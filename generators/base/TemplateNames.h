#pragma once
// Template files named by the casebook's form values. A value is taken only as a bare file name
// inside the template folder: a value with a separator, ".." or one that leads out of the folder
// through a link names no template, so no form value opens a file elsewhere.

#include <string>

namespace generators {

// The path the run names a template by: the folder, "/", the name.
std::string TemplatePath(const std::string& folder, const std::string& name);

// The existing template file the name stands for in the folder, matched without regard to case (the
// names come from Windows-era casebooks); a ".ppt" or ".pot" name that is not there gives its
// ".pptx" or ".potx" sibling, the format the presentation model reads. Empty when the name is not a
// bare file name, no such file exists or it lies outside the folder.
std::string FindTemplateFile(const std::string& folder, const std::string& name);

}  // namespace generators
