// Form items' records of every schema: plain items, repeating rows, value items, graphic items and the
// drawing viewport.

#include "afx/CArchive.h"
#include "forms/buttons/fiBtn.h"
#include "forms/graphics/fiHighlightRgn.h"
#include "forms/graphics/fiLtSeq.h"
#include "forms/items/fiCBox.h"
#include "forms/items/fiCombo.h"
#include "forms/items/fiText.h"
#include "forms/items/formItem.h"
#include "forms/pictures/fiDrView.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/rows/fiFormRow.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/kShape.h"

#include <cstdint>
#include <string>

namespace seeds {

namespace {

// The value kinds' records of every schema: text 2 and 1 (with a text to upgrade), combo 3 and 2 (the
// pair after the base record), check box 2 and 1 (the state byte and an unused string after it), the
// command button, and the evidence link's only schema 1 with its link, tag and default image.
void ValueItemSeeds()
{
  fiText text(cfRect(SPoint(0, 0), 300, 60, 0.0), "Veh:Plate");
  text.Exec_SetTextValue("ABC 123\r\nline two");
  text.SetFlag(formItem::kFlagSet, formItem::kTextMultiline | formItem::kRowTextAuto, true);
  text.SetProperty(formItem::kPropOverflowForm, "Overflow");
  Put("form_item", "text-schema2", Archived([&](CArchive& ar) { text.Serialize(ar); }));
  Put("form_item", "text-schema1", Archived([&](CArchive& ar) {
        ar << static_cast<BYTE>(1);
        text.formItem::Serialize(ar);
      }));
  fiCombo combo(cfRect(SPoint(0, 0), 300, 60, 0.0), "Veh:Make");
  combo.SetProperty(formItem::kPropEditTable, "Makes");
  combo.SetProperty(fiCombo::kPropComboOutVisual, "3");
  combo.SetProperty(formItem::kPropFormat, "(%1) %2");
  combo.Exec_SetPair("FO", "Ford");
  Put("form_item", "combo-schema3", Archived([&](CArchive& ar) { combo.Serialize(ar); }));
  Put("form_item", "combo-schema2", Archived([&](CArchive& ar) {
        ar << static_cast<BYTE>(2);
        combo.formItem::Serialize(ar);
        ar << std::string("CH") << std::string("Chevrolet");
      }));
  fiCBox box(cfRect(SPoint(0, 0), 40, 40, 0.0), "Veh:Damaged", "Damage");
  box.SetProperty(fiCBox::kPropSelValue, "yes");
  box.SetProperty(fiCBox::kPropBehavior, "2");
  Put("form_item", "cbox-schema2", Archived([&](CArchive& ar) { box.Serialize(ar); }));
  Put("form_item", "cbox-schema1", Archived([&](CArchive& ar) {
        ar << static_cast<BYTE>(1);
        box.formItem::Serialize(ar);
        ar << static_cast<BYTE>(1) << std::string("unused");
      }));
  fiBtn button(cfRect(SPoint(0, 0), 120, 40, 0.0), "Veh:Stamp");
  button.SetPropertyInt(fiBtn::kPropAction, fiBtn::kDateTimeDialog);
  button.SetProperty(fiBtn::kPropDestDateFull, "Veh:When (gmt)");
  button.SetProperty(fiBtn::kPropDestTime, "Veh:Time (-2:30)");
  button.SetProperty(fiBtn::kPropDateTime, "20190503T143000.000");
  button.SetProperty(fiBtn::kPropRowTag, "Vehicles");
  button.Exec_SnapshotProperty();
  Put("form_item", "btn-schema1", Archived([&](CArchive& ar) { button.Serialize(ar); }));
  fiEvidLink link(cfRect(SPoint(0, 0), 600, 400, 0.0), "Photo:Front");
  link.SetProperty(formItem::kPropLinkEvidGuid, "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
  link.SetProperty(fiEvidLink::kPropCustomImageTag, "Logo");
  link.SetProperty(fiEvidLink::kPropDefaultImage, "Img\\Default.png");
  link.SetFlag(formItem::kFlagSet, formItem::kShowSrcName | formItem::kRememberMe, true);
  Put("form_item", "evidlink-schema1", Archived([&](CArchive& ar) { link.Serialize(ar); }));
}

// The light sequence of every schema (2 with the alignment byte, 1 and 0 without it) and the highlight
// region.
void GraphicItemSeeds()
{
  fiLtSeq lights(cfRect(SPoint(0, 0), 1440, 4320, 0.0), "Signal:North");
  lights.SetLights({fiLtSeq::MakeLight(fiLtSeq::kRed, 0), fiLtSeq::MakeLight(fiLtSeq::kYellow, 3),
                    fiLtSeq::MakeLight(fiLtSeq::kGreen, 5)},
                   fiLtSeq::kCluster, fiLtSeq::kAlignEnd);
  Put("form_item", "ltseq-schema2", Archived([&](CArchive& ar) { lights.Serialize(ar); }));
  for (const BYTE schema : {BYTE{1}, BYTE{0}})
    Put("form_item", "ltseq-schema" + std::to_string(schema), Archived([&](CArchive& ar) {
          ar << schema;
          lights.formItem::Serialize(ar);
          ar << static_cast<WORD>(2) << fiLtSeq::MakeLight(fiLtSeq::kGreen, 0) << fiLtSeq::MakeLight(fiLtSeq::kWhite, 1)
             << static_cast<BYTE>(fiLtSeq::kHorizontal);
        }));
  fiHighlightRgn region(cfRect(SPoint(0, 0), 2000, 800, 0.0), "Zone:Hazard");
  region.SetProperty(formItem::kPropFormula, "=Zone:Colour");
  region.SetProperty(formItem::kPropLinkScene, "Other");
  region.SetProperty(formItem::kPropLinkItem, "Zone:Source");
  region.Qry_Style().SetFill(viColor(0x0000FF), 1);
  Put("form_item", "region-schema1", Archived([&](CArchive& ar) { region.Serialize(ar); }));
}

// The drawing viewport's records: schema 3 and 2 end with the base record, 1 and 0 carry a value and a
// text after it.
void ViewportSeeds()
{
  fiDrView view(cfRect(SPoint(0, 0), 4000, 3000, 0.0), "Scene View");
  view.SetProperty(formItem::kPropLinkScene, "Scene 1");
  view.SetProperty(fiDrView::kPropImageMarker, "0,100,200,0");
  Put("form_item", "viewport-schema3", Archived([&](CArchive& ar) { view.Serialize(ar); }));
  for (const BYTE schema : {BYTE{2}, BYTE{1}, BYTE{0}})
    Put("form_item", "viewport-schema" + std::to_string(schema), Archived([&](CArchive& ar) {
          ar << schema;
          view.formItem::Serialize(ar);
          if (schema <= fiDrView::kSchemaWithTrailer)
            ar << std::int32_t{7} << std::string("Scene View");
        }));
}

void FormItemSeeds()
{
  // One record of each schema the form items wrote: 5 and 4 with the flag word, 3 without it, 2 with
  // the name after the closed-figure record.
  formItem item(cfRect(SPoint(100, 50), 400, 200, 0.0), "Veh:Plate");
  item.SetFlag(formItem::kFlagSet, formItem::kReadOnly | formItem::kLegacyHide, true);
  item.SetProperty(formItem::kPropXmlPath, "\\\\Case\\Veh");
  item.SetProperty(formItem::kPropFormula, " sum(a)");
  item.SetProperty(formItem::kPropLegacyName, "Cell[3]");
  item.SetProperty(formItem::kPropLinkIntermed, "-2:Other");
  item.SetProperty(formItem::kPropValidationRule, "40");
  Put("form_item", "schema5", Archived([&](CArchive& ar) { item.Serialize(ar); }));
  kCfWrap closed(cfRect(SPoint(0, 0), 300, 100, 0.0));
  closed.SetProperty(formItem::kPropName, "Row1:Name");
  closed.SetProperty(1115, "10");
  const auto older = [&](BYTE schema, bool word, const char* name) {
    return Archived([&](CArchive& ar) {
      ar << schema;
      if (word)
        ar << static_cast<BYTE>(1) << static_cast<DWORD>(formItem::kLegacyHide | formItem::kValueRequired);
      closed.Serialize(ar);
      if (name != nullptr)
        ar << std::string(name);
    });
  };
  Put("form_item", "schema4", older(4, true, nullptr));
  Put("form_item", "schema3", older(3, false, nullptr));
  Put("form_item", "schema2", older(2, false, "Older"));

  // A repeating row of each schema of the row record: 3 with its row word, 2 with the old auto-add
  // bit, 1 without a word; each before a form item record.
  fiFormRow row(cfRect(SPoint(0, 0), 500, 120, 0.0));
  row.SetProperty(formItem::kPropName, "Vehicle:Occupant[2]");
  row.SetProperty(fiFormRow::kPropRowType, "10");
  row.SetProperty(fiFormRow::kPropOccursMax, "3");
  row.SetProperty(fiFormRow::kPropRowCount, "3");
  row.SetProperty(fiFormRow::kPropRowIndex, "2");
  row.SetProperty(formItem::kPropRowKey, "1.2");
  row.SetProperty(kShape::SavedCopyNumber(formItem::kPropXmlPath), "Occupant");
  row.SetFlag(fiFormRow::kRowFlagSet, fiFormRow::kRowGuidInXml, true);
  Put("form_item", "row-schema3", Archived([&](CArchive& ar) { row.Serialize(ar); }));
  const auto olderRow = [&](BYTE schema, bool word) {
    return Archived([&](CArchive& ar) {
      ar << schema;
      if (word)
        ar << static_cast<BYTE>(1) << static_cast<DWORD>(fiFormRow::kLegacyAutoAdd | fiFormRow::kRowSupPrint);
      row.formItem::Serialize(ar);
    });
  };
  Put("form_item", "row-schema2", olderRow(2, true));
  Put("form_item", "row-schema1", olderRow(1, false));
  ValueItemSeeds();
  GraphicItemSeeds();
}

}  // namespace

void WriteFormSeeds()
{
  FormItemSeeds();
  ViewportSeeds();
}

}  // namespace seeds
