/*
 * Runs poppler's command line tools with a deadline and parses their standard output: word boxes
 * and the page count by regular expression, page pixels from a binary picture. A run that yields
 * no usable output ends as an empty result or 0, not as an exception.
 */
#include "tests/support/PdfWords.h"

#include "tests/support/RunProgram.h"

#include <regex>
#include <sstream>

namespace {

constexpr std::chrono::seconds kDeadline(120);

}  // namespace

std::vector<PdfWord> WordsOf(const std::filesystem::path& file, int page)
{
  const auto number = std::to_string(page);
  const auto html =
      RunProgram({"pdftotext", "-f", number, "-l", number, "-bbox", file.string(), "-"}, kDeadline).output;
  // The "re" delimiter is needed because the pattern itself contains )", which would end a plain
  // raw string. Entities such as &amp; stay in the word as written.
  const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return words;
}

std::string TextOf(const std::vector<PdfWord>& words)
{
  std::string text;
  for (const PdfWord& word : words)
    text += (text.empty() ? "" : " ") + word.text;
  return text;
}

// The pointer refers into the caller's vector, so it holds only while that vector lives and is not
// changed.
const PdfWord* Find(const std::vector<PdfWord>& words, const std::string& text)
{
  for (const PdfWord& word : words)
    if (word.text == text)
      return &word;
  return nullptr;
}

int PdfPageCount(const std::filesystem::path& file)
{
  const auto info = RunProgram({"pdfinfo", file.string()}, kDeadline).output;
  std::smatch pages;
  // The leading line break keeps "Pages:" inside another line, such as a title, from matching.
  const std::regex line(R"(\nPages:\s+([0-9]+))");
  return std::regex_search(info, pages, line) ? std::stoi(pages[1]) : 0;
}

std::vector<std::uint8_t> PdfPagePixels::At(int x, int y) const
{
  if (x < 0 || y < 0 || x >= width || y >= height)
    return {};
  // Row by row from the top; 64-bit offsets for large pages.
  const auto offset = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                      static_cast<std::size_t>(channels);
  // On a page 10 pixels wide with 3 channels, pixel (2, 1) starts at (1 * 10 + 2) * 3 = 36 and
  // gives bytes 36 to 38.
  return {pixels.begin() + static_cast<std::ptrdiff_t>(offset),
          pixels.begin() + static_cast<std::ptrdiff_t>(offset + static_cast<std::size_t>(channels))};
}

PdfPagePixels RenderPdfPage(const std::filesystem::path& file, int page, int dpi, bool grey)
{
  const auto number = std::to_string(page);
  std::vector<std::string> arguments{"pdftoppm", "-r", std::to_string(dpi), "-singlefile", "-f", number, "-l", number};
  if (grey)
    arguments.push_back("-gray");
  arguments.push_back(file.string());
  // No output root: the picture comes on standard output, as PGM (P5) or PPM (P6).
  std::istringstream in(RunProgram(arguments, kDeadline).output);
  PdfPagePixels rendered;
  std::string magic;
  int maximum = 0;
  in >> magic >> rendered.width >> rendered.height >> maximum;
  // Exactly one whitespace byte separates the header from the pixels; skipping more could swallow
  // pixels whose value looks like a blank.
  in.get();
  rendered.channels = magic == "P5" ? 1 : 3;
  // Empty output leaves the magic empty and fails here. A maximum of 255 means one byte a channel,
  // which the size below relies on.
  if ((magic != "P5" && magic != "P6") || maximum != 255 || rendered.width <= 0 || rendered.height <= 0)
    return {};
  rendered.pixels.resize(static_cast<std::size_t>(rendered.width) * static_cast<std::size_t>(rendered.height) *
                         static_cast<std::size_t>(rendered.channels));
  in.read(reinterpret_cast<char*>(rendered.pixels.data()), static_cast<std::streamsize>(rendered.pixels.size()));
  // A picture cut off midway, as when the deadline ends the program, counts as not rendered.
  if (in.gcount() != static_cast<std::streamsize>(rendered.pixels.size()))
    return {};
  return rendered;
}
