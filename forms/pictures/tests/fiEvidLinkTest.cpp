/*
 * Exercises a photograph link item held by a casebook fixture, from flags and archive bytes to its
 * reaction to broadcasts. The broadcast tests set properties on the link, fill a resource record,
 * send a named notification with an argument and read the properties back. Within such a test the
 * link, the record and the stored settings carry over from step to step, so the order of the calls
 * counts. Two further tests call the default_image path helpers directly, without the fixture.
 */
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "core/display/kFileBrowseItem.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/ZerurizFakes.h"
#include "forms/pictures/DefaultImagePath.h"
#include "forms/pictures/tests/EvidenceFixture.h"
#include "forms/rows/fiFormRow.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Accepts whatever items it is given, keeps their paths for the assertions, and writes a GUID into
// each shared item, which is where the caller finds the identity of its new attachment.
class AttachingDocument : public FakeDocument {
public:
  bool Attachments_AddFiles(const std::vector<std::shared_ptr<kFileBrowseItem>>& items, bool, bool, bool, int) override
  {
    for (const std::shared_ptr<kFileBrowseItem>& item : items) {
      attached.push_back(item->path);
      // The path is pushed first, so the numbering starts at 1: the first item ever attached gets
      // "NEW-1".
      item->guid = "NEW-" + std::to_string(attached.size());
    }
    return !items.empty();
  }
  std::vector<std::string> attached;
};

class fiEvidLinkTest : public EvidenceFixture {
protected:
  // A record of the casebook's workbook for this form, with parent resources.
  std::unique_ptr<kBroadcastResources> Record()
  {
    auto record = std::make_unique<kBroadcastResources>();
    // A bare pointer: the casebook stays with the fixture and has to outlive the record.
    record->document = casebook.get();
    record->workbook = workbook;
    record->drawing = form;
    // Runs after document, workbook and drawing are set, so that the update can draw on them.
    record->UpdateParentResources();
    return record;
  }
};

TEST_F(fiEvidLinkTest, TheItemIsMouseResponsiveAndItsRecordRoundTrips)
{
  EXPECT_NE(link->Qry_Flag(formItem::kFlagSet, formItem::kMouseResponsive), 0u);
  // A default-constructed item has the flag as well, so it does not depend on how the fixture
  // builds its link.
  EXPECT_NE(fiEvidLink().Qry_Flag(formItem::kFlagSet, formItem::kMouseResponsive), 0u);
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  link->SetProperty(fiEvidLink::kPropCustomImageTag, "Logo");
  link->SetFlag(formItem::kFlagSet, formItem::kShowSrcName, true);

  CMemFile file;
  {
    // The inner block ends the storing archive before the file is detached; CArchive buffers its
    // output, and its destructor flushes what is left.
    CArchive out(&file, CArchive::store);
    link->Serialize(out);
  }
  const GlobalBlock bytes = file.Detach();
  ASSERT_GT(bytes.Size(), 0u);
  // A round trip alone would pass if reader and writer changed together; this pins the leading
  // schema byte of the stored form too.
  EXPECT_EQ(bytes.Data()[0], fiEvidLink::kEvidSchema);
  CMemFile in(bytes.Data(), bytes.Size());
  CArchive loading(&in, CArchive::load);
  fiEvidLink loaded;
  loaded.Serialize(loading);
  EXPECT_EQ(loaded.Qry_Property(formItem::kPropLinkEvidGuid), "G-1");
  EXPECT_EQ(loaded.Qry_Property(fiEvidLink::kPropCustomImageTag), "Logo");
  // The whole flag word is compared, which covers the kShowSrcName bit set above together with the
  // defaults.
  EXPECT_EQ(loaded.Qry_ItemFlags(), link->Qry_ItemFlags());

  const std::unique_ptr<kShape> copy = link->Clone();
  EXPECT_EQ(dynamic_cast<fiEvidLink&>(*copy).Qry_ItemFlags(), link->Qry_ItemFlags());
  link->Exec_SnapshotProperty();
  EXPECT_EQ(link->Qry_Property(36165), "Logo");
}

TEST_F(fiEvidLinkTest, TheCustomLogoNeverCountsAsEmpty)
{
  // A GUID makes the item count as filled. Without one, the item is filled only when the setting
  // is 1 and the master attachment is "LOGO"; either condition alone is not enough.
  const struct {
    const char* name;
    int useCustomLogo;
    const char* master;
    const char* guid;
    bool empty;
  } cases[] = {
      {"Unlinked", 0, "", "", true},
      {"Linked", 0, "", "G-1", false},
      {"LogoWithoutTheSetting", 0, "LOGO", "", true},
      {"LogoWithTheSetting", 1, "LOGO", "", false},
      {"OtherMasterAttachment", 1, "Seal", "", true},
  };
  for (const auto& c : cases) {
    // Setting, master attachment and GUID are all rewritten in each round, so no case inherits a
    // value from the one before.
    IniWriteInt("Logo", "UseCustomLogo", c.useCustomLogo);
    link->SetProperty(fiEvidLink::kPropMasterAttachment, c.master);
    link->SetProperty(formItem::kPropLinkEvidGuid, c.guid);
    EXPECT_EQ(link->Qry_IsValueEmpty(), c.empty) << c.name;
  }
}

