#pragma once
// The order in which the evidence view shows an attachment: which of its windows and tool hosts are
// shown or hidden, what they are bound to and what the save-as tool is offered. The view carries the
// steps out on its windows; this class decides them, so they can be followed without windows.

#include "images/ui/evidence/EvidenceRules.h"

#include <functional>
#include <string>

class ICasebookDocument;
class kDrawing;
class kWrkBk;

// The evidence view's windows as the showing order drives them.
class IEvidenceWindows {
public:
  virtual ~IEvidenceWindows() = default;
  virtual bool HasDrawingWindow() const = 0;
  virtual void ShowDrawingWindow(bool show) = 0;
  // The form window binds the metadata form of the attachment (its "Form Entry" layer active, its
  // first entry field activated); nothing when there is no form window.
  virtual void BindForm(kDrawing& form, const std::string& key) = 0;
  // The drawing window shows the image page of the attachment.
  virtual void ShowImagePage(kDrawing& page, const std::string& key) = 0;
  // The image tools host, made when first needed, sized to the tools pane and shown; or hidden.
  virtual void ShowImageTools() = 0;
  virtual void HideImageTools() = 0;
  // The attachment tools host, made when first needed, sized to the tools pane and shown; or hidden.
  virtual void ShowAttachmentTools() = 0;
  virtual void HideAttachmentTools() = 0;
  // The tools pane's descendants are told the name to save under (1778).
  virtual void OfferName(const std::string& name) = 0;
  // Both windows give up what they show.
  virtual void Clear() = 0;
  virtual void LayOut() = 0;
};

class EvidenceShowing {
public:
  // The attachment workbook of a key (its property 60); null without one.
  using WorkbookOf = std::function<kWrkBk*(const std::string& key)>;

  explicit EvidenceShowing(IEvidenceWindows& windows) : m_windows(windows) {}

  // Shows the attachment of the key unless it shows already. Without an attachment context only the
  // kind is taken.
  void ShowAttachment(const std::string& key, ICasebookDocument* document, const WorkbookOf& workbookOf,
                      bool attachmentContext);
  // Makes the layer (the page's first for an empty name) the image page's active one and shows the
  // image tools when the layer changed.
  void ShowImageTools(kDrawing& page, std::string layer);
  // Message 1746: nothing is shown any more.
  void Clear();

  evidence_view::AttachmentKind Qry_Kind() const { return m_kind; }
  const std::string& Qry_Key() const { return m_key; }
  const std::string& Qry_ImageDrawingName() const { return m_imageDrawingName; }
  const std::string& Qry_ImageLayerName() const { return m_imageLayerName; }

private:
  IEvidenceWindows& m_windows;
  evidence_view::AttachmentKind m_kind = evidence_view::kNone;
  evidence_view::AttachmentKind m_previousKind = evidence_view::kNone;
  std::string m_key;
  std::string m_imageDrawingName;
  std::string m_imageLayerName;
};
