#pragma once
// A stand-in of the drawing viewport item, which the forms know by its class name until the kind is
// built: a form item whose run-time class is named "fiDrView" and that names its LinkScene in a
// briefing. The rich-text box is the real one.

#include "forms/items/fiRichText.h"
#include "forms/items/formItem.h"
#include "geometry/figures/cfRect.h"
#include "markup/XmlCursor.h"

#include <memory>
#include <string>

class fiDrView : public formItem {
  DECLARE_DYNAMIC(fiDrView)

public:
  explicit fiDrView(const std::string& name) : formItem(cfRect(SRect(0, 100, 200, 0)), name) {}
  // Copies stay viewports, as the row operations copy them.
  std::unique_ptr<kShape> Clone() const override { return CopyOfKind(*this); }
  // As the viewport kind names its diagram in a briefing.
  void Exec_AddBriefingLinks(XmlCursor& xml, kBroadcastResources&) const override
  {
    xml.AddChild("DgmLink", Qry_Property(kPropLinkScene));
  }
  // The drawing the test says the viewport shows.
  IDrawing* Qry_LinkedDrawing(kParentResources&, bool) override { return shown; }
  IDrawing* shown = nullptr;
};
