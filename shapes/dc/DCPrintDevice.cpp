/*
 * Hands out SDCs flagged as output, which therefore make no SaveDC call on the device.
 */
#include "shapes/dc/DCPrintDevice.h"

#include "shapes/dc/SDC.h"

std::unique_ptr<DrawContext> DCPrintDevice::CreateDrawContext(const kDgmScale& scale)
{
  return std::make_unique<SDC>(&m_dc, scale, true);
}
