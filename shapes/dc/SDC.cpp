/*
 * Keeps mapping, colours, cached GDI objects and document links for drawing on a device, and puts
 * back the objects and colours found on entry. The constructor and Exec_AttachDC record that entry
 * state, and Exec_RestoreDC selects it again before it undoes any SaveDC. The destructor and
 * Exec_DetachDC both restore before the caches free their pens and fonts. Exec_CopySettings lets
 * one context draw like another, and the links stored by SetDocContext serve the later lookups of
 * drawings.
 */
#include "shapes/dc/SDC.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/input/kParentResources.h"

namespace {
bool IsPrintingDevice(const CDC* dc)
{
  return dc && (dc->Kind() == DeviceKind::Pdf || dc->Kind() == DeviceKind::PostScript);
}

bool ReadGrayInactiveLayers()
{
  return IniReadInt("Visual", "GrayInactiveLayers", 1) != 0;
}

std::int32_t ReadingOrderFlag()
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals && globals->IsLayoutRTL() ? SDC::kRtlReading : 0;
}
}  // namespace

SDC::SDC()
{
  ResetValues();
}

SDC::SDC(CDC* dc, const kDgmScale& scale, bool output)
    : m_output(dc), m_attrib(dc), m_printing(IsPrintingDevice(dc)), m_scale(scale), m_outputFlag(output)
{
  if (m_attrib) {
    RecordEntry(*m_attrib);
    // The caches hold pointers into m_entry, so these defaults stay valid only until m_entry is
    // reset or recorded again.
    m_penCache.SetDefault(&m_entry->pen);
    m_fontCache.SetDefault(&m_entry->font);
  }
  // Printing and export leave the device's saved states alone; they put back objects and colours.
  if (!m_printing && !m_outputFlag && m_output) {
    m_savedOutput = m_output->SaveDC();
    if (m_attrib && m_attrib != m_output)
      m_savedAttrib = m_attrib->SaveDC();
  }
  ResetValues();
  Exec_UpdateMapping();
}

SDC::~SDC()
{
  // Runs while the device pointers are still set. The caches are members, destroyed after this
  // body, so their objects are no longer selected when they are freed.
  Exec_RestoreDC();
  m_output = nullptr;
  m_attrib = nullptr;
}

void SDC::ResetValues()
{
  m_zoom = 1.0;
  m_textScaleX = 1.0;
  m_textScaleY = 1.0;
  m_grayMode = kGrayNone;
  m_penColor = 0;
  m_brushColor = 0xFFFFFF;
  m_textColor = 0;
  m_textBkColor = kNoColor;
  m_bkColor = 0xFFFFFF;
  m_foreColor = 0;
  m_horzAlign = 1;
  m_vertAlign = 0;
  m_grayInactiveLayers = ReadGrayInactiveLayers();
  m_readingOrder = ReadingOrderFlag();
}

void SDC::RecordEntry(const CDC& attrib)
{
  m_entry = EntryState{attrib.GetCurrentFont(), attrib.GetCurrentPen(), attrib.GetCurrentBrush(), attrib.GetTextColor(),
                       attrib.GetBkColor(),     attrib.GetBkMode(),     attrib.GetROP2()};
}

void SDC::Exec_AttachDC(CDC* dc)
{
  m_output = dc;
  m_attrib = dc;
  m_printing = IsPrintingDevice(dc);
  // The saved-state numbers are overwritten without being restored, so a device attached earlier
  // must be detached first.
  m_savedAttrib = 0;
  m_savedOutput = 0;
  if (dc) {
    RecordEntry(*dc);
    m_savedOutput = dc->SaveDC();
  }
  Exec_UpdateMapping();
}

CDC* SDC::Exec_DetachDC()
{
  // Restoring comes first because emptying the caches frees pens and fonts that may still be
  // selected. It leaves m_output set, so the pointer can still be returned below.
  Exec_RestoreDC();
  m_penCache.RemoveAll();
  m_fontCache.RemoveAll();
  CDC* detached = m_output;
  m_output = nullptr;
  m_attrib = nullptr;
  return detached;
}

void SDC::Exec_RestoreDC()
{
  // After Exec_DetachDC there is no device, so the destructor's call ends here.
  if (!m_output)
    return;
  // Selecting the entry objects first means none of the cached objects stays selected.
  const EntryState entry = m_entry.value_or(EntryState{});
  const bool recorded = m_entry.has_value();
  // Cleared before m_entry is reset, since the defaults point into it; the loop below works from
  // the copy in `entry`.
  m_penCache.SetDefault(nullptr);
  m_fontCache.SetDefault(nullptr);
  m_entry.reset();
  ForEachDC([&](CDC& dc) {
    if (recorded && entry.font.IsValid())
      dc.SelectObject(entry.font);
    else
      dc.SelectStockObject(SYSTEM_FONT);
    if (recorded && entry.pen.IsValid())
      dc.SelectObject(entry.pen);
    else
      dc.SelectStockObject(BLACK_PEN);
    if (recorded && entry.brush.IsValid())
      dc.SelectObject(entry.brush);
    else
      dc.SelectStockObject(HOLLOW_BRUSH);
    if (recorded) {
      dc.SetTextColor(entry.textColor);
      dc.SetBkColor(entry.bkColor);
      dc.SetBkMode(entry.bkMode);
      dc.SetROP2(entry.rop2);
    }
  });
  m_currentPen = nullptr;
  // The brush is freed only now that the loop has selected another in its place; with no current
  // brush the call does nothing.
  m_brushCache.ReleaseBrush(m_currentBrush);
  m_currentBrush = nullptr;
  // Undoing SaveDC also brings back the mapping, which the entry record does not hold. Setting the
  // number to 0 keeps a state from being restored twice.
  if (m_savedOutput != 0) {
    m_output->RestoreDC(m_savedOutput);
    m_savedOutput = 0;
  }
  if (m_savedAttrib != 0 && m_attrib) {
    m_attrib->RestoreDC(m_savedAttrib);
    m_savedAttrib = 0;
  }
}

