// XSL transformations over untrusted source XML: a fixed small stylesheet that copies, walks, counts
// through the node-set function and follows a reference the source names with document(), so that the
// parser, the engine and the read confinement all see crafted input.

#include "fuzz/FuzzScratchFile.h"
#include "markup/XslTransform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr const char* kStylesheet =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
    "xmlns:msxsl=\"urn:schemas-microsoft-com:xslt\">"
    "<xsl:output method=\"xml\" encoding=\"UTF-16\"/>"
    "<xsl:variable name=\"items\"><xsl:for-each select=\"//*\"><Item><xsl:value-of select=\"name()\"/></Item>"
    "</xsl:for-each></xsl:variable>"
    "<xsl:template match=\"/\"><CASEBOOK><Count><xsl:value-of select=\"count(msxsl:node-set($items)/Item)\"/>"
    "</Count><Linked><xsl:copy-of select=\"document(string(/*/@href))\"/></Linked><xsl:apply-templates/>"
    "</CASEBOOK></xsl:template>"
    "<xsl:template match=\"*\"><xsl:element name=\"E\"><xsl:copy-of select=\"@*\"/><xsl:apply-templates/>"
    "</xsl:element></xsl:template>"
    "</xsl:stylesheet>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static FuzzScratchFile source("source.xml");
  static FuzzScratchFile stylesheet("transform.xsl");
  static const std::filesystem::path& xsl =
      stylesheet.Write(reinterpret_cast<const std::uint8_t*>(kStylesheet), std::strlen(kStylesheet));
  source.Write(data, size);
  markup::TransformXmlFile(source.Path().string(), xsl.string(), xsl.parent_path().string());
  return 0;
}
