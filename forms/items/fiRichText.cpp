// The rich-text box's construction, copies, archive record, sheet, menu, its value and what the
// shared rich-text engine does for it: plain text and insertion.
#include "forms/items/fiRichText.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/base/StringHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/MessageTexts.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "forms/entry/feViewport.h"
#include "forms/items/ParentResourceOps.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "richtext/RichTextConverter.h"
#include "shapes/styles/ksText.h"

#include <algorithm>

// Keeps a box's rich text and its content count in step and answers value, check, XML and
// insertion requests from them. GetName supplies the stored rich text; plain text is made on
// demand by loading it into the shared engine, which is emptied again after each use. XML loading
// and insertion both end in the Exec_SetRichText that takes a count, which stores both and drops
// the cached rendering so that Draw lays the new text out again. Uses of the shared engine must
// not be nested, because the inner one would clear the outer one's text.
IMPLEMENT_SERIAL(fiRichText, formItem, SerialSchemaOf("fiRichText"))

namespace {
constexpr int kRichTextXml = 1;

// The shared engine of the application globals, emptied again when the user is done.
class SharedEngine {
public:
  // Without globals the engine stays null, so a user tests the object before the first arrow call.
  SharedEngine()
  {
    if (kGlobals* globals = GetCurrentGlobals())
      m_engine = globals->GetRichTextConverter();
  }
  ~SharedEngine()
  {
    if (m_engine != nullptr)
      m_engine->Clear();
  }
  // A copy would empty the engine at the end of its own scope while the first holder still works
  // with it.
  SharedEngine(const SharedEngine&) = delete;
  SharedEngine& operator=(const SharedEngine&) = delete;
  richtext::RichTextConverter* operator->() const { return m_engine; }
  explicit operator bool() const { return m_engine != nullptr; }

private:
  richtext::RichTextConverter* m_engine = nullptr;
};

// Works on its own copy of the text. Only these four characters count as blank: a space and a line
// break reduce to nothing, while "a b" becomes "ab".
std::string ShownWithoutBlanks(std::string text)
{
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  return text;
}
}  // namespace

fiRichText::fiRichText() = default;

fiRichText::fiRichText(const cfRect& rect, const std::string& name) : formItem(rect, name) {}

// The rendering members are not listed here, so they start at their header defaults and the copy
// renders for itself.
fiRichText::fiRichText(const fiRichText& other) : formItem(other)
{
  // A linked value comes from its source again; the copy does not carry the old one.
  if (!other.Qry_Property(kPropLinkItem).empty())
    if (ksText* text = Qry_Style().Qry_Text())
      text->SetText("");
}

fiRichText::~fiRichText() = default;

void fiRichText::Serialize(CArchive& ar)
{
  // The schema byte precedes the form item record when storing and when loading; swapping the two
  // calls would misread stored records.
  SerializeByte(ar, kRichTextSchema);
  formItem::Serialize(ar);
  // The recording and page indexes describe the text held before loading.
  if (!ar.IsStoring())
    Exec_DropRendering();
}

std::unique_ptr<kShape> fiRichText::Clone() const
{
  return CopyOfKind(*this);
}

UINT fiRichText::Qry_ContextMenuId() const
{
  return kContextMenu;
}

UINT fiRichText::Qry_TypeNameId() const
{
  return kTypeName;
}

void fiRichText::Exec_WriteMeasurements(std::ostream&, const kDgmScale&) const {}

std::vector<UINT> fiRichText::Qry_PropertyPages() const
{
  return {kPropLabel, kPropToolTip};
}

void fiRichText::Qry_AttribIds(const std::string&, std::vector<WORD>& properties,
                               std::vector<ShapeFlagRow>& flags) const
{
  properties.insert(properties.end(),
                    {kPropFormItemGuid, kPropName, kPropLabel, kPropWidth, kPropAlias, kPropXmlPath, kPropToolTip,
                     kPropLinkScene, kPropLinkItem, kPropLinkIntermed, kPropOverflowForm, kPropFormat,
                     kPropMarginPoints, kPropFormatXml, kPropRememberGroup, kPropValidationRule, kPropBriefingOutput});
  // Only the first entry names std::pair: it fixes the element type that the other braced entries
  // convert to, so it must stay first.
  for (const auto& [set, name] : {std::pair{kFlagSet, "ReadOnly"},
                                  {kFlagSet, "ShellCheck"},
                                  {1, "HideInFrmEditor"},
                                  {1, "SuppressPrint"},
                                  {1, "SuppressXmlOut"},
                                  {kFlagSet, "SuppressXmlVal"},
                                  {1, "ExcludeRowEmpty"}})
    flags.push_back(ShapeFlagRowOf(set, name));
}

bool fiRichText::Qry_IsLocked() const
{
  // Either reason is enough. Draw uses the same test, so a box that gets no entry item shows no
  // placeholder either.
  return Qry_Flag(kFlagSet, kReadOnly) != 0 || !Qry_Property(kPropLinkItem).empty();
}

std::unique_ptr<IFormEntryControl> fiRichText::Qry_CreateEntryItem(kLayer& layer)
{
  if (Qry_IsLocked())
    return nullptr;
  return std::make_unique<feViewport>(Qry_Bounds(), Qry_Property(kPropName), layer.Qry_Id(), Qry_Id());
}

