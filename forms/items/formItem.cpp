// The form item's construction, copies, flag word and the base answers of its interface.
#include "forms/items/formItem.h"

#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/casebook/IDocScripts.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/IFormEntryControl.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kParentResources.h"
#include "markup/XmlCursor.h"
#include "shapes/styles/ksText.h"

// Supplies the defaults that the kinds of form item build on and override one by one. Reading a
// value, a member or the XML text ends in the virtual Qry_Value, so a kind that overrides it
// changes the other two as well. Validation runs from Exec_Validate to Qry_IsValid, and from there
// either to the document's scripts or to the kind's Qry_CheckValue. Copying carries settings and
// flags, but the compiled formula, the link cache and the list of dependents stay behind.
IMPLEMENT_SERIAL(formItem, kCfWrap, SerialSchemaOf("formItem"))

namespace {
constexpr int kValidateEvent = 3;
}  // namespace

formItem::formItem() = default;

formItem::formItem(const cfRect& rect, const std::string& name) : kCfWrap(rect)
{
  SetProperty(kPropName, name);
}

formItem::formItem(const formItem& other) : kCfWrap(other) {}

formItem::~formItem() = default;

// With the cached counter at -1, the next Qry_LinkedLookup sees a difference from any other change
// count and searches again. The dependents stay, since they describe other items that read this
// one.
void formItem::Exec_ResetDerivedState()
{
  m_formula.reset();
  m_linkedSourceId = -1;
  m_linkedSourceCounter = -1;
}

// Qry_LinkedLookup is const and only reports the counter it saw, so its caller has to store id and
// counter here together; otherwise the next look-up searches again.
void formItem::SetLinkedSource(std::int32_t id, std::int32_t counter)
{
  m_linkedSourceId = id;
  m_linkedSourceCounter = counter;
}

void formItem::Exec_CopyFormItem(const formItem& other)
{
  Exec_ResetDerivedState();
  Exec_CopyFrom(other);
  // The figure is replaced between two copies of flags and properties, as the figure's kind may
  // decide what the closed-figure part copies.
  Exec_AssignFrom(other);
  Exec_CopyFrom(other);
}

// CopyOfKind builds the static type it is given, here formItem. A derived kind needs its own
// override, or its clone would be a plain formItem.
std::unique_ptr<kShape> formItem::Clone() const
{
  return CopyOfKind(*this);
}

std::unique_ptr<kShape> formItem::Qry_CloneStyled(const kStyle& style, const SMatrix& matrix) const
{
  std::unique_ptr<kShape> copy = Clone();
  auto& item = static_cast<formItem&>(*copy);
  if (const closedFigure* figure = Qry_Figure())
    item.Exec_AdoptFigure(figure->Qry_TransformedCopy(matrix));
  item.Qry_Style().Assign(style);
  return copy;
}

void formItem::Exec_CopyFrom(const kShape& other)
{
  // A source that is no form item has no such word, so the present flags stay as they are.
  if (const auto* item = dynamic_cast<const formItem*>(&other))
    m_itemFlags = item->m_itemFlags;
  kCfWrap::Exec_CopyFrom(other);
}

int formItem::Qry_FlagSet(DWORD*& word)
{
  word = &m_itemFlags;
  return kFlagSet;
}

DWORD formItem::Qry_Flag(int flagSet, DWORD mask) const
{
  if (flagSet != kCfWrap::kFlagSet)
    return kCfWrap::Qry_Flag(flagSet, mask);
  DWORD* word = nullptr;
  // The qualified call skips this class's override, which would hand out the item flag word
  // instead. The cast is needed because Qry_FlagSet is not const; the word is only read here.
  const_cast<formItem*>(this)->kCfWrap::Qry_FlagSet(word);
  return word != nullptr ? *word & mask : 0;
}

void formItem::SetFlag(int flagSet, DWORD mask, bool on)
{
  if (flagSet != kCfWrap::kFlagSet) {
    kCfWrap::SetFlag(flagSet, mask, on);
    return;
  }
  DWORD* word = nullptr;
  kCfWrap::Qry_FlagSet(word);
  // With the word at 0x5 and a mask of 0x4, clearing leaves 0x1; setting mask 0x2 instead gives
  // 0x7. Bits outside the mask keep their state.
  if (word != nullptr)
    *word = on ? *word | mask : *word & ~mask;
}

bool formItem::Qry_InteriorHit() const
{
  return true;
}

std::vector<UINT> formItem::Qry_PropertyPages() const
{
  return {};
}

void formItem::Draw_Export(SDC& dc)
{
  if (Qry_Flag(1, kSuppressPrint) == 0)
    Draw(dc);
}

void formItem::Qry_TextPropertyIds(std::vector<WORD>& ids) const
{
  kCfWrap::Qry_TextPropertyIds(ids);
  ids.push_back(kPropLabel);
}

