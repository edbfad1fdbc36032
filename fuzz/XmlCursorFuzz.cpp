// The XML cursor: any text parses or is refused; a parsed document is walked element by element
// through the cursor, and its text parses again to the same text.

#include "markup/XmlCursor.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
  return 0;
}
