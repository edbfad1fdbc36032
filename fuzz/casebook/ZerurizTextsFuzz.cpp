// Zeruriz texts and latent data from outside: the first byte chooses how the rest is read, with the
// stand-in parts of the casebook tests. 0: a zeruriz text file and, after the first NUL byte, a
// customization file, applied to a casebook, and the string list built from the text file. 1: an MGRS
// reference in a form item, from which a casebook derives its position.

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void ApplyTexts(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile texts("texts.xml");
  static FuzzScratchFile customization("custom.xml");
  const std::uint8_t* split = std::find(data, data + size, 0);
  texts.Write(data, static_cast<std::size_t>(split - data));
  const bool withCustomization = split != data + size;
  if (withCustomization)
    customization.Write(split + 1, static_cast<std::size_t>(data + size - split - 1));
  CCasebookDoc casebook;
  casebook.ApplyZerurizTexts(texts.Path().string(), withCustomization ? customization.Path().string() : "");

  XmlCursor document;
  XmlCursor list;
  if (document.Parse(std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(split - data))))
    CCasebookDoc::WriteZerurizStringList(document, list);
}

void StorePosition(const std::uint8_t* data, std::size_t size)
{
  auto workbook = std::make_unique<StandInWorkbook>();
  FakeDrawing& form = workbook->Add("Form");
  form.properties = {{82, "1"}};
  form.formItems = {{{{1122, "10"}}, std::string(reinterpret_cast<const char*>(data), size)}};
  CCasebookDoc casebook(std::move(workbook));
  casebook.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  casebook.StoreLatentData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static const CasebookTestParts parts;
  if (size == 0)
    return 0;
  if (data[0] % 2 == 0)
    ApplyTexts(data + 1, size - 1);
  else
    StorePosition(data + 1, size - 1);
  return 0;
}
