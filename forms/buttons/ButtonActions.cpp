/*
 * Carries out the actions of the buttons on a form: filling dates and times, remembering and
 * loading entries and rows, running a command line, inserting text or forms, handling custom
 * images and filling in test values. Most actions take the index of an entry item, read the
 * button's settings as numbered properties and then work through the window's drawing, context and
 * document. Any of these can be missing, and the action then ends without doing its work. Changes
 * that other shapes must learn of go out as broadcasts over the form or the workbook.
 */
#include "forms/buttons/ButtonActions.h"

#include "afx/MessageBox.h"
#include "afx/TextUtil.h"
#include "casebook/document/CCasebookDoc.h"
#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/MessageTexts.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/model/IWorkbook.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/kAppdataPath.h"
#include "core/tables/DocProperties.h"
#include "core/tables/DocPropertyInt.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/attachments/kAttachColl.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/kFormHelper.h"
#include "drawing/rows/kFormRowHelper.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/buttons/DestinationFill.h"
#include "forms/buttons/fiBtn.h"
#include "forms/entry/FormEntryItems.h"
#include "forms/entry/FormEntryMessages.h"
#include "forms/entry/IFormEntryWindow.h"
#include "forms/entry/feItem.h"
#include "forms/items/fiRichText.h"
#include "forms/scripts/CDocScriptMgr.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"
#include "shapes/events/kBroadcastResources.h"

#include <filesystem>
#include <iterator>
#include <vector>

