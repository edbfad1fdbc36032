// The scene output of the control: exports, printing, import, field measurements, a dimension, and
// the control's face.

#include "com/variants/Bstr.h"
#include "com/variants/Variant.h"
#include "control/controls/CDrawControlBase.h"
#include "control/controls/IOwnerControl.h"
#include "control/controls/PrinterContexts.h"
#include "core/language/LoadResString.h"
#include "core/seams/desktop/BusyIndicator.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"
#include "shapes/dc/DCPrintDevice.h"

#include <boost/algorithm/string/predicate.hpp>
#include <functional>

namespace control_export {

// DrawingWorkbookOf answers this number both when the document holds no workbook and when it holds
// one that is not a kWrkBk.
constexpr UINT kWorkbookException = 5683;  // "GetWorkBook exception"
// This string and the next are bare frames: the text the user reads is a second string, loaded and
// passed in as Arg1.
constexpr UINT kExportBytesString = 5645;  // "%1"
constexpr UINT kExportUrlString = 5638;    // "%1"
constexpr UINT kFormatsString = 6783;      // "Supported image export formats are: ..."
constexpr UINT kNotFtpString = 6751;       // "FTP service not selected"
// Counted in bytes of the std::string; SceneGetDimension replaces a longer unit name instead of
// failing.
constexpr std::size_t kLongestUnits = 9;

// A format is an image file extension; one that could name a folder, a drive or a parent reaches no
// file name.
bool IsBareFormat(const std::string& format)
{
  // "png" passes, while "a/png", "C:png" and "..png" are refused. An empty format passes too, so
  // what it means is left to the export itself.
  return format.find_first_of("/\\:") == std::string::npos && format.find("..") == std::string::npos;
}

// The host's printing context as the print placement reads it: its own capabilities, which a
// context may answer differently from its device.
class HostPrintDevice : public DCPrintDevice {
public:
  // The base class works on the context's device context, while the override below answers from
  // the context object. Only a reference is kept, so the context must outlive this device.
  explicit HostPrintDevice(PrinterContext& context) : DCPrintDevice(context.Dc()), m_context(context) {}
  int GetDeviceCaps(int index) const override { return m_context.GetDeviceCaps(index); }

private:
  PrinterContext& m_context;
};

// The workbook as the drawing model's; 5683 when the document holds another or none. `workbook` is
// read once every argument is evaluated: the check before it fills it.
kResult DrawingWorkbookOf(kResult result, IWorkbook* const& workbook, kWrkBk*& drawings, int line)
{
  // A failed check leaves `drawings` null without looking at the workbook. The cast of a null
  // workbook also gives null, so one test below covers both a missing workbook and one of another
  // class.
  drawings = result.m_ok ? dynamic_cast<kWrkBk*>(workbook) : nullptr;
  if (result.m_ok && !drawings)
    return kResult(false, control_export::kWorkbookException, CDrawControlBase::kModule, line);
  // An earlier failure goes back unchanged, with its own number and text, and is not replaced by
  // 5683.
  return result;
}

// The memory exports: the checks, a format that names no path (on every control: it becomes part of a
// temporary file's name), the workbook, then the export with the busy indicator on.
kResult ExportToMemory(CDrawControlBase& control, int line, const std::string& format, const std::string& options,
                       const std::function<kResult(kWrkBk&)>& exportScene)
{
  // `line` is the line of the calling member, so a refusal from here points at the export the host
  // asked for and not at this shared helper.
  kResult result =
      control.CheckCall(line, CDrawControlBase::WhileEditing::Refuse, {{ControlArgument::Options, options}});
  if (!result.m_ok)
    return result;
  // The format is tested before the workbook is fetched, so a bad one is answered with the list of
  // supported formats even when there is no workbook.
  if (!IsBareFormat(format))
    return kResult(false, kExportBytesString, CDrawControlBase::kModule, line).Arg1(LoadResString(kFormatsString));
  IWorkbook* workbook = nullptr;
  kWrkBk* drawings = nullptr;
  result = DrawingWorkbookOf(control.GetWorkbook(workbook), workbook, drawings, line);
  if (!result.m_ok)
    return result;
  // The indicator lives until the function returns and so spans the whole export. It starts after
  // the checks, which means a refused call does not show it.
  const ScopedBusyIndicator busy(true);
  return exportScene(*drawings);
}

}  // namespace control_export

