#include "PdfFileFacts.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

PdfFileFacts ReadPdfFileFacts(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PdfFileFacts facts;
  if (bytes.rfind("%PDF-", 0) != 0)
    return facts;
  // A page object's type is "/Page" not followed by a name character ("/Pages" is the page tree).
  const std::regex page(R"(/Type\s*/Page(?![A-Za-z]))");
  facts.pages =
      static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
  const std::regex mediaBox(R"(/MediaBox\s*\[\s*[-\d.]+\s+[-\d.]+\s+([-\d.]+)\s+([-\d.]+)\s*\])");
  std::smatch box;
  if (std::regex_search(bytes, box, mediaBox)) {
    facts.widthPoints = std::stod(box[1].str());
    facts.heightPoints = std::stod(box[2].str());
  }
  return facts;
}
