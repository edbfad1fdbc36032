// Template metadata from outside: template files come from other people. The first byte picks the
// reader, the rest is its input: 0 a record's SetMetadata, 1 the dialogs' ParseTemplateMetadata (and
// what BuildTemplateMetadata writes of the fields), 2 the composite reader, 3 the translations reader,
// 4 the scan's reading of a template file (header and metadata).

#include "fuzz/FuzzScratchFile.h"
#include "markup/XmlCursor.h"
#include "templates/library/CTemplateDictionary.h"
#include "templates/records/CTemplateInfo.h"
#include "templates/records/TemplateTranslations.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile file("Template.pwdt");
  if (size == 0)
    return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 5) {
  case 0: {
    CTemplateInfo info;
    info.SetMetadata(text, file.Path().parent_path().string(), "de");
    break;
  }
  case 1: {
    std::vector<std::string> fields;
    CTemplateDictionary::ParseTemplateMetadata(text, fields);
    if (!fields.empty()) {
      const std::vector<std::string> keywords(fields.begin() + 6, fields.end());
      CTemplateDictionary::ParseTemplateMetadata(CTemplateDictionary::BuildTemplateMetadata(fields, keywords), fields);
    }
    break;
  }
  case 2: {
    CTemplateDictionary dictionary;
    auto document = std::make_unique<XmlCursor>();
    document->Parse(text);
    dictionary.SetCompositeDocument(std::move(document));
    dictionary.ParseTemplateMetadataComposite();
    break;
  }
  case 3: {
    XmlCursor document;
    document.Parse(text);
    CTemplateInfo info("Streets\\Incident\\Example\\a");
    TemplateTranslations::Apply(document, "Streets\\Incident\\Example\\a", info);
    break;
  }
  default: {
    file.Write(data + 1, size - 1);
    CTemplateDictionary dictionary;
    dictionary.LoadTemplateFromFile(file.Path().string());
    break;
  }
  }
  return 0;
}
