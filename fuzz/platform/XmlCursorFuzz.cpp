// The XML cursor: any text parses or is refused; a parsed document is walked element by element
// through the cursor, and its text parses again to the same text. The same bytes as a file opened
// for reading (their encoding taken from a byte-order mark or the declaration) are walked likewise
// and stay open.

#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Visits every element below the top level once, depth first, reading what a reader reads.
void Walk(XmlCursor& xml)
{
  xml.Reset();
  int depth = 0;
  for (;;) {
    if (xml.FindNext()) {
      xml.Name();
      xml.Data();
      xml.Attribute("id");
      xml.FindChild();
      xml.ChildName();
      xml.ChildData();
      xml.ChildAttribute("name");
      xml.ResetChild();
      if (xml.Enter()) {
        ++depth;
        xml.ResetMain();
      }
      continue;
    }
    if (depth == 0 || !xml.Leave())
      break;
    --depth;
  }
}

// The file the input is written to for opening, one per process, removed when the process ends.
struct InputFile {
  InputFile()
      : path(std::filesystem::temp_directory_path() / ("quenda-fuzz-xml-cursor-" + std::to_string(::getpid()) + ".xml"))
  {}
  ~InputFile()
  {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::filesystem::path path;
};
const InputFile g_inputFile;

void OpenForReading(std::string_view bytes)
{
  {
    std::ofstream out(g_inputFile.path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  XmlCursor xml;
  const bool opened = xml.OpenForReading(g_inputFile.path);
  if (opened != xml.IsOpenForReading() || opened != xml.IsWellFormed()) {
    std::fprintf(stderr, "an opened document is open exactly when it is well-formed\n");
    std::abort();
  }
  if (!opened)
    return;
  Walk(xml);
  xml.Text(XmlCursor::LineBreak::kCrLf);
  if (!xml.IsOpenForReading()) {
    std::fprintf(stderr, "reading closed the document open for reading\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  XmlCursor xml;
  if (xml.Parse(text)) {
    Walk(xml);
    xml.Reset();
    if (xml.FindNext())
      xml.Markup();
    xml.FindPath("/a/b");
    const std::string written = xml.Text();
    XmlCursor again;
    if (!again.Parse(written) || again.Text() != written) {
      std::fprintf(stderr, "the written document does not read back the same: %s\n", again.Error().c_str());
      std::abort();
    }
  }

  XmlCursor host;
  host.AddElement("host");
  host.AddMarkup(text);

  OpenForReading(text);
  return 0;
}
