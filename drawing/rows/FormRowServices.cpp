/*
 * Forwards what layers and drawings ask about form rows and items to functions installed at run
 * time, so the callers need no link to the code that answers. Three process-wide slots hold the
 * state: the record of services, the row template source and the layout row builder. A forwarding
 * call takes its own copy from the slot, tests the one function it needs, and runs it or falls
 * back on a neutral answer. The record may be partly filled, so one installed service says nothing
 * about the others.
 */
#include "drawing/rows/FormRowServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "drawing/rows/FormRowXml.h"
#include "drawing/rows/IFormEntryControl.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
// The forms' services and the two functions other subsystems install, each in a slot of its own.
ServiceSlot<FormRowServices> gFormRowServices;
// Kept apart from the record because SetFormRowServices replaces that as a whole; this source and
// the layout builder stay installed when the services change.
ServiceSlot<RowTemplateSource> gRowTemplateSource;
ServiceSlot<LayoutRowBuilder> gLayoutRowBuilder;
}  // namespace

// Replaces the whole record: a function left empty in `services` is uninstalled, not kept from the
// former one. To change a single function, take GetFormRowServices, set that member and install
// the result. Passing the returned record back in undoes a temporary replacement.
FormRowServices SetFormRowServices(FormRowServices services)
{
  return gFormRowServices.Exchange(std::move(services));
}

FormRowServices GetFormRowServices()
{
  return gFormRowServices.Get();
}

// An empty function uninstalls the source, after which ZerurizRowTemplate answers false.
RowTemplateSource InstallRowTemplateSource(RowTemplateSource source)
{
  return gRowTemplateSource.Exchange(std::move(source));
}

RowTemplateSource GetRowTemplateSource()
{
  return gRowTemplateSource.Get();
}

LayoutRowBuilder InstallLayoutRowBuilder(LayoutRowBuilder builder)
{
  return gLayoutRowBuilder.Exchange(std::move(builder));
}

LayoutRowBuilder GetLayoutRowBuilder()
{
  return gLayoutRowBuilder.Get();
}

void CollectBriefingItems(const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                          kBroadcastResources& resources)
{
  // The local copy keeps the functions alive for the whole call, so a service that installs
  // another record while it runs does not destroy the function being executed. The other
  // forwarding calls rely on the same copy.
  const FormRowServices services = gFormRowServices.Get();
  if (services.collectBriefingItems)
    services.collectBriefingItems(rows, items, resources);
}

std::optional<std::string> RichTextItemText(kShape& item)
{
  const FormRowServices services = gFormRowServices.Get();
  // A caller cannot tell a missing service from an item without text, as both give nullopt.
  return services.richTextItemText ? services.richTextItemText(item) : std::nullopt;
}

void SetRichTextItemText(kShape& item, const std::string& richText)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.setRichTextItemText)
    services.setRichTextItemText(item, richText);
}

std::optional<std::string> FormItemValueText(kShape& item)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.formItemValueText ? services.formItemValueText(item) : std::nullopt;
}

bool FormItemAcceptsFilter(kShape& item, const std::string& filter)
{
  const FormRowServices services = gFormRowServices.Get();
  // The order of the two operands matters: calling an empty std::function throws
  // std::bad_function_call.
  return services.acceptsFilter && services.acceptsFilter(item, filter);
}

std::string FormItemDisplayText(kShape& item)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.displayText ? services.displayText(item) : std::string();
}

bool FormItemMatchesWildcard(const kShape& item, const std::string& pattern)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.matchesWildcard && services.matchesWildcard(item, pattern);
}

std::string FormItemSelectorName(const kShape& current, const std::string& name)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.selectorName ? services.selectorName(current, name) : name;
}

void ApplyFormItemEnableRule(kShape& item, kParentResources& resources)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.applyEnableRule)
    services.applyEnableRule(item, resources);
}

bool ZerurizRowTemplate(ICasebookDocument* document, const std::string& masterName, const std::string& templateName,
                        std::int32_t anchorY, std::vector<std::unique_ptr<kShape>>& lines,
                        std::vector<std::unique_ptr<kShape>>& entries, std::unique_ptr<kShape>& region)
{
  const RowTemplateSource source = gRowTemplateSource.Get();
  // The outputs are sure to be untouched only when no source is installed; an installed source
  // gets them directly and may answer false as well.
  return source && source(document, masterName, templateName, anchorY, lines, entries, region);
}