// CheckCallAndWorkbook checks the path and the options and fetches the workbook in one call. The
// export runs only if both that and the cast to kWrkBk succeed.
kResult CDrawControlBase::SceneExportToFile(int number, const std::string& fileName, short colorBits, short resolution,
                                            float width, float height, float margin, const std::string& options)
{
  IWorkbook* workbook = nullptr;
  kWrkBk* drawings = nullptr;
  const kResult result = control_export::DrawingWorkbookOf(
      CheckCallAndWorkbook(__LINE__, WhileEditing::Refuse,
                           {{ControlArgument::FilePath, fileName}, {ControlArgument::Options, options}}, workbook),
      workbook, drawings, __LINE__);
  if (!result.m_ok)
    return result;
  const ScopedBusyIndicator busy(true);
  return drawings->Exec_ExportSceneToFile(static_cast<std::int16_t>(number), fileName, colorBits, resolution, width,
                                          height, margin, options);
}

kResult CDrawControlBase::SceneExportToByteArray(int number, VARIANT& bytes, const std::string& format, short colorBits,
                                                 short resolution, float width, float height, float margin,
                                                 const std::string& options)
{
  // The lambda captures by reference, the host's VARIANT included. That holds because
  // ExportToMemory runs it before returning and does not keep it.
  return control_export::ExportToMemory(*this, __LINE__, format, options, [&](kWrkBk& drawings) {
    return drawings.Exec_ExportSceneToByteArray(static_cast<std::int16_t>(number), bytes, format, colorBits, resolution,
                                                width, height, margin, options);
  });
}

kResult CDrawControlBase::SceneExportToBase64String(int number, VARIANT& text, const std::string& format,
                                                    short colorBits, short resolution, float width, float height,
                                                    float margin, const std::string& options)
{
  // Same path as the byte array export; only the final workbook call differs, so a change to the
  // checks belongs in ExportToMemory.
  return control_export::ExportToMemory(*this, __LINE__, format, options, [&](kWrkBk& drawings) {
    return drawings.Exec_ExportSceneToBase64(static_cast<std::int16_t>(number), text, format, colorBits, resolution,
                                             width, height, margin, options);
  });
}

kResult CDrawControlBase::SceneExportToUrl(int number, const std::string& destination, short colorBits,
                                           short resolution, float width, float height, float margin,
                                           const std::string& options)
{
  kResult result = CheckCall(__LINE__, WhileEditing::Refuse,
                             {{ControlArgument::Url, destination}, {ControlArgument::Options, options}});
  if (!result.m_ok)
    return result;
  // The comparison ignores case, so a destination starting with "FTP:" passes and one starting
  // with "http:" or "C:" is refused. The rule binds the script-safe control only; elsewhere the
  // destination goes on to the export as given.
  if (m_scriptSafe && !boost::algorithm::istarts_with(destination, "ftp:"))
    return kResult(false, control_export::kExportUrlString, kModule, __LINE__)
        .Arg1(LoadResString(control_export::kNotFtpString));
  // Fetched separately here, and not through CheckCallAndWorkbook, so that the destination rule
  // above is settled first.
  IWorkbook* workbook = nullptr;
  kWrkBk* drawings = nullptr;
  result = control_export::DrawingWorkbookOf(GetWorkbook(workbook), workbook, drawings, __LINE__);
  if (!result.m_ok)
    return result;
  const ScopedBusyIndicator busy(true);
  return drawings->Exec_ExportSceneToUrl(static_cast<std::int16_t>(number), destination, colorBits, resolution, width,
                                         height, margin, options);
}

kResult CDrawControlBase::ScenePrintEx(int number, const std::string& printerName, const std::string& scaleOptions,
                                       float left, float top, float right, float bottom, const std::string& options,
                                       short& pages)
{
  // Cleared before any check, so a refused call reports 0 pages and not whatever the host's
  // variable held.
  pages = 0;
  IWorkbook* workbook = nullptr;
  kWrkBk* drawings = nullptr;
  const kResult result =
      control_export::DrawingWorkbookOf(CheckCallAndWorkbook(__LINE__, WhileEditing::Refuse,
                                                             {{ControlArgument::PrinterName, printerName},
                                                              {ControlArgument::Options, scaleOptions},
                                                              {ControlArgument::Options, options}},
                                                             workbook),
                                        workbook, drawings, __LINE__);
  if (!result.m_ok)
    return result;
  std::int16_t printed = 0;
  const kResult printing = drawings->Exec_PrintSceneToScale(static_cast<std::int16_t>(number), printerName,
                                                            scaleOptions, left, top, right, bottom, options, printed);
  // The count is copied whether or not the printing succeeded, so a failure can still come with
  // the number the workbook reported.
  pages = printed;
  return printing;
}

