/*
 * Forwards each call to the wrapped image and returns its result code unchanged; LoadThumbnail
 * only reorders and converts its arguments.
 */
#include "images/startup/ImageWrapper.h"

int ImageWrapper::FromDC(CDC& dc, const RECT& rect)
{
  return m_image.FromDC(dc, rect.left, rect.top, rect.right, rect.bottom);
}

int ImageWrapper::ToBitmap(CBitmap& bitmap)
{
  return m_image.ToBitmap(bitmap);
}

int ImageWrapper::LoadThumbnail(const std::string& path, SIZE& size, unsigned flags)
{
  return m_image.LoadThumbnail(path, static_cast<int>(flags), &size);
}