std::unique_ptr<IFormEntryControl> CreateFormEntryControl(kShape& item, kLayer& layer)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.createEntryControl ? services.createEntryControl(item, layer) : nullptr;
}

bool FormRowsEmpty(CObject* object, const std::vector<kShape*>& rows, const std::vector<kShape*>& items)
{
  const FormRowServices services = gFormRowServices.Get();
  // The test is inverted against the other yes/no calls: a missing service means "empty", and an
  // installed one decides alone.
  return !services.rowsEmpty || services.rowsEmpty(object, rows, items);
}

void LayoutFormRows(kShape& root, kLayer& layer, const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                    int repetition)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.layoutRows)
    services.layoutRows(root, layer, rows, items, repetition);
}

void LayoutFormRowsXml(kShape& root, const std::vector<kShape*>& rows, const std::vector<kShape*>& items,
                       int repetition)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.layoutRowsXml)
    services.layoutRowsXml(root, rows, items, repetition);
}

void LoadFormRowsXmlImplicit(kShape& root, XmlCursor& xml, kWrkBk* workbook, kDrawing& form,
                             kParentResources& resources, std::vector<kShape*>& rows, std::vector<kShape*>& items)
{
  const FormRowServices services = gFormRowServices.Get();
  // Unlike the other calls, this one still does work without a service: the row walker starts at
  // the key of `root` and needs no workbook. Either way `rows` and `items` can be refilled during
  // the call, so iterators into them must not be kept across it.
  if (services.loadRowsXmlImplicit)
    services.loadRowsXmlImplicit(root, xml, workbook, form, resources, rows, items);
  else
    FormRowXml::LoadRow(xml, form, resources, &root, rows, items);
}

void BuildFormItemFormula(kShape& item, kParentResources& resources, std::string& buffer)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.buildFormula)
    services.buildFormula(item, resources, buffer);
}

void PushFormItemValueToFormula(kShape& item, kParentResources& resources)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.pushValueToFormula)
    services.pushValueToFormula(item, resources);
}

std::optional<std::string> FormItemFormulaValue(kShape& item, kParentResources& resources)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.formulaValue ? services.formulaValue(item, resources) : std::nullopt;
}

bool FormItemShowsLabel(const kShape& item)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.showsLabel && services.showsLabel(item);
}

bool FormRowIsEmpty(kShape& row, const std::vector<kShape*>& rows, const std::vector<kShape*>& items)
{
  const FormRowServices services = gFormRowServices.Get();
  // The default is the opposite of FormRowsEmpty: without a service a single row counts as not
  // empty.
  return services.rowIsEmpty && services.rowIsEmpty(row, rows, items);
}

bool FormRowHasSiblings(kShape& row, const std::vector<kShape*>& rows)
{
  const FormRowServices services = gFormRowServices.Get();
  return services.hasSiblingRows && services.hasSiblingRows(row, rows);
}

int FormRowPrintLayout(kShape& row, const PrintRowLayout& layout)
{
  const FormRowServices services = gFormRowServices.Get();
  // A 0 would tell the caller in pass 2 that the page is full, so the neutral answer has to be 1.
  return services.printLayout ? services.printLayout(row, layout) : 1;
}

void ArrangeFormRows(const SRect& over, kLayer& layer, const std::vector<kShape*>& rows)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.arrangeRows)
    services.arrangeRows(over, layer, rows);
}

void ClipFormRowToArea(kShape& row, const SRect& area)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.clipToArea)
    services.clipToArea(row, area);
}

void BuildFormLayoutRows(kShape& layout, std::vector<std::unique_ptr<kShape>>& rows)
{
  const LayoutRowBuilder builder = gLayoutRowBuilder.Get();
  if (builder)
    builder(layout, rows);
}

void StoreFormItemXmlByPath(kShape& item, XmlCursor& xml, ICasebookDocument* document, kDrawing& drawing,
                            const std::string& root, XmlPathWriteState& state)
{
  // One `state` has to serve all items of a document; a fresh one for each item would lose the
  // element instances counted so far.
  const FormRowServices services = gFormRowServices.Get();
  if (services.storeXmlByPath)
    services.storeXmlByPath(item, xml, document, drawing, root, state);
}

void LoadFormItemXmlByPath(kShape& item, XmlCursor& xml, kParentResources& resources, const std::string& root)
{
  const FormRowServices services = gFormRowServices.Get();
  if (services.loadXmlByPath)
    services.loadXmlByPath(item, xml, resources, root);
}