std::string formItem::Qry_Text(int line) const
{
  switch (line) {
  case 0:
    return Qry_Property(kPropName);
  case 1:
    return Qry_Property(kPropLabel);
  case 2:
    return Qry_Property(kPropXmlPath);
  default:
    return {};
  }
}

// --- IFormItem and IFormItemXml ---

ICasebookDocument* formItem::GetDocument() const
{
  // Callers must expect null; code that needs the document takes it from the kParentResources it
  // is passed, as Qry_IsValid does.
  return nullptr;
}

IDrawing* formItem::GetDrawing() const
{
  return nullptr;
}

bool formItem::Exec_Validate(kParentResources& resources, std::string& message)
{
  return Qry_IsValid(resources, message);
}

void formItem::CasebookStoreXmlImplicit(XmlCursor&, kParentResources&) {}

void formItem::CasebookLoadXmlImplicit(XmlCursor&, kParentResources&) {}

// --- The form item interface: the base answers ---

void formItem::Exec_StoreXmlValue(XmlCursor& xml, const std::vector<kDrawing*>&, const std::string&,
                                  std::map<std::string, std::string>&)
{
  xml.SetData(Qry_Value());
}

void formItem::Exec_LoadXmlValue(XmlCursor&, int) {}

bool formItem::Qry_IsExpanded() const
{
  return Qry_Property(kPropCollapsedBy).empty();
}

std::unique_ptr<IFormEntryControl> formItem::Qry_CreateEntryItem(kLayer&)
{
  return nullptr;
}

// A handler replaces the value check entirely: Qry_CheckValue is then not called. The script is
// not given the message, so a refusal by script leaves it empty.
bool formItem::Qry_IsValid(kParentResources& resources, std::string& message)
{
  message.clear();
  const auto handler = Qry_ScriptHandlers().find(kValidateEvent);
  if (handler != Qry_ScriptHandlers().end()) {
    // A document that runs no scripts cannot say no.
    IDocScripts* scripts = resources.document != nullptr && resources.document->Exec_InitDocScripts()
                               ? resources.document->GetScriptMgr()
                               : nullptr;
    // Only a result of exactly 1 accepts the item; 0 or 2 both refuse it. The script receives its
    // own shared copy of the resources, not the caller's object.
    return scripts == nullptr ||
           scripts->Qry_ValidateItem(std::make_shared<kParentResources>(resources), *this, handler->second) == 1;
  }
  // The cast yields null for a missing drawing as well as for one that is no kDrawing, and both
  // then count as valid.
  auto* drawing = dynamic_cast<kDrawing*>(resources.drawing);
  kLayer* layer = drawing != nullptr ? drawing->Qry_Layer("Form Entry") : nullptr;
  return layer == nullptr || Qry_CheckValue(*layer, message);
}

bool formItem::Qry_CheckValue(kLayer&, std::string&)
{
  return true;
}

std::string formItem::Qry_ValueInLayer(kLayer&) const
{
  return GetName();
}

std::string formItem::Qry_Value() const
{
  return GetName();
}

// The member name is ignored, so an unknown member reads as the whole value, not as empty text.
std::string formItem::Qry_MemberValue(const std::string&) const
{
  return Qry_Value();
}

bool formItem::Qry_XmlOutputEnabled() const
{
  return Qry_Flag(1, kSuppressXmlOut) == 0;
}

SRect formItem::Qry_EditHotRect() const
{
  return {};
}

std::string formItem::Qry_StatusText() const
{
  return Qry_Property(kPropToolTip);
}

// Only the style's text is emptied; properties such as Formula or LinkItem are not touched.
// Without a text style just the handles are reset.
void formItem::Exec_ClearValue()
{
  if (ksText* text = Qry_Style().Qry_Text())
    text->SetText("");
  Exec_ResetHandles();
}

void formItem::Draw_LinkedValue(SDC&, kParentResources&) {}

bool formItem::Exec_InsertFromItem(formItem&, int, kParentResources&, std::string&)
{
  return false;
}

void formItem::Exec_Recalc(kParentResources&) {}

void formItem::Exec_FillSampleData(const std::string&, kParentResources&) {}

// The base ignores the colour, so a kind that shows it has to override this and still store both
// properties. Empty texts are passed on too.
void formItem::Exec_SetClassification(kParentResources&, const std::string& code, const std::string& text, COLORREF)
{
  SetProperty(kPropClassCode, code);
  SetProperty(kPropClassification, text);
}

void formItem::Exec_Remember(int, const std::string&, const std::string&, kBroadcastResources&) {}

// The result is never empty, so it can go straight into a message. An item without a label but
// named "Group:Item" answers that full name, prefix included.
std::string formItem::Qry_ItemLabel() const
{
  if (std::string label = Qry_Property(kPropLabel); !label.empty())
    return label;
  if (std::string name = Qry_Property(kPropName); !name.empty())
    return name;
  return "(unlabeled " + Qry_TypeName() + ")";
}