kResult CDrawControlBase::SceneImport(int number, const std::string& fileName)
{
  IWorkbook* workbook = nullptr;
  kWrkBk* drawings = nullptr;
  const kResult result = control_export::DrawingWorkbookOf(
      CheckCallAndWorkbook(__LINE__, WhileEditing::Refuse, {{ControlArgument::FilePath, fileName}}, workbook), workbook,
      drawings, __LINE__);
  if (!result.m_ok)
    return result;
  // Called ahead of the import, so it takes place whatever result the import gives.
  InvalidateOwner();
  const ScopedBusyIndicator busy(true);
  return drawings->Exec_ImportDxf(static_cast<std::int16_t>(number), fileName);
}

kResult CDrawControlBase::SceneGetFieldMeasurements(int number, VARIANT& xml, const std::string& options)
{
  IWorkbook* workbook = nullptr;
  kWrkBk* drawings = nullptr;
  kResult result = control_export::DrawingWorkbookOf(CheckCallAndWorkbook(__LINE__, WhileEditing::Refuse, {}, workbook),
                                                     workbook, drawings, __LINE__);
  if (!result.m_ok)
    return result;
  // The measurements are gathered in a local document first. The host's `xml` is touched only on
  // success and keeps its earlier value on failure.
  XmlCursor document;
  result = drawings->Qry_FieldMeasurements(static_cast<std::int16_t>(number), options, document);
  if (result.m_ok) {
    // Clearing releases what the host's variant held before the new string is put in; assigning
    // over it would leak an earlier BSTR. The new string then belongs to the host.
    VariantClear(&xml);
    xml.vt = VT_BSTR;
    xml.bstrVal = BstrFromUtf8(document.Text());
  }
  return result;
}

// There is no kResult to carry a failure, so a missing workbook answers 0, which the host cannot
// tell from a dimension of 0.
float CDrawControlBase::SceneGetDimension(int number, short dimension, const std::string& units)
{
  kWrkBk* drawings = DrawingWorkbook();
  if (!drawings)
    return 0;
  // Nine characters are still passed on. "centimetres" has eleven, so the query gets "F" in its
  // place.
  return drawings->Qry_SceneDimension(static_cast<std::int16_t>(number), dimension,
                                      units.size() <= control_export::kLongestUnits ? units : std::string("F"));
}

// Nothing is returned, so each unmet condition ends the call silently without printing.
void CDrawControlBase::ScenePrintDirect(int number, long printerContext, short monochrome)
{
  // CheckCall is not used here, so the open editor is tested directly.
  if (m_editorOpen || printerContext == 0)
    return;
  PrinterContext* context = FindPrinterContext(printerContext);
  // The workbook is asked for only once the host's context is known, so the single test below
  // covers both.
  kWrkBk* drawings = context ? DrawingWorkbook() : nullptr;
  if (!drawings)
    return;
  const PrintRectangle& print = m_printRectangle;
  const float width = print.right - print.left;
  const float height = print.bottom - print.top;
  // Written as a negated "greater than" so that a NaN side also stops here; "width <= 0" would let
  // it through. Edges of 1 and 8 give a width of 7, and swapped edges give -7 and print nothing.
  if (!(width > 0 && height > 0))
    return;
  const control_export::HostPrintDevice device(*context);
  int marginPixels = 0;
  // `marginPixels` is filled by this call, so it must come before the print. The scene is then
  // given both the device rectangle with its pixel margin and the width, height and margin in the
  // print rectangle's own units.
  const RECT rect =
      PrintRectangleOnDevice(device, print.left, print.top, print.right, print.bottom, print.margin, marginPixels);
  drawings->Exec_PrintScene(static_cast<std::int16_t>(number), context->Dc(), rect, marginPixels, monochrome != 0,
                            width, height, print.margin);
}

void CDrawControlBase::OnDraw(CDC& dc, const RECT& bounds, const RECT& /*invalid*/)
{
  // The owner supplies the background colour used below, so without one there is nothing to draw
  // with.
  if (!m_owner)
    return;
  kWrkBk* drawings = DrawingWorkbook();
  // The preview takes its size and margin from the same rectangle ScenePrintDirect prints with, so
  // a change to it affects both.
  const PrintRectangle& print = m_printRectangle;
  const float width = print.right - print.left;
  const float height = print.bottom - print.top;
  if (!drawings || !(width > 0 && height > 0))
    return;
  // The whole of `bounds` is passed each time; the invalid part the host names is ignored.
  drawings->Exec_DrawScenePreview(GetActiveSceneNbr(), m_owner->GetBackgroundColour(), dc, bounds, width, height,
                                  print.margin);
}
