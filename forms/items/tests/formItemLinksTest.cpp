/*
 * Checks how a form item reaches an item inside an attached photograph. The lookup goes from the
 * LinkIntermed name to an evidence link on the form, from that link's GUID to an attachment, then
 * to the drawing named by LinkScene and the item named by LinkItem. The fixture builds one
 * complete chain, and the tests break or vary its steps. The print value comes either from the end
 * of that chain or from the photograph's number.
 */
#include "drawing/attachments/kAttachColl.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/tests/FormPageFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
// The fixture's form holds the evidence link "Photo1" to the second photograph "g2", whose metadata
// drawing "Metadata" holds the item "Make" ("Ford").
class formItemLinks : public FormPageFixture {
protected:
  formItemLinks()
  {
    // Attached first so that the linked photograph isn't the first entry; a lookup that simply
    // took the first one would fail, and the photo number expected below is 2.
    Attach("g1");
    kWrkBk& photo = Attach("g2");
    kDrawing* metadata = photo.Exec_AddDrawing(
        std::make_unique<kDrawing>("Metadata", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)), nullptr);
    metadataLayer = metadata->Exec_AddLayer("Form Entry");
    auto make = std::make_unique<ValuedItem>("Make", "Ford");
    // Taken before the layer receives ownership. The pointer only serves to compare identity later
    // and owns nothing.
    linked = make.get();
    metadataLayer->Exec_AddShape(std::move(make), false);

    auto link = std::make_unique<fiEvidLink>(cfRect(SRect(0, 100, 200, 0)), "Photo1");
    link->SetProperty(formItem::kPropLinkEvidGuid, "g2");
    evidence = link.get();
    layer->Exec_AddShape(std::move(link), false);
  }

  kWrkBk& Attach(const std::string& guid)
  {
    auto workbook = std::make_unique<kWrkBk>();
    // The reference has to be taken before the move below, which leaves `workbook` empty.
    kWrkBk& attached = *workbook;
    workbook->SetProperty(kPropGuid, guid);
    workbook->SetPropertyInt(kPropSceneType, kAttachColl::kTypePhoto);
    attachments.InsertTail(std::move(workbook));
    return attached;
  }
  // An item linked through the intermediary to the item on the scene.
  formItem& Linked(const std::string& linkItem, const std::string& intermediary = " Photo1 ",
                   const std::string& scene = "Metadata")
  {
    formItem& item = AddItem("Shown");
    item.SetProperty(formItem::kPropLinkItem, linkItem);
    // The default " Photo1 " has a blank on each side, so the lookup must trim it to match the
    // link named "Photo1".
    item.SetProperty(formItem::kPropLinkIntermed, intermediary);
    item.SetProperty(formItem::kPropLinkScene, scene);
    return item;
  }

  kAttachColl attachments;
  kLayer* metadataLayer = nullptr;
  ValuedItem* linked = nullptr;
  fiEvidLink* evidence = nullptr;
};

TEST_F(formItemLinks, TheIntermediaryIsTheEvidenceLinkNamedByLinkIntermed)
{
  EXPECT_EQ(Linked("Make").Qry_LinkIntermediary(drawing), evidence);
  EXPECT_EQ(Linked("").Qry_LinkIntermediary(drawing), nullptr) << "no LinkItem";
  EXPECT_EQ(Linked("Make", "  ").Qry_LinkIntermediary(drawing), nullptr) << "no LinkIntermed";
  EXPECT_EQ(Linked("Make", "Photo2").Qry_LinkIntermediary(drawing), nullptr);
  // The name alone is not enough: this item can be found by name but is no fiEvidLink.
  AddItem("Plain");
  EXPECT_EQ(Linked("Make", "Plain").Qry_LinkIntermediary(drawing), nullptr) << "not an evidence link";
}

TEST_F(formItemLinks, TheLinkedAttachmentItemIsFoundStepByStep)
{
  kLayer* foundLayer = nullptr;
  formItem* found = nullptr;
  EXPECT_TRUE(Linked("Make").Qry_LinkedAttachmentItem(drawing, attachments, foundLayer, found));
  EXPECT_EQ(found, linked);
  EXPECT_EQ(foundLayer, metadataLayer);

  // Each row fails at a different point. "g9" is attached nowhere, while "g1" is attached but was
  // given no drawing, so the search must not fall back to the "Metadata" drawing of "g2".
  const struct {
    const char* name;
    const char* linkItem;
    const char* scene;
    const char* evidenceGuid;
  } misses[] = {
      {"NoSuchItem", "Model", "Metadata", "g2"},      {"NoSuchScene", "Make", "Photo page", "g2"},
      {"NoSuchAttachment", "Make", "Metadata", "g9"}, {"OtherAttachmentWithoutTheScene", "Make", "Metadata", "g1"},
      {"LinkWithoutGuid", "Make", "Metadata", ""},
  };
  for (const auto& c : misses) {
    // The rows share one evidence link, so its GUID is set afresh each time; otherwise a row would
    // inherit the previous one's.
    evidence->SetProperty(formItem::kPropLinkEvidGuid, c.evidenceGuid);
    formItem* missed = nullptr;
    kLayer* missedLayer = nullptr;
    EXPECT_FALSE(
        Linked(c.linkItem, "Photo1", c.scene).Qry_LinkedAttachmentItem(drawing, attachments, missedLayer, missed))
        << c.name;
    EXPECT_EQ(missed, nullptr) << c.name;
  }
}

TEST_F(formItemLinks, PrintValuesAreThePhotoNumberOrTheLinkedItemsValue)
{
  // The keyword is accepted in lower case, and the result is a position: "g2" is the second
  // photograph, hence "2".
  EXPECT_EQ(Linked("printphotonumber").Qry_LinkedPrintValue(drawing, attachments), "2");
  EXPECT_EQ(Linked("Make").Qry_LinkedPrintValue(drawing, attachments), "Ford");
  // A broken chain prints as empty text rather than as an error.
  EXPECT_EQ(Linked("Model").Qry_LinkedPrintValue(drawing, attachments), "");
  EXPECT_EQ(Linked("PrintPhotoNumber", "Photo2").Qry_LinkedPrintValue(drawing, attachments), "") << "no intermediary";
}

}  // namespace
