// The image shape on the clipboard: its adjusted picture for other programs and a clone of it in the
// module's private block, and the preparation of a pasted image.
#include "afx/MessageBox.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/ClipboardDataSource.h"
#include "core/seams/desktop/ClipboardServices.h"
#include "core/settings/CachedSettingQueries.h"
#include "images/shape/kImage.h"
#include "shapes/blocks/ShapeClipBlock.h"

void kImage::CopyToClipboard(ICasebookDocument* document, const kDgmScale& scale)
{
  std::string error;
  if (!LoadFromDocument(document, error)) {
    if (!error.empty() && IsMessageDisplayOn())
      AfxMessageBox(error, MB_OK | MB_ICONERROR);
    return;
  }
  // The decoded pixels themselves are adjusted and then let go: they are decoded afresh when next
  // needed, so no second copy of a large photograph is held meanwhile.
  ApplyEffects(m_decoded);
  ApplyVisibility(m_decoded);
  ClipboardContent content;
  ClipboardDataSource source(content);
  m_decoded.CopyToDataSource(source);
  m_decoded.Free();
  ResetDisplayImage();
  const std::unique_ptr<kShape> clone = Clone();
  const kGlobals* globals = GetCurrentGlobals();
  content.privateFormat = globals != nullptr ? globals->GetCmdClipFormat() : 0;
  content.privateBlock = WriteShapeClipBlock(scale, {clone.get()});
  SetClipboardContent(content);
}

void kImage::PrepareForPaste(const SPoint* target)
{
  std::string ignored;
  LoadFromDocument(nullptr, ignored);
  const SPoint centre = target != nullptr ? *target : SPoint(0, 0);
  const SPoint current = Qry_Bounds().Qry_Center();
  Exec_Offset(SPoint(centre.x - current.x, centre.y - current.y));
}