TEST_F(fiEvidLinkTest, AttachmentNotificationsMoveOrDropTheLink)
{
  const auto record = Record();
  // "G-2" is present but maps to empty text, which differs from being absent; neither may clear
  // the link.
  std::map<std::string, std::string> replaced{{"G-1", "G-9"}, {"G-2", ""}};
  // Deletion compares GUIDs without regard to case, so "g-1" clears "G-1". Replacement looks up
  // the link's own GUID and ignores the empty argument: "G-1" becomes "G-9", while an empty
  // target, a missing entry or a null map leaves the link as it was.
  const struct {
    const char* name;
    const char* key;
    const char* argument;
    const char* before;
    bool withMap;
    const char* after;
  } cases[] = {
      {"DeletedInAnotherCase", "ATTACH_DELETE", "g-1", "G-1", false, ""},
      {"OtherAttachmentDeleted", "ATTACH_DELETE", "G-3", "G-1", false, "G-1"},
      {"Replaced", "GUIDS_ATTACH_REPLACED", "", "G-1", true, "G-9"},
      {"ReplacedByNothing", "GUIDS_ATTACH_REPLACED", "", "G-2", true, "G-2"},
      {"NotInTheMap", "GUIDS_ATTACH_REPLACED", "", "G-4", true, "G-4"},
      {"NoMap", "GUIDS_ATTACH_REPLACED", "", "G-1", false, "G-1"},
  };
  for (const auto& c : cases) {
    link->SetProperty(formItem::kPropLinkEvidGuid, c.before);
    // The record is shared by all cases, so the pointer is set or nulled each time; otherwise
    // "NoMap" would still see the previous map.
    record->replacementMap = c.withMap ? &replaced : nullptr;
    link->Ntfy_broadcast(c.key, c.argument, *record);
    EXPECT_EQ(link->Qry_Property(formItem::kPropLinkEvidGuid), c.after) << c.name;
  }
}

TEST_F(fiEvidLinkTest, TheWorkbooksReplacementReachesTheLink)
{
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");
  std::map<std::string, std::string> replaced{{"G-1", "G-9"}};
  // Only the document and the map are filled in, and the notification goes to the workbook, not
  // the link. The new GUID therefore shows that the workbook passes the broadcast down to the
  // items on its forms.
  kBroadcastResources record;
  record.document = casebook.get();
  record.replacementMap = &replaced;
  workbook->Ntfy_broadcast("GUIDS_ATTACH_REPLACED", "", record);
  EXPECT_EQ(link->Qry_Property(formItem::kPropLinkEvidGuid), "G-9");
}

TEST_F(fiEvidLinkTest, ACustomImageOfTheTagIsTakenOver)
{
  link->SetProperty(fiEvidLink::kPropCustomImageTag, "Seal");
  const auto record = Record();
  // For this notification the argument is the GUID, text1 the tag and text2 the file. "SEAL" has
  // to match the link's "Seal", as tags are compared without regard to case.
  record->text1 = "SEAL";
  record->text2 = "/pictures/seal.png";
  link->Ntfy_broadcast("CUSTOM_IMAGE_ATTACHED", "G-7", *record);
  EXPECT_EQ(link->Qry_Property(formItem::kPropLinkEvidGuid), "G-7");
  EXPECT_EQ(link->Qry_Property(fiEvidLink::kPropFile), "/pictures/seal.png");

  // The link already holds "G-7", so a notification for a foreign tag must leave that GUID in
  // place.
  record->text1 = "Stamp";
  link->Ntfy_broadcast("CUSTOM_IMAGE_ATTACHED", "G-8", *record);
  EXPECT_EQ(link->Qry_Property(formItem::kPropLinkEvidGuid), "G-7") << "another tag";
}

