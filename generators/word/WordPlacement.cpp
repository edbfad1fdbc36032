/*
 * Reads a placeholder's box and job text, finds templates and deletes prepared pictures; a
 * template or picture that is missing ends in a GeneratorError with kFileNotFound.
 */
#include "generators/word/WordPlacement.h"

#include "com/variants/RoundHalfEven.h"
#include "generators/base/GeneratorError.h"
#include "generators/base/RunTempFolder.h"
#include "generators/base/TemplateNames.h"
#include "generators/collector/FormItemInfoCls.h"
#include "office/document/Shape.h"

#include <system_error>

namespace generators {

Box BoxOf(const office::docx::Shape& placeholder)
{
  // Rounding comes before the cast, which alone would cut 3.9 to 3; a half goes to the even
  // neighbour, so 2.5 gives 2 and 3.5 gives 4.
  const auto whole = [](double points) { return static_cast<std::int32_t>(RoundHalfEven(points)); };
  return {whole(placeholder.Left()), whole(placeholder.Top()), whole(placeholder.Width()), whole(placeholder.Height())};
}

std::string JobTextOf(const office::docx::Shape& placeholder)
{
  // An empty frame made elsewhere may carry no text box at all: it holds no text.
  const office::docx::TextFrame frame = placeholder.GetTextFrame();
  return frame.HasText() ? frame.TextRange().Text() : std::string();
}

std::size_t CharacterCount(const std::string& text)
{
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: é, stored as C3 A9, counts
  // once.
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++count;
  return count;
}

std::string WordTemplateFile(const FormItemInfoCls& collector, const std::string& name)
{
  const std::string file = FindTemplateFile(collector.TemplatePath(), name);
  if (file.empty())
    throw GeneratorError(kFileNotFound, "File not found: " + name);
  return file;
}

void DeletePrepared(RunTempFolder& folder, const std::filesystem::path& file)
{
  // With an error code, a path that cannot be queried reads as missing instead of throwing a
  // filesystem_error.
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error))
    throw GeneratorError(kFileNotFound, "File not found");
  folder.Delete(file);
}

}  // namespace generators
