#pragma once
// Which sections the Save-as-XML export writes and how it delivers images.

#include <string>

struct SaveAsXmlOptions {
  bool metadata = true;
  bool latentData = true;
  bool forms = true;
  // The drawing viewports of the form pages; only written together with the forms.
  bool diagrams = true;
  bool attachedImages = true;
  bool attachedNonImages = true;
  // Images as paths of files in the work folder ("ImageFile") instead of Base64 ("ImageBits").
  bool imagesAsFiles = false;

  // The [SaveAsXml] settings (InclMetadata, InclLatentData, InclForms, InclDiagrams,
  // InclAttachImages, InclAttachNonImages; each 1 by default), replaced whole by a content
  // selection that parses: every section starts excluded, then either each "Content" child of
  // its root names one section ("Metadata", "LatentData", "Forms", "Diagrams", "AttachedImages",
  // "AttachedNonImages"; any case), or, when the root has no "Content" child, each of those names
  // present as a child of the root includes its section, and "AttachedImages" with Delivery="file"
  // (any case) asks for image files. The other Delivery attributes and Resample change nothing.
  static SaveAsXmlOptions Read(const std::string& contentSelection);
  // Whether the drawing viewports deliver their pictures as files: the selection parses, its root is
  // "XmlContent" and its child "Diagrams" has Delivery="file" (any case). Inline otherwise.
  static bool DiagramFileDelivery(const std::string& contentSelection);
  // The same for the pictures of the evidence links: the child "AttachedImages".
  static bool ImageFileDelivery(const std::string& contentSelection);
};
