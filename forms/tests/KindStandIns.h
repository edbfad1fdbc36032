#pragma once
// Stand-ins of the drawing viewport and evidence link items, which the forms know by their class names
// until the kinds are built: form items whose run-time classes are named "fiDrView" and "fiEvidLink";
// the viewport names its LinkScene in a briefing. The rich-text box is the real one.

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

class fiEvidLink : public formItem {
  DECLARE_DYNAMIC(fiEvidLink)

public:
  explicit fiEvidLink(const std::string& name) : formItem(cfRect(SRect(0, 100, 200, 0)), name) {}
};
