/*
 * Keeps a web editor drawing as two texts and derives its image layer from the picture text.
 * Loading and SetPicture both end in Exec_Rebuild, and Exec_SetSvgDrawing reaches it through
 * SetPicture, so on these paths the layer follows the text. Copying takes the layers from the base
 * class instead and decodes nothing.
 */
#include "shapes-symbols/webdrawing/kSvgDrawing.h"

#include "afx/CArchive.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/layers/kLayer.h"
#include "shapes-symbols/webdrawing/WebPicture.h"

IMPLEMENT_SERIAL(kSvgDrawing, kDrawing, SerialSchemaOf("kSvgDrawing"))

namespace svg_drawing {
// The scale of a new web editor drawing: inches on the page, feet in the world, 1 to 20, at the
// configured resolution.
kDgmScale WebDrawingScale()
{
  const kGlobals* globals = GetCurrentGlobals();
  // Without current globals the resolution of the scale is 0.
  const auto luPerFoot = static_cast<std::int16_t>(globals ? globals->GetLuPerFoot() : 0);
  return kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 20.0, luPerFoot);
}
}  // namespace svg_drawing

kSvgDrawing::kSvgDrawing() = default;

kSvgDrawing::kSvgDrawing(const std::string& name) : kDrawing(name, svg_drawing::WebDrawingScale())
{
  Exec_SetName(name);
}

kSvgDrawing::kSvgDrawing(const kSvgDrawing& other)
    : kDrawing(other), m_documentText(other.m_documentText), m_pictureText(other.m_pictureText)
{}

void kSvgDrawing::Serialize(CArchive& ar)
{
  kDrawing::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_documentText << m_pictureText;
    return;
  }
  ar >> m_documentText >> m_pictureText;
  // Has to come after both reads, because it decodes the picture text just loaded.
  Exec_Rebuild();
}

std::unique_ptr<kShape> kSvgDrawing::Clone() const
{
  return std::make_unique<kSvgDrawing>(*this);
}

void kSvgDrawing::Draw(SDC& /*dc*/) {}

bool kSvgDrawing::Qry_SvgDrawing(std::string& svgMarkup, std::string& streamText) const
{
  svgMarkup = m_documentText;
  streamText = m_pictureText;
  return true;
}

bool kSvgDrawing::Exec_SetSvgDrawing(const std::string& name, const std::string& svgMarkup,
                                     const std::string& streamText)
{
  // A temporary drawing of that name supplies the flag and the editor's scale. Its content is
  // taken over first, and the two texts are set on top of it.
  kSvgDrawing named(name);
  Exec_TakeOverContent(named);
  m_documentText = svgMarkup;
  SetPicture(streamText);
  return true;
}

void kSvgDrawing::SetPicture(const std::string& text)
{
  m_pictureText = text;
  Exec_Rebuild();
}

void kSvgDrawing::Exec_Rebuild()
{
  // Removed before decoding, so the early return below cannot leave the layer of an earlier
  // picture behind.
  Exec_RemoveAllLayers();
  std::unique_ptr<kShape> image = web_picture::MakeImage(m_pictureText, kWorldBox);
  if (!image)
    return;
  auto layer = std::make_unique<kLayer>(kImageLayer);
  layer->Exec_AddShape(std::move(image), false);
  Exec_AppendLayer(std::move(layer));
}
