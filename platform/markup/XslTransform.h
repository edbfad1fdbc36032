#pragma once
// XSL transformations of XML files, over libxslt.
//
// Sources and stylesheets may come from files of any origin, so the engine is kept to a safe form:
// - documents are parsed without network access, without loading external DTDs and without
//   substituting external entities (an entity naming a local file stays an unexpanded reference);
// - a transformation may not write files, create folders or use the network; `document()` and
//   imported or included stylesheets are read only from inside the readable folder (none at all
//   when it is empty);
// - the EXSLT functions are available, and the node-set function also under the namespace
//   "urn:schemas-microsoft-com:xslt" that stylesheets of other engines use for it. Script blocks in
//   that namespace are not supported: a stylesheet holding one fails.
//
// The result text is always UTF-8: a declared output encoding is replaced by "UTF-8", also in the
// result's XML declaration, so the text says what it is.

#include <string>

namespace markup {

struct XslTransformResult {
  bool ok = false;
  // The whole result text (UTF-8, no byte-order mark) when ok.
  std::string text;
  // Why it failed: the parser's or the engine's own message, one line per message.
  std::string reason;
};

// Applies the stylesheet at `xslPath` to the XML at `sourcePath`. Safe to call from any thread.
XslTransformResult TransformXmlFile(const std::string& sourcePath, const std::string& xslPath,
                                    const std::string& readableFolder);

}  // namespace markup
