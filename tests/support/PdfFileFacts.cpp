#include "PdfFileFacts.h"

#include <cstdio>
#include <cstdlib>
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

std::vector<PdfPageSize> PdfInfoPageSizes(const std::filesystem::path& file)
{
  std::vector<PdfPageSize> sizes;
  // -l with a large last page lists every page's size; the path is quoted for the shell.
  FILE* pipe = popen(("pdfinfo -f 1 -l 100000 '" + file.string() + "' 2>/dev/null").c_str(), "r");
  if (!pipe)
    return sizes;
  const std::regex size(R"(^Page\s+\d+\s+size:\s+([\d.]+)\s+x\s+([\d.]+)\s+pts)");
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) {
    const std::string line(buffer);
    std::smatch match;
    if (std::regex_search(line, match, size))
      sizes.push_back({std::strtod(match[1].str().c_str(), nullptr), std::strtod(match[2].str().c_str(), nullptr)});
  }
  if (pclose(pipe) != 0)
    return {};
  return sizes;
}