void SDC::Exec_CopySettings(const SDC& other)
{
  m_mapping = other.m_mapping;
  ForEachDC([&](CDC& dc) {
    // The mode is set first because GDI ignores extents under its fixed-scale modes, and the
    // window extent goes before the viewport extent because isotropic mode adjusts the viewport to
    // it.
    dc.SetMapMode(other.m_mapping.mode);
    dc.SetWindowExt(other.m_mapping.windowExt.cx, other.m_mapping.windowExt.cy);
    dc.SetViewportExt(other.m_mapping.viewportExt.cx, other.m_mapping.viewportExt.cy);
    dc.SetViewportOrg(other.m_mapping.viewportOrg.x, other.m_mapping.viewportOrg.y);
    dc.SetWindowOrg(other.m_mapping.windowOrg.x, other.m_mapping.windowOrg.y);
  });
  SetBkColor(other.m_bkColor);
  if (other.m_output) {
    // These two modes are read from the other device itself, so without one this context keeps its
    // own.
    const int bkMode = other.m_output->GetBkMode();
    const int rop2 = other.m_output->GetROP2();
    ForEachDC([&](CDC& dc) {
      dc.SetBkMode(bkMode);
      dc.SetROP2(rop2);
    });
  }
  SetTextColor(other.m_textColor);
  m_textBkColor = other.m_textBkColor;
  m_outputFlag = other.m_outputFlag;
  m_pageTargetFlag = other.m_pageTargetFlag;
  m_grayInactiveLayers = other.m_grayInactiveLayers;
  m_editorFlag = other.m_editorFlag;
  m_window = other.m_window;
  m_metafileFlag = other.m_metafileFlag;
  m_optionWords[1] = other.m_optionWords[1];
  m_optionWords[2] = other.m_optionWords[2];
  m_formEntryFlag = other.m_formEntryFlag;
  m_dragImageFlag = other.m_dragImageFlag;
  m_deviceSizeMode = other.m_deviceSizeMode;
  m_reducedDetail = other.m_reducedDetail;
  m_hScrollArrowHeight = other.m_hScrollArrowHeight;
  m_vScrollBarWidth = other.m_vScrollBarWidth;
  Exec_UpdateMapping();
  // Copied after Exec_UpdateMapping, so the other context's zoom and text scales stand whatever
  // that call does to them.
  m_zoom = other.m_zoom;
  m_textScaleX = other.m_textScaleX;
  m_textScaleY = other.m_textScaleY;
  m_document = other.m_document;
  m_attachments = other.m_attachments;
  m_workbook = other.m_workbook;
  m_drawingId = other.m_drawingId;
  // The output record and the first option word start afresh, unlike words 1 and 2 copied above.
  m_outputRecord = nullptr;
  m_optionWords[0] = 0;
}

void SDC::SetDocContext(ICasebookDocument* document, std::uint32_t drawingId, IWorkbook* workbook)
{
  // A null document clears all four links together, so no workbook or drawing number outlasts its
  // document.
  if (!document) {
    m_document = nullptr;
    m_attachments = nullptr;
    m_workbook = nullptr;
    m_drawingId = 0;
    return;
  }
  m_document = document;
  m_attachments = document->GetAttachments();
  m_drawingId = drawingId;
  m_workbook = workbook ? workbook : document->GetWrkBk();
}

// Needs document, workbook and attachments, and leaves the arguments untouched when it returns
// false. It is not const: for a document converted from a diagram workbook it also turns off the
// graying of inactive layers in this context.
bool SDC::Qry_DocContext(ICasebookDocument*& document, kAttachColl*& attachments, IWorkbook*& workbook,
                         std::uint32_t& drawingId)
{
  if (!m_document || !m_workbook || !m_attachments)
    return false;
  document = m_document;
  attachments = m_attachments;
  workbook = m_workbook;
  drawingId = m_drawingId;
  if (m_document->Qry_ConvertedFromDiagramWorkbook())
    m_grayInactiveLayers = false;
  return true;
}

// Builds a new object on each call, and only when the drawing number is found in the workbook, so
// a result has all three links set.
std::shared_ptr<kParentResources> SDC::Qry_ParentResources() const
{
  if (!m_document || !m_workbook)
    return nullptr;
  IDrawing* drawing = m_workbook->Lookup(m_drawingId);
  if (!drawing)
    return nullptr;
  auto resources = std::make_shared<kParentResources>();
  resources->document = m_document;
  resources->workbook = m_workbook;
  resources->drawing = drawing;
  return resources;
}

IDrawing* SDC::Qry_FormDrawing() const
{
  // Outside form entry the answer is null even when the drawing exists.
  if (!m_formEntryFlag || !m_workbook)
    return nullptr;
  return m_workbook->Lookup(m_drawingId);
}
