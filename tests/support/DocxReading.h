#pragma once
// A second reader of the word-processor documents the project writes: Debian's python3-docx, which
// holds a package to its relationships and content types and reads the body as another program would.

#include "tests/support/RunProgram.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// What the reader found in a document: the body's paragraphs, every table cell (in document order, row
// by row), and the pictures (inline or floating) anywhere in the body. `error` says why it could not
// open the document; empty when it could.
struct DocxContents {
  std::vector<std::string> paragraphs;
  std::vector<std::string> cells;
  int pictures = 0;
  std::string error;

  bool HasParagraph(const std::string& text) const
  {
    for (const std::string& paragraph : paragraphs)
      if (paragraph.find(text) != std::string::npos)
        return true;
    return false;
  }
  bool HasCell(const std::string& text) const
  {
    for (const std::string& cell : cells)
      if (cell == text)
        return true;
    return false;
  }
};

inline DocxContents ReadDocx(const std::filesystem::path& file)
{
  // One line a finding; a line break inside a text would start a new one, so it reads as a blank.
  static const char* const kScript =
      "import sys, docx\n"
      "sys.stdout.reconfigure(encoding='utf-8')\n"
      "def line(kind, text): print(kind + '\\t' + text.replace('\\r', ' ').replace('\\n', ' '))\n"
      "try:\n"
      "    document = docx.Document(sys.argv[1])\n"
      "except Exception as error:\n"
      "    line('error', type(error).__name__ + ': ' + str(error)); sys.exit(0)\n"
      "for paragraph in document.paragraphs: line('paragraph', paragraph.text)\n"
      "for table in document.tables:\n"
      "    for row in table.rows:\n"
      "        for cell in row.cells: line('cell', cell.text)\n"
      "blips = document.element.body.xpath('.//*[local-name()=\"blip\"]')\n"
      "line('pictures', str(len(blips)))\n";
  DocxContents contents;
  const ProgramRun run = RunProgram({"/usr/bin/python3", "-c", kScript, file.string()}, std::chrono::seconds(60));
  if (run.status != 0) {
    contents.error = "python3-docx did not run (is the package installed?)";
    return contents;
  }
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t tab = line.find('\t');
    const std::string kind = line.substr(0, tab);
    const std::string text = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    if (kind == "paragraph")
      contents.paragraphs.push_back(text);
    else if (kind == "cell")
      contents.cells.push_back(text);
    else if (kind == "pictures")
      contents.pictures = std::stoi(text);
    else if (kind == "error")
      contents.error = text;
  }
  return contents;
}
