/*
 * Runs pdftotext on one page of a PDF, picks the words out of its -bbox output with a regular
 * expression, and joins or searches them so that tests can check printed text. A command that
 * yields nothing gives an empty list, and so an empty text.
 */
#pragma once
// The words of a printed page as pdftotext reads them back from the file.

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

// One word pdftotext finds on a page, in points from the top left corner.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline std::string RunCommand(const std::string& command)
{
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return output;
  char buffer[4096];
  while (const std::size_t read = fread(buffer, 1, sizeof buffer, pipe))
    output.append(buffer, read);
  pclose(pipe);
  return output;
}

inline std::vector<PdfWord> WordsOf(const std::filesystem::path& file, int page)
{
  const std::string page_ = std::to_string(page);
  const std::string html =
      RunCommand("pdftotext -f " + page_ + " -l " + page_ + " -bbox '" + file.string() + "' - 2>/dev/null");
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return words;
}

inline std::string TextOf(const std::vector<PdfWord>& words)
{
  std::string text;
  // One space joins the words, so a gap of several spaces on the page reads as one.
  for (const PdfWord& word : words)
    text += (text.empty() ? "" : " ") + word.text;
  return text;
}

// Returns the first exact match, or null; the pointer holds only while the vector lives unchanged.
inline const PdfWord* Find(const std::vector<PdfWord>& words, const std::string& text)
{
  for (const PdfWord& word : words)
    if (word.text == text)
      return &word;
  return nullptr;
}