bool fiRichText::Qry_CheckValue(kLayer&, std::string& message)
{
  // The result is whether the message stayed empty, so anything the caller left in it has to go
  // first.
  message.clear();
  if (!Qry_Property(kPropLinkItem).empty())
    return true;
  // What the box displays is its plain text, and nothing while its content count is 0.
  const std::string shown = Qry_PropertyInt(kPropContentCount) != 0 ? Qry_PlainText() : std::string();
  // With a count of 1 and a text of only line breaks, the stripped text is empty: rule 32 fails
  // the box, rule 31 lets it pass.
  if (ShownWithoutBlanks(shown).empty() && AtoiClamped(Qry_Property(kPropValidationRule)) >= kRuleRequired)
    message = Qry_RequiredText();
  return message.empty();
}

std::string fiRichText::Qry_Value() const
{
  // The XML "value" child takes whichever form is chosen here.
  if (AtoiClamped(Qry_Property(kPropFormatXml)) == kRichTextXml)
    return GetName();
  return Qry_PlainText();
}

SRect fiRichText::Qry_EditHotRect() const
{
  // Draw sets this on screen passes only; printing and output return earlier and leave the last
  // screen area in place.
  return m_clickRect;
}

std::string fiRichText::Qry_BriefingText(kBroadcastResources&, std::string& richText) const
{
  richText = GetName();
  return Qry_PlainText();
}

std::string fiRichText::Qry_PlainText() const
{
  const std::string text = GetName();
  SharedEngine engine;
  if (text.empty() || !engine)
    return {};
  engine->Load(text);
  // The returned string is complete before the holder's destructor clears the engine.
  return engine->PlainText();
}

void fiRichText::Exec_SetRichText(const std::string& richText, int contentCount)
{
  if (ksText* component = Qry_Style().Qry_Text())
    component->SetText(richText);
  else
    SetText(nullptr, {}, richText);
  // The count must belong to the text: at 0, Draw shows no content and Qry_CheckValue takes the
  // box as blank, whatever the text holds.
  SetPropertyInt(kPropContentCount, contentCount);
  Exec_DropRendering();
}

void fiRichText::Exec_SetRichText(const std::string& richText)
{
  // A local engine does the counting, so this can run while the shared one is in use.
  richtext::RichTextConverter engine;
  engine.Load(richText);
  Exec_SetRichText(richText, engine.ContentCount());
}

void fiRichText::CasebookStoreXmlImplicit(XmlCursor& xml, kParentResources&)
{
  if (FormItemXml::AddItemElement(xml, *this))
    xml.AddChild("value", Qry_Value());
}

void fiRichText::CasebookLoadXmlImplicit(XmlCursor& xml, kParentResources& resources)
{
  // The search for "value" must start at the first child, wherever earlier reading left the
  // cursor. Without that child the box keeps its text and nobody is notified.
  xml.ResetChild();
  if (!xml.FindChild("value"))
    return;
  Exec_SetRichText(FormItemXml::LoadedLineBreaks(xml.ChildData()));
  Ntfy_valueChanged(resources);
}

bool fiRichText::Exec_InsertFromItem(formItem& source, int position, kParentResources& resources, std::string& message)
{
  return Exec_InsertFromItemAt(source, position == 0 ? "start" : "end", resources, message);
}

// Works on a copy of the text inside the shared engine and writes back only when the content has
// grown, so each false return leaves the box as it was. The message is set only when the source
// adds nothing, not when the text component or engine is absent.
bool fiRichText::Exec_InsertFromItemAt(formItem& source, const std::string& position, kParentResources& resources,
                                       std::string& message)
{
  ksText* component = Qry_Style().Qry_Text();
  if (component == nullptr)
    return false;
  const std::string inserted = source.GetName();
  if (inserted.empty()) {
    std::string label = source.Qry_Property(kPropLabel);
    if (label.empty())
      label = source.Qry_Property(kPropName);
    message = FormatNumberedMessage(kSourceEmptyText, {label});
    return false;
  }
  SharedEngine engine;
  if (!engine)
    return false;
  engine->Load(component->Qry_String());
  // Growth of the count is the test of success: from 5 to 8 is stored, from 5 to 5 reports the
  // source as empty.
  const int before = engine->ContentCount();
  engine->InsertTextAt(inserted, position);
  const int after = engine->ContentCount();
  if (after <= before) {
    message = FormatNumberedMessage(kSourceEmptyText, {source.Qry_Property(kPropLabel)});
    return false;
  }
  Exec_SetRichText(engine->Rtf(), after);
  ParentResourceOps::Exec_InvalidateShape(resources, *this);
  // The window's document takes precedence; the one in the resources serves calls made without a
  // window.
  ICasebookDocument* document =
      resources.windowContext != nullptr ? resources.windowContext->Qry_Document() : resources.document;
  if (document != nullptr)
    document->Exec_MarkEdited();
  // Uses the count taken before the insertion, since the property already holds the new one.
  if (before == 0)
    SetEditState(Qry_EditState() | kWasEmpty);
  return true;
}
