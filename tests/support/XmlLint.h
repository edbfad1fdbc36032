#pragma once
// A second opinion on an XML file from a reader that is not the project's: libxml2's xmllint, which
// holds a file to XML 1.0 (characters, references, well-formedness) where the project's reader is
// lenient.

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

// What xmllint says against the file; empty when it takes the file as well-formed XML.
inline std::string XmlLintComplaints(const std::filesystem::path& file)
{
  const std::string command = "xmllint --noout '" + file.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe)
    return "xmllint could not be started";
  std::string said;
  std::array<char, 512> chunk{};
  while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe))
    said.append(chunk.data(), read);
  const int status = ::pclose(pipe);
  return status == 0 ? said : said.empty() ? "xmllint failed" : said;
}