namespace {
// The document property of the document type, and the type of a casebook.
constexpr int kCasebookDocType = 7;
// The attachment name, and the notification, of a custom image.
constexpr const char* kImageAttached = "CUSTOM_IMAGE_ATTACHED";
// The row store's directions.
constexpr int kLoadRows = 0;
constexpr int kSaveRows = 1;

// Does nothing without an application object.
void Show(const std::string& text)
{
  if (CAppCommon* app = GetAppCommon())
    app->ShowMessage(text, MB_OK);
}

// Yes or No; No while message display is off or without an application.
bool AskYes(const std::string& text)
{
  CAppCommon* app = GetAppCommon();
  return app != nullptr && app->AskMessage(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A format set on the destination item wins over the fallback of the caller.
std::string OwnOrDefault(const feItem& destination, const char* fallback)
{
  const std::string own = destination.Qry_ItemProperty(kPropFormat);
  return own.empty() ? fallback : own;
}

// The value of a date-time text less the offset of its suffix, as the dialog shows it; empty when
// the text does not read.
std::string WithoutOffset(const std::string& text)
{
  // The text is split like a destination name: the part before the suffix is the date and time,
  // the suffix a number of days. With an offset of 2, a value on the 10th comes out as the 8th.
  const button_dates::Destination split = button_dates::SplitDestination(text);
  const std::optional<button_dates::LocalTime> value = button_dates::ReadDateTime(split.name);
  if (!value)
    return {};
  return button_dates::FormatDateTime(button_dates::kDialogFormat, button_dates::AddDays(*value, -split.offsetDays));
}
}  // namespace

ButtonActions::ButtonActions(IFormEntryWindow& window, FormEntryItems& items) : m_window(window), m_items(items) {}

// Gives null both for an index without an item and for an item that is not a button, so callers
// need only one check.
fiBtn* ButtonActions::Qry_Button(int index) const
{
  const feItem* item = m_items.Qry_Item(index);
  return item != nullptr ? dynamic_cast<fiBtn*>(item->Qry_FormItem()) : nullptr;
}

std::shared_ptr<kParentResources> ButtonActions::Qry_Resources() const
{
  kDrawWndContext* context = m_window.Qry_Context();
  return context != nullptr ? context->Qry_ParentResources() : nullptr;
}

std::string ButtonActions::Qry_ButtonProperty(int index, WORD number) const
{
  const feItem* item = m_items.Qry_Item(index);
  return item != nullptr ? item->Qry_ItemProperty(number) : std::string();
}

void ButtonActions::Exec_FillCalendarDate(int index, const CivilDateTime& date)
{
  feItem* button = m_items.Qry_Item(index);
  if (button == nullptr)
    return;
  // The button is deactivated before the destinations are filled, and this happens even if none of
  // them is found.
  button->Exec_Deactivate();
  const button_dates::LocalTime value = button_dates::FromCivil(date);
  for (const WORD number : fiBtn::kDateDestinations) {
    // The calendar takes the names as they stand: no offsets.
    const std::string name = button->Qry_ItemProperty(number);
    const feItem* destination = destinations::Find(m_items, name);
    // A destination that is not on the form is passed over, and the remaining ones are still
    // filled.
    if (destination == nullptr)
      continue;
    // The second argument, false here and true in Exec_DialogPicked, selects the default format,
    // which is used only if the destination has none of its own.
    const std::string format = OwnOrDefault(*destination, button_dates::DefaultFormat(number, false));
    destinations::Fill(
        m_items, name,
        button_dates::ApplyTextCase(button_dates::FormatDateTime(format, value), destination->Qry_TextCase()));
  }
}

// Writes the present local time, by default as hours and minutes such as 09:05. The destination
// name is used as it stands, without splitting off an offset.
void ButtonActions::Exec_SetCurrentTime(int index)
{
  const std::string name = Qry_ButtonProperty(index, fiBtn::kPropDestTime);
  const feItem* destination = destinations::Find(m_items, name);
  if (destination == nullptr)
    return;
  destinations::Fill(m_items, name,
                     button_dates::FormatDateTime(OwnOrDefault(*destination, "%H:%M"), button_dates::LocalNow()));
}

// Tries three sources in turn: the item that receives the full date, the value stored in the
// button, and the item or button named as the default. A source that is missing or does not read
// as a date lets the next one have its turn; an empty result means that none had a value.
std::string ButtonActions::Qry_DialogInitialText(int index)
{
  const std::shared_ptr<kParentResources> resources = Qry_Resources();
  fiBtn* button = Qry_Button(index);
  auto* form = resources != nullptr ? dynamic_cast<kDrawing*>(resources->drawing) : nullptr;
  if (button == nullptr || form == nullptr)
    return {};
  if (const std::string full = button->Qry_Property(fiBtn::kPropDestDateFull); !full.empty()) {
    const button_dates::Destination split = button_dates::SplitDestination(full);
    // The offset is subtracted because Exec_DialogPicked adds it. With an offset of 3, picking the
    // 10th writes the 13th into the item, and opening the dialog again must show the 10th.
    if (const kShape* item = form->Qry_FormItemByProperty(formItem::GetThisClass(), kPropName, split.name))
      if (const std::optional<button_dates::LocalTime> value = button_dates::ReadDateTime(item->GetName()))
        return button_dates::FormatDateTime(button_dates::kDialogFormat,
                                            button_dates::AddDays(*value, -split.offsetDays));
  }
  // Returned unchanged, since Exec_DialogPicked stores it in the dialog's format and without an
  // offset. Reading it here only tests whether it is a date.
  if (const std::string stored = button->Qry_Property(fiBtn::kPropDateTime);
      !stored.empty() && button_dates::ReadDateTime(stored))
    return stored;
  if (const std::string reference = button->Qry_Property(fiBtn::kPropDateTimeDefault); !reference.empty()) {
    if (formItem* source = button->Qry_LinkedItem(reference, *resources)) {
      // Another button gives its stored date and time, any other item its text. The value then
      // loses the offset of its own suffix, and one that does not read gives an empty result.
      const auto* other = dynamic_cast<const fiBtn*>(source);
      const std::string value = other != nullptr ? other->Qry_Property(fiBtn::kPropDateTime) : source->GetName();
      if (!value.empty())
        return WithoutOffset(value);
    }
  }
  return {};
}

// Writes one picked date and time to the date destinations and to the time destination, each with
// the offset from its own name. Missing destinations are passed over.
void ButtonActions::Exec_DialogPicked(int index, button_dates::LocalTime picked)
{
  const std::shared_ptr<kParentResources> resources = Qry_Resources();
  fiBtn* button = Qry_Button(index);
  if (button == nullptr || resources == nullptr)
    return;
  // Only a casebook keeps the picked value in the button. It is kept without an offset, because
  // each destination has its own.
  if (resources->document != nullptr && Qry_DocPropertyInt(*resources->document, kDocPropDocType) == kCasebookDocType)
    button->SetProperty(fiBtn::kPropDateTime, button_dates::FormatDateTime(button_dates::kDialogFormat, picked));
  std::vector<WORD> numbers(std::begin(fiBtn::kDateDestinations), std::end(fiBtn::kDateDestinations));
  numbers.push_back(fiBtn::kPropDestTime);
  for (const WORD number : numbers) {
    const button_dates::Destination split = button_dates::SplitDestination(button->Qry_Property(number));
    const feItem* destination = destinations::Find(m_items, split.name);
    if (destination == nullptr)
      continue;
    // Here the minutes count from the value with its offset.
    const button_dates::LocalTime value = button_dates::AddDays(picked, split.offsetDays);
    const std::string text =
        button_dates::DestinationText(OwnOrDefault(*destination, button_dates::DefaultFormat(number, true)), value,
                                      value, destination->Qry_TextCase());
    destinations::Fill(m_items, split.name, text);
  }
}

// Tells the shapes of the form to save their entries under the name of its zeruriz form, then
// confirms with the button's label. Without such a name there is no broadcast.
void ButtonActions::Exec_RememberEntries(int index)
{
  kDrawing* form = m_window.Qry_Drawing();
  if (form == nullptr || m_items.Qry_Item(index) == nullptr)
    return;
  const std::string label = Qry_ButtonProperty(index, kPropLabel);
  if (const std::string name = form->Qry_Property(formItem::kPropZerurizFormName); !name.empty()) {
    kBroadcastResources resources;
    form->Ntfy_broadcast("REMEMBERSAVE", name, resources);
  }
  Show(FormatNumberedMessage(kSavedText, {label}));
}

// Asks first and then tells the shapes of the form to forget their saved entries. True means that
// the broadcast went out; a No, a missing form or a missing form name gives false.
bool ButtonActions::Exec_ForgetEntries(int index)
{
  kDrawing* form = m_window.Qry_Drawing();
  const kLayer* layer = form != nullptr ? form->Qry_Layer("Form Entry") : nullptr;
  if (layer == nullptr || m_items.Qry_Item(index) == nullptr)
    return false;
  // The question names the first button on the layer whose action is "4", which need not be the
  // one at index. Without such a button the label is empty.
  std::string label;
  for (const auto& member : layer->Qry_Shapes().Qry_Members())
    if (const auto* button = dynamic_cast<const fiBtn*>(member.get());
        button != nullptr && button->Qry_Property(fiBtn::kPropAction) == "4")
    {
      label = button->Qry_Property(kPropLabel);
      break;
    }
  const std::string name = form->Qry_Property(formItem::kPropZerurizFormName);
  if (!AskYes(FormatNumberedMessage(kEraseEntriesQuestion, {label})) || name.empty())
    return false;
  kDrawWndContext* context = m_window.Qry_Context();
  kBroadcastResources resources;
  resources.document = context != nullptr ? context->Qry_Document() : nullptr;
  form->Ntfy_broadcast("FORGETME", name, resources);
  return true;
}

// One filled row is enough. A form without a row helper counts as holding no data, so
// Exec_LoadRows then has nothing to ask about.
bool ButtonActions::Qry_RowsHoldData()
{
  kDrawing* form = m_window.Qry_Drawing();
  kFormHelper* helper = form != nullptr ? form->GetFormHelper() : nullptr;
  if (helper == nullptr)
    return false;
  std::vector<kFormRowHelper*> rows;
  helper->Qry_Rows(rows);
  for (kFormRowHelper* row : rows)
    if (row != nullptr && !row->Qry_IsEmpty(*form))
      return true;
  return false;
}

void ButtonActions::Exec_RememberRows(int index)
{
  const std::string group = Qry_ButtonProperty(index, kPropRememberGroup);
  kDrawing* form = m_window.Qry_Drawing();
  kDrawWndContext* context = m_window.Qry_Context();
  if (group.empty() || form == nullptr || context == nullptr || context->Qry_Document() == nullptr)
    return;
  // Rows without data are saved just like filled ones, so only the question tells the user which
  // of the two is about to happen.
  const UINT question = Qry_RowsHoldData() ? kRememberRowsQuestion : kEraseRowsQuestion;
  if (!AskYes(FormatNumberedMessage(question, {group})))
    return;
  const std::shared_ptr<kParentResources> resources = Qry_Resources();
  if (kFormHelper* helper = form->GetFormHelper(); helper != nullptr && resources != nullptr)
    helper->Exec_RememberRows(*resources, group, kSaveRows);
}

bool ButtonActions::Exec_LoadRows(int index)
{
  const std::string group = Qry_ButtonProperty(index, kPropRememberGroup);
  kDrawing* form = m_window.Qry_Drawing();
  kDrawWndContext* context = m_window.Qry_Context();
  if (group.empty() || form == nullptr || context == nullptr || context->Qry_Document() == nullptr)
    return false;
  // The question comes only when there is something to lose: empty rows are loaded without asking.
  // A No leaves the form as it was.
  if (Qry_RowsHoldData() && !AskYes(FormatNumberedMessage(kReplaceRowsQuestion, {group})))
    return false;
  const std::shared_ptr<kParentResources> resources = Qry_Resources();
  kFormHelper* helper = form->GetFormHelper();
  // Checked before anything is freed, so that a failure here leaves the entry items in place. A
  // true result tells the caller that they are gone and the rows were loaded.
  if (resources == nullptr || helper == nullptr)
    return false;
  // The entry items go before their form items may be replaced.
  m_items.Exec_LeaveAll();
  // Leaving comes before freeing because it works on the entry items that this call removes.
  m_items.Exec_FreeEntryItems();
  helper->Exec_RememberRows(*resources, group, kLoadRows);
  return true;
}

// The button's property holds the name of a form item, and the text of that item is the command
// line. No result means that nothing was started, for want of a text or of the globals; otherwise
// the result of the run is passed on.
std::optional<button_command::RunResult> ButtonActions::Exec_RunCommandLine(int index)
{
  kDrawing* form = m_window.Qry_Drawing();
  const std::string name = Qry_ButtonProperty(index, fiBtn::kPropShellExecute);
  const kShape* item =
      form != nullptr ? form->Qry_FormItemByProperty(formItem::GetThisClass(), kPropName, name) : nullptr;
  const std::string text = item != nullptr ? item->GetName() : std::string();
  const kGlobals* globals = GetCurrentGlobals();
  if (text.empty() || globals == nullptr)
    return std::nullopt;
  const std::string programFolder = globals->GetPgmFldr();
  return button_command::Run(button_command::Split(text, programFolder, kAppdataPath().GetAppDataFolder()),
                             programFolder);
}

// Copies from one linked item into another at the place the button names. Both must be found, or
// nothing happens.
void ButtonActions::Exec_InsertText(int index)
{
  const std::shared_ptr<kParentResources> resources = Qry_Resources();
  fiBtn* button = Qry_Button(index);
  if (button == nullptr || resources == nullptr)
    return;
  formItem* source = button->Qry_LinkedItem(button->Qry_Property(fiBtn::kPropInsertFrom), *resources);
  formItem* target = button->Qry_LinkedItem(button->Qry_Property(fiBtn::kPropInsertTo), *resources);
  if (source == nullptr || target == nullptr)
    return;
  // For items other than rich text, "start" in any letter case gives 0; everything else, an empty
  // setting included, gives 1, the end.
  const std::string at = button->Qry_Property(fiBtn::kPropInsertAt);
  std::string message;
  bool inserted = false;
  // A rich-text box also takes a bookmark; other items know only the start and the end.
  if (auto* rich = dynamic_cast<fiRichText*>(target))
    inserted = rich->Exec_InsertFromItemAt(*source, at, *resources, message);
  else
    inserted = target->Exec_InsertFromItem(*source, TextUtil::EqualsNoCase(at, "start") ? 0 : 1, *resources, message);
  // A failure without a message stays silent.
  if (!inserted && !message.empty())
    Show(message);
}

void ButtonActions::Exec_ClickEvent(int index)
{
  fiBtn* button = Qry_Button(index);
  const std::shared_ptr<kParentResources> resources = Qry_Resources();
  if (button != nullptr && resources != nullptr)
    button->Exec_ScriptEvent(fiBtn::kClickEvent, *resources);
}

void ButtonActions::Exec_InsertForms(int index)
{
  kDrawWndContext* context = m_window.Qry_Context();
  auto* document = context != nullptr ? dynamic_cast<CCasebookDoc*>(context->Qry_Document()) : nullptr;
  kDrawing* form = m_window.Qry_Drawing();
  if (document == nullptr || form == nullptr || m_items.Qry_Item(index) == nullptr)
    return;
  // The id of the present form goes along with the setting that names what to insert.
  document->InsertZerurizForms(Qry_ButtonProperty(index, fiBtn::kPropInsertForm), form->Qry_Id());
  if (IWorkbook* workbook = document->GetWrkBk()) {
    // The pages are recalculated after the forms are in and before the broadcast, so that shapes
    // reacting to RECALC find the new page layout.
    workbook->Exec_RecalcFormPages(document);
    kBroadcastResources resources(context);
    resources.document = document;
    workbook->Ntfy_broadcast("RECALC", "", resources);
  }
  // Adds the one bit and keeps the other document flags.
  document->SetDocFlags(document->GetDocFlags() | CCasebookDoc::kFlagCasebookChanged);
  // The script manager is asked for only once the scripts have been initialized, and it is told
  // last, when the forms are in the workbook.
  if (document->Exec_InitDocScripts())
    if (auto* scripts = dynamic_cast<CDocScriptMgr*>(document->GetScriptMgr()))
      scripts->Ntfy_CasebookManagement();
}

// Lower case makes "Logo" and "logo" the same tag. The image functions below do not convert the
// tag themselves, so callers should pass it in this form.
std::string ButtonActions::Qry_ImageTag(int index) const
{
  return TextUtil::ToLower(Qry_ButtonProperty(index, fiBtn::kPropImageTag));
}

bool ButtonActions::Qry_HasCustomImage(const std::string& tag) const
{
  kDrawWndContext* context = m_window.Qry_Context();
  ICasebookDocument* document = context != nullptr ? context->Qry_Document() : nullptr;
  kAttachColl* attachments = document != nullptr ? document->GetAttachments() : nullptr;
  kWrkBk* image = nullptr;
  // A custom image is an attachment named with a star before its tag, such as "*logo". An empty
  // tag would look for a bare star and is refused first.
  return attachments != nullptr && !tag.empty() && attachments->Qry_ByProperty(kPropName, "*" + tag, image) != 0;
}

// Adds the file as the image of the tag and replaces the one it had. The new image is added before
// the old one is deleted, so a file that cannot be added leaves the old image in place.
bool ButtonActions::Exec_AttachCustomImage(const std::string& tag, const std::string& path)
{
  kDrawWndContext* context = m_window.Qry_Context();
  auto* document = context != nullptr ? dynamic_cast<CCasebookDoc*>(context->Qry_Document()) : nullptr;
  if (document == nullptr || m_window.Qry_Drawing() == nullptr || tag.empty() || path.empty())
    return false;
  const std::string name = "*" + tag;
  kAttachColl* attachments = document->GetAttachments();
  kWrkBk* previous = nullptr;
  // The guid is copied now, while the old image is the only one with this name. It is empty if the
  // tag had no image, and then nothing is deleted later.
  const std::string previousGuid = attachments != nullptr && attachments->Qry_ByProperty(kPropName, name, previous) != 0
                                       ? previous->Qry_Property(kPropGuid)
                                       : std::string();
  std::string guid;
  bool attached = false;
  if (document->Attachments_AddCustomImage(path, false, guid)) {
    std::string error;
    if (!previousGuid.empty())
      document->Attachments_Delete(previousGuid, error);
    kWrkBk* added = nullptr;
    // The collection is fetched again, since it may have been null before the add. The new image
    // is found by the guid that the add returned, because it gets its tag name only here.
    if (document->GetAttachments() != nullptr &&
        document->GetAttachments()->Qry_ByProperty(kPropGuid, guid, added) != 0)
      added->SetProperty(kPropName, name);
    if (IWorkbook* workbook = document->GetWrkBk()) {
      kBroadcastResources resources(context);
      resources.document = document;
      resources.text1 = tag;
      resources.text2 = path;
      // Sent after the naming, so a receiver that looks the image up by its tag finds the new one.
      workbook->Ntfy_broadcast(kImageAttached, guid, resources);
    }
    attached = true;
  }
  // Remembers the folder under the tag, also when the image could not be added. For the tag logo
  // and the file /pics/a.png, CustomImage_logo becomes /pics.
  IniWriteString("Folders", "CustomImage_" + tag, std::filesystem::path(path).parent_path().string());
  return attached;
}

void ButtonActions::Exec_RemoveCustomImage(const std::string& tag)
{
  kDrawWndContext* context = m_window.Qry_Context();
  auto* document = context != nullptr ? dynamic_cast<CCasebookDoc*>(context->Qry_Document()) : nullptr;
  kAttachColl* attachments = document != nullptr ? document->GetAttachments() : nullptr;
  kWrkBk* image = nullptr;
  if (attachments == nullptr || tag.empty() || attachments->Qry_ByProperty(kPropName, "*" + tag, image) == 0)
    return;
  std::string error;
  document->Attachments_Delete(image->Qry_Property(kPropGuid), error);
  if (IWorkbook* workbook = document->GetWrkBk()) {
    kBroadcastResources resources(context);
    resources.document = document;
    resources.text1 = tag;
    // The same notification as for attaching, but with an empty guid and no path, which is how a
    // receiver can tell that the image of this tag is gone.
    workbook->Ntfy_broadcast(kImageAttached, "", resources);
  }
}

// Fills the focused item of a casebook form with "T" and the number, such as T3, and then hands
// over by message to the next item or the next form. Each call thus deals with one item, and the
// number travels along in the messages.
void ButtonActions::Exec_FillTestValues(int n)
{
  const std::shared_ptr<kParentResources> resources = Qry_Resources();
  const int focus = m_items.Qry_FocusIndex();
  feItem* focused = m_items.Qry_Item(focus);
  formItem* item = focused != nullptr ? focused->Qry_FormItem() : nullptr;
  if (resources == nullptr || resources->document == nullptr || item == nullptr ||
      Qry_DocPropertyInt(*resources->document, kDocPropDocType) != kCasebookDocType)
    return;
  // The item is left before its value changes, so the sample text is not set while the entry is
  // still being edited. The form item was looked up beforehand and is used after the leave.
  m_items.Exec_Leave(focus);
  item->Exec_FillSampleData("T" + std::to_string(n), *resources);
  // The search starts after the focused item and wraps round to the first.
  const int next = m_items.Qry_NextFocusable(focus + 1, true);
  // A larger index means that a later item is still to come. With the focus on 4, a result of 6
  // goes on within the form, while 0 has wrapped round and means the form is done.
  if (next > focus) {
    // Posted messages keep their order, so the next item has the focus by the time the test values
    // message asks for the focused one.
    PostMessage(m_window.Qry_MessageTarget(), Messages::kEnterItem, static_cast<WPARAM>(next), 0);
    PostMessage(m_window.Qry_MessageTarget(), Messages::kTestValues, 0, static_cast<LPARAM>(n));
    return;
  }
  // The value packs two numbers: n above the low 16 bits and the message number in them, so n = 2
  // gives 131072 plus kTestValues. The cast comes before the multiplication so that it is done in
  // the width of LPARAM.
  PostMessage(m_window.Qry_FrameTarget(), Messages::kStepForm, 1,
              static_cast<LPARAM>(n) * 65536 + Messages::kTestValues);
}
