#pragma once
// What the word-processor generator's picture placements share: a placeholder's box as whole numbers,
// its job text, and the deletion of a prepared picture with the record its absence leaves.

#include "generators/pictures/DiagramPlacement.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace office::docx {
class Shape;
}

namespace generators {

class FormItemInfoCls;
class RunTempFolder;

// The stacking command that sends a shape behind the others (still in front of the text).
constexpr int kWordSendToBack = 1;
// A range collapsed to its end.
constexpr int kWordCollapseEnd = 0;
// The break kind of a page break.
constexpr int kWordPageBreak = 7;

// The placeholder's left, top, width and height in points, each rounded half to even.
Box BoxOf(const office::docx::Shape& placeholder);
// The text of the placeholder's text box, its image job; empty for a shape without a text box.
std::string JobTextOf(const office::docx::Shape& placeholder);
// Characters of a UTF-8 text, so that one accented letter counts once.
std::size_t CharacterCount(const std::string& text);
// The run's template of the name (see FindTemplateFile); a name that finds none fails with
// kFileNotFound (GeneratorError), as inserting a missing file does.
std::string WordTemplateFile(const FormItemInfoCls& collector, const std::string& name);
// Deletes the prepared picture from the run's folder; a picture that was never written fails with
// kFileNotFound (GeneratorError), as the deletion of a missing file does.
void DeletePrepared(RunTempFolder& folder, const std::filesystem::path& file);

}  // namespace generators
