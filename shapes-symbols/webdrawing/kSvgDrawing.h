#pragma once
// A scene made in the browser-based web diagram editor. It keeps the two texts the editor hands back:
// its own document, given back to the editor when the scene opens again, and the rendered picture as
// Base64 text. Inside the casebook it is an ordinary drawing: its only layer, "Image", holds one image
// shape of the decoded picture fitted into a fixed world box, so printing, export and thumbnails work
// through the drawing code. The layer is derived: rebuilt whenever the picture changes or is loaded.

#include "drawing/drawings/kDrawing.h"

#include <string>

class kSvgDrawing : public kDrawing {
  DECLARE_SERIAL(kSvgDrawing)

public:
  // The picture is fitted into (0, 0) to (kWorldBox, -kWorldBox) in world units.
  static constexpr std::int32_t kWorldBox = 10000;
  // The name of the picture's layer.
  static constexpr const char* kImageLayer = "Image";

  // Empty name, both texts empty, no layers.
  kSvgDrawing();
  // The name, page unit inch, world unit foot, ratio 20.0 and the configured resolution; both texts
  // empty. The name-is-GUID flag (flag set 2, mask 16) follows the name.
  explicit kSvgDrawing(const std::string& name);
  kSvgDrawing(const kSvgDrawing& other);

  // The drawing's record, then the document and the picture text as archived strings (no schema
  // byte of their own); loading rebuilds the picture's layer.
  void Serialize(CArchive& ar) override;
  std::unique_ptr<kShape> Clone() const override;
  // Nothing of its own: the clipped paint of the drawing paints its layers.
  void Draw(SDC& dc) override;

  // The editor's document and the picture text.
  bool Qry_SvgDrawing(std::string& svgMarkup, std::string& streamText) const override;
  // The name with the editor's scale (as a new drawing of that name has them), then both texts and
  // the rebuild; the layers before go.
  bool Exec_SetSvgDrawing(const std::string& name, const std::string& svgMarkup,
                          const std::string& streamText) override;
  const std::string& Qry_DocumentText() const { return m_documentText; }
  const std::string& Qry_PictureText() const { return m_pictureText; }
  // The web editor bridge stores the editor's document here as it returned it.
  void SetDocumentText(const std::string& text) { m_documentText = text; }
  // The picture text, then the rebuild.
  void SetPicture(const std::string& text);
  // Removes every layer; a picture that decodes to a PNG, JPEG, GIF or BMP image with a width comes
  // back as the image shape on the layer "Image". Anything else leaves the drawing without layers
  // and both texts as they are.
  void Exec_Rebuild();

private:
  std::string m_documentText;
  std::string m_pictureText;
};
