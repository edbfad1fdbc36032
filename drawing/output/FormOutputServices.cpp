/*
 * Routes the print output's questions about form items through one slot of installed functions.
 * Each wrapper copies the set, tests the one function it needs and otherwise takes a fallback, so
 * callers need no check of their own. The output state helpers work on the item alone and do not
 * use the slot.
 */
#include "drawing/output/FormOutputServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "geometry/SPoint.h"
#include "geometry/SRect.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
ServiceSlot<FormOutputServices> gFormOutputServices;
}  // namespace

FormOutputServices SetFormOutputServices(FormOutputServices services)
{
  return gFormOutputServices.Exchange(std::move(services));
}

FormOutputServices GetFormOutputServices()
{
  return gFormOutputServices.Get();
}

int LayoutRichTextItem(kShape& item, const kDgmScale& scale, CDC& dc, int from, std::int32_t& height)
{
  const FormOutputServices services = gFormOutputServices.Get();
  if (services.layoutRichText)
    return services.layoutRichText(item, scale, dc, from, height);
  // The fallback ignores `from`; its 0 tells the caller that no text remains.
  height = item.Qry_Bounds().Height();
  return 0;
}

void SetFormItemFrame(kShape& item, const SRect& frame)
{
  const FormOutputServices services = gFormOutputServices.Get();
  if (services.setFrame) {
    services.setFrame(item, frame);
    return;
  }
  // 64-bit differences: the frame and the bounds may lie at opposite ends of the coordinate range.
  const SRect bounds = item.Qry_Bounds();
  // Only the position changes, not the size: frame left 100 and bounds left 40 move the item by
  // 60.
  item.Exec_Offset(SPoint(SaturateCoordinate(std::int64_t{frame.left} - bounds.left),
                          SaturateCoordinate(std::int64_t{frame.top} - bounds.top)));
}

bool FormTextOverflow(kShape& item, SDC& dc, std::string& rest)
{
  const FormOutputServices services = gFormOutputServices.Get();
  return services.textOverflow && services.textOverflow(item, dc, rest);
}

bool SetFormTextItemText(kShape& item, const std::string& text)
{
  const FormOutputServices services = gFormOutputServices.Get();
  return services.setItemText && services.setItemText(item, text);
}

bool HasOutputState(const kShape& item, DWORD bits)
{
  // All the bits asked for must be set, not just one of them.
  return item.Qry_StateFlag(bits) == bits;
}

void MarkOutputState(kShape& item, DWORD bits)
{
  item.SetEditState(item.Qry_EditState() | bits);
}