TEST_F(fiEvidLinkTest, TheCustomImageIsRememberedByItsFile)
{
  link->SetFlag(formItem::kFlagSet, formItem::kRememberMe, true);
  link->SetProperty(fiEvidLink::kPropCustomImageTag, "Seal");
  link->SetProperty(fiEvidLink::kPropFile, "/pictures/seal.png");
  const auto record = Record();
  // The argument completes the section name, "RememberMe_Agency", and the value stored there is
  // the file path, not a GUID.
  link->Ntfy_broadcast("REMEMBERSAVE", "Agency", *record);
  EXPECT_EQ(IniReadString("RememberMe_Agency", "Photo", ""), "/pictures/seal.png");

  // An attachment of the tag already there: the link stays empty, painting finds it by the tag.
  kWrkBk& custom = Attach("G-5", 100, 100, "*seal", kAttachColl::kTypeCustomImage, "/pictures/old.png");
  // With the file cleared, the path read below must come from the broadcast. The stored entry
  // still names "/pictures/seal.png", yet the attachment tagged "*seal" wins with
  // "/pictures/old.png".
  link->SetProperty(fiEvidLink::kPropFile, "");
  link->Ntfy_broadcast("PREPARE_FIRSTUSE", "Agency", *record);
  EXPECT_EQ(link->Qry_Property(fiEvidLink::kPropFile), "/pictures/old.png");
  EXPECT_EQ(link->Qry_Property(formItem::kPropLinkEvidGuid), "");
  // The lookup takes the tag without the asterisk that the attachment's name carries, again in any
  // letter case.
  EXPECT_EQ(fiEvidLink::Qry_CustomImageAttachment(*casebook->GetAttachments(), "SEAL"), &custom);

  // Forgetting a file the key does not name keeps the attachment, and the key is emptied all the same.
  link->Ntfy_broadcast("FORGETME", "Agency", *record);
  // The default "-" tells an entry that exists but is empty from one that is missing.
  EXPECT_EQ(IniReadString("RememberMe_Agency", "Photo", "-"), "");
  EXPECT_EQ(casebook->GetAttachments()->GetCount(), 1);

  // Forgetting the file it names deletes the custom image and empties the link.
  IniWriteString("RememberMe_Agency", "Photo", "/pictures/old.png");
  link->Ntfy_broadcast("FORGETME", "Agency", *record);
  EXPECT_EQ(casebook->GetAttachments()->GetCount(), 0);
  EXPECT_EQ(link->Qry_Property(fiEvidLink::kPropFile), "");
  EXPECT_EQ(IniReadString("RememberMe_Agency", "Photo", "-"), "");
}

