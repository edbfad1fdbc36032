/*
 * Builds the form pages and service tables that row tests run against. FormPage owns a drawing
 * whose three named layers receive the regions and items a test adds. The two installer classes
 * swap in service functions on construction and put the previous ones back on destruction. An
 * item's value lives in one property, shared by the value text service and the XML store and load
 * functions.
 */
#include "drawing/tests/FormRowFakes.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormItemXml.h"
#include "drawing/rows/FormRowServices.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/XmlLayout.h"

#include <algorithm>
#include <sstream>

IMPLEMENT_SERIAL(fiText, formItem, 1)
IMPLEMENT_SERIAL(fiBtn, formItem, 1)
IMPLEMENT_SERIAL(fiCBox, formItem, 1)
IMPLEMENT_SERIAL(fiCombo, formItem, 1)
IMPLEMENT_SERIAL(fiEvidLink, formItem, 1)
IMPLEMENT_SERIAL(kFormLayout, formItem, 1)

FormPage::FormPage() : drawing(std::make_unique<kDrawing>("Page", kDgmScale()))
{
  // The layer accessors dereference a lookup by these exact names, so all three layers must exist
  // before a shape is added.
  drawing->Exec_AddLayer("Form Rows");
  drawing->Exec_AddLayer("Form Lines");
  drawing->Exec_AddLayer("Form Entry");
}

// Defined here, where kDrawing is a complete type, because the unique_ptr member must be able to
// delete it.
FormPage::~FormPage() = default;

kLayer& FormPage::Rows()
{
  return *drawing->Qry_Layer("Form Rows");
}

kLayer& FormPage::Lines()
{
  return *drawing->Qry_Layer("Form Lines");
}

kLayer& FormPage::Entry()
{
  return *drawing->Qry_Layer("Form Entry");
}

DWORD FormPage::AddRegion(const std::string& name, const SRect& rect)
{
  auto region = std::make_unique<kCfWrap>(rect);
  region->SetProperty(17, name);
  return Rows().Exec_AddShape(std::move(region), false);
}

// The body is visible in this file alone, so a kind that tests add needs an explicit instantiation
// below or linking fails.
template <class Kind>
Kind& FormPage::Add(kLayer& layer, const SRect& rect)
{
  auto shape = std::make_unique<Kind>(rect);
  Kind& added = *shape;
  layer.Exec_AddShape(std::move(shape), false);
  return added;
}

template FakeMember& FormPage::Add<FakeMember>(kLayer&, const SRect&);
template fiText& FormPage::Add<fiText>(kLayer&, const SRect&);
template fiBtn& FormPage::Add<fiBtn>(kLayer&, const SRect&);
template fiCBox& FormPage::Add<fiCBox>(kLayer&, const SRect&);
template fiCombo& FormPage::Add<fiCombo>(kLayer&, const SRect&);
template fiEvidLink& FormPage::Add<fiEvidLink>(kLayer&, const SRect&);
template kFormLayout& FormPage::Add<kFormLayout>(kLayer&, const SRect&);
template fiFormRow& FormPage::Add<fiFormRow>(kLayer&, const SRect&);

namespace {
FormRowServices gSaved;
}  // namespace

FakeFormItemValues::FakeFormItemValues()
{
  FormRowServices services;
  services.formItemValueText = [](kShape& item) { return std::optional(item.Qry_Property(kFakeValueProperty)); };
  gSaved = SetFormRowServices(services);
}

FakeFormItemValues::~FakeFormItemValues()
{
  SetFormRowServices(gSaved);
}

void StoreFakeXmlValue(const kShape& item, XmlCursor& xml)
{
  if (FormItemXml::AddItemElement(xml, item))
    xml.AddChild("value", item.Qry_Property(kFakeValueProperty));
}

void LoadFakeXmlValue(kShape& item, XmlCursor& xml)
{
  xml.ResetChild();
  if (xml.FindChild("value"))
    item.SetProperty(kFakeValueProperty, xml.ChildData());
}

std::string CompactXml(const XmlCursor& xml)
{
  return WithoutLayout(xml.Text());
}

namespace {
// Splits "2.10.3" into 2, 10 and 3. An empty key gives no elements, and a part that is not a
// number makes std::stoi throw.
std::vector<int> Elements(const std::string& key)
{
  std::vector<int> elements;
  std::istringstream in(key);
  for (std::string part; std::getline(in, part, '.');)
    elements.push_back(std::stoi(part));
  return elements;
}

// 2 equal, 5 the second inside the first, 4 the first inside the second, 1 otherwise.
int Relation(const std::string& first, const std::string& second)
{
  const std::vector<int> a = Elements(first);
  const std::vector<int> b = Elements(second);
  // Only the shared length is compared, so "1.2" and "1.3" give 1. Past this test one key is a
  // prefix of the other and length decides: "1.2" with "1.2.7" gives 5.
  if (!std::equal(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()))
    return 1;
  return a.size() == b.size() ? 2 : a.size() < b.size() ? 5 : 4;
}
}  // namespace

int FakeRowKeyOrder(const std::string& first, const std::string& second)
{
  const std::vector<int> a = Elements(first);
  const std::vector<int> b = Elements(second);
  // Elements compare as numbers: "2.10" against "2.9" gives 3, though as text it would sort first.
  // "2" against "2.5" finds no difference and gives 2.
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i])
      return a[i] < b[i] ? 1 : 3;
  return 2;
}

FakeRowKeys::FakeRowKeys()
    : m_saved(SetRowKeyServices(RowKeyServices{[](const std::string& key) { return key; }, FakeRowKeyOrder, Relation,
                                               [](int, const std::string&, const std::string& key) { return key; },
                                               [](const kShape& shape) { return IsFormItem(shape); },
                                               [](const kShape& shape) { return IsFormRow(shape); }}))
{}

FakeRowKeys::~FakeRowKeys()
{
  SetRowKeyServices(m_saved);
}