TEST(DefaultImagePathTest, TheSettingIsReadAsAPathInsideTheFolder)
{
  // Backslashes become slashes, and a drive letter or leading separators are dropped rather than
  // refused. There is no result when nothing remains or when ".." climbs out: "Img/../../x.png"
  // goes one folder down and two up.
  const struct {
    const char* name;
    const char* setting;
    std::optional<std::string> relative;
  } cases[] = {
      {"Plain", "Img\\seal.png", "Img/seal.png"},        {"DriveLetter", "C:\\Img\\seal.png", "Img/seal.png"},
      {"LeadingSeparator", "/etc/x.png", "etc/x.png"},   {"StepsUp", "..\\..\\etc\\x.png", std::nullopt},
      {"StepUpInside", "Img/../../x.png", std::nullopt}, {"Empty", "", std::nullopt},
      {"OnlySeparators", "\\\\", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(default_image::RelativePath(c.setting), c.relative) << c.name;
}

TEST(DefaultImagePathTest, OnlyAFileBelowAFolderIsFound)
{
  TempFolder root;
  const std::filesystem::path zeruriz = root / "zeruriz";
  const std::filesystem::path program = root / "program";
  std::filesystem::create_directories(zeruriz / "Img");
  std::filesystem::create_directories(program / "Img");
  WriteWholeFile(program / "Img" / "seal.png", "png");
  WriteWholeFile(root / "outside.png", "png");
  // A link inside the folder that leads out of it.
  std::filesystem::create_symlink(root / "outside.png", zeruriz / "Img" / "away.png");
  // The folders are tried in order. The first has an "Img" folder but no "seal.png", so the search
  // must go on to the second.
  const std::vector<std::string> folders{zeruriz.string(), program.string()};
  EXPECT_EQ(default_image::FindBelow("Img/seal.png", folders), (program / "Img" / "seal.png").string());
  // The link's own path lies below the folder, so the refusal has to come from where it leads.
  EXPECT_EQ(default_image::FindBelow("Img/away.png", folders), std::nullopt);
  // The file exists beside the two folders, which is not below either of them.
  EXPECT_EQ(default_image::FindBelow("outside.png", folders), std::nullopt);
  EXPECT_EQ(default_image::FindBelow("Img", folders), std::nullopt) << "a folder is no picture";
}

TEST_F(fiEvidLinkTest, TheDefaultImageIsAttachedOnlyFromInsideTheProgramFolder)
{
  const std::filesystem::path program = globals->GetPgmFldr();
  std::filesystem::create_directories(program / "Img");
  WriteWholeFile(program / "Img" / "map.wmf", "wmf");
  WriteWholeFile(program / "Img" / "logo.emf", "emf");
  WriteWholeFile(program / "Img" / "seal.png", "png");
  WriteWholeFile(globals.Root() / "outside.png", "png");
  // A document that attaches whatever it is handed, so that only the item's own checks refuse.
  AttachingDocument document;
  kBroadcastResources record;
  record.document = &document;
  // The last column tells whether the refusal leaves a message: the two metafiles exist and are
  // passed over silently, the others are logged. The absolute path names an existing file, but as
  // a setting it is only looked for below the program folder.
  const struct {
    const char* name;
    std::string setting;
    bool logged;
  } refused[] = {
      {"StepsUp", "..\\..\\etc\\x.png", true}, {"AbsolutePathOutside", (globals.Root() / "outside.png").string(), true},
      {"Metafile", "Img\\map.wmf", false},     {"EnhancedMetafile", "Img/logo.emf", false},
      {"Missing", "Img/none.png", true},
  };
  for (const auto& c : refused) {
    // A fresh capture for each case keeps a message from one refusal from satisfying the next.
    LogCapture log;
    link->SetProperty(fiEvidLink::kPropDefaultImage, c.setting);
    link->Ntfy_broadcast("PREPARE_FIRSTUSE", "", record);
    EXPECT_EQ(link->Qry_Property(formItem::kPropLinkEvidGuid), "") << c.name;
    // The document is shared and its list is not cleared, so this also guarantees that the
    // accepted picture below is the first and becomes "NEW-1".
    EXPECT_TRUE(document.attached.empty()) << c.name;
    EXPECT_EQ(log.Text().find("is not attached") != std::string::npos, c.logged) << c.name;
  }

  // A picture below the program folder is attached and linked, a leading drive letter and either
  // separator notwithstanding; a linked item attaches nothing more.
  link->SetProperty(fiEvidLink::kPropDefaultImage, "C:\\Img/seal.png");
  link->Ntfy_broadcast("PREPARE_FIRSTUSE", "", record);
  EXPECT_EQ(document.attached, std::vector<std::string>{(program / "Img" / "seal.png").string()});
  EXPECT_EQ(link->Qry_Property(formItem::kPropLinkEvidGuid), "NEW-1");
  // Repeating the broadcast must not attach a second copy, because the link now has a GUID.
  link->Ntfy_broadcast("PREPARE_FIRSTUSE", "", record);
  EXPECT_EQ(document.attached.size(), 1u);
}

TEST_F(fiEvidLinkTest, AReclassifiedPhotographClassifiesTheRowItsClassTargetRowNames)
{
  // The row has key "2". The link at "2.1" and the plate at "2.3" lie inside it, while "Weather"
  // at "3" lies outside and must stay untouched.
  auto row = std::make_unique<fiFormRow>();
  row->Exec_SetFigure(cfRect(SRect(0, 4000, 6000, 0)));
  row->SetProperty(formItem::kPropName, "Vehicle");
  row->SetProperty(formItem::kPropRowKey, "2");
  layer->Exec_AddShape(std::move(row), false);
  auto item = [&](const std::string& name, const std::string& key) -> formItem& {
    auto made = std::make_unique<formItem>(cfRect(SRect(0, 100, 200, 0)), name);
    made->SetProperty(formItem::kPropRowKey, key);
    // The reference is taken before ownership moves into the layer; it stays usable as long as the
    // layer keeps the item.
    formItem& added = *made;
    layer->Exec_AddShape(std::move(made), false);
    return added;
  };
  formItem& plate = item("Plate", "2.3");
  formItem& outside = item("Weather", "3");
  link->SetProperty(formItem::kPropRowKey, "2.1");
  // The row is named "Vehicle", so this also requires the name to be matched without regard to
  // case.
  link->SetProperty(fiEvidLink::kPropClassTargetRow, "VEHICLE");
  link->SetProperty(formItem::kPropLinkEvidGuid, "G-1");

  const auto record = Record();
  // text2 carries the class code and text3 its wording; the broadcast's argument is the GUID of
  // the reclassified photograph and must equal the link's.
  record->text2 = "PC";
  record->text3 = "Passenger car";
  link->Ntfy_broadcast("ATTACH_CLASS_CHANGE", "G-2", *record);
  EXPECT_EQ(plate.Qry_Property(formItem::kPropClassCode), "") << "another photograph";
  link->Ntfy_broadcast("ATTACH_CLASS_CHANGE", "G-1", *record);
  EXPECT_EQ(plate.Qry_Property(formItem::kPropClassCode), "PC");
  EXPECT_EQ(plate.Qry_Property(formItem::kPropClassification), "Passenger car");
  // The change notification then hands the link's own key its photograph's classification: none here.
  EXPECT_EQ(link->Qry_Property(formItem::kPropClassCode), "");
  EXPECT_EQ(outside.Qry_Property(formItem::kPropClassCode), "") << "outside the row";
}

}  // namespace
