// The layer's form rows laid out, checked and loaded through a temporary form row, and the entry
// controls of its form items. The form row class comes from the class registry: without the forms
// subsystem there is none and nothing is laid out.

#include "afx/CRuntimeClass.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/rows/FormRowServices.h"
#include "drawing/rows/IFormEntryControl.h"
#include "drawing/workbook/kWrkBk.h"
#include "markup/XmlCursor.h"

#include <memory>

namespace layer_form_recalc {

// A new form row of the forms subsystem, unnamed over an empty rectangle; null without one.
std::unique_ptr<kShape> TemporaryFormRow()
{
  return NewShapeOfClass("fiFormRow");
}

// How many forms right before `form` in workbook order share its zeruriz form (1003).
int OccurrenceIndex(const kWrkBk* workbook, const kDrawing& form)
{
  if (workbook == nullptr)
    return 0;
  std::vector<kDrawing*> forms;
  workbook->Qry_Forms(forms);
  const std::string zerurizForm = form.Qry_Property(kPropZerurizName);
  int index = 0;
  for (const kDrawing* other : forms) {
    if (other == &form)
      break;
    index = other->Qry_Property(kPropZerurizName) == zerurizForm ? index + 1 : 0;
  }
  return index;
}
}  // namespace layer_form_recalc

void kLayer::Qry_FormEntryItems(std::vector<std::unique_ptr<IFormEntryControl>>& controls)
{
  for (const auto& member : m_shapes.Qry_Members()) {
    if (!IsFormItem(*member) || !member->Qry_Property(kPropRowHidden).empty())
      continue;
    if (std::unique_ptr<IFormEntryControl> control = CreateFormEntryControl(*member, *this))
      controls.push_back(std::move(control));
  }
}

bool kLayer::Qry_FormRowsEmpty(CObject* object) const
{
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  Qry_FormRowsAndItems(rows, items);
  return rows.empty() || FormRowsEmpty(object, rows, items);
}

void kLayer::Exec_RecalcFormItems()
{
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  Qry_FormRowsAndItems(rows, items);
  if (rows.empty())
    return;
  if (std::unique_ptr<kShape> root = layer_form_recalc::TemporaryFormRow())
    LayoutFormRows(*root, *this, rows, items, -1);
}

void kLayer::Exec_RecalcFormRowsXml(const kWrkBk* workbook, const kDrawing& form)
{
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  Qry_FormRowsAndItems(rows, items);
  if (rows.empty())
    return;
  std::unique_ptr<kShape> root = layer_form_recalc::TemporaryFormRow();
  if (!root)
    return;
  std::string path = form.Qry_Property(kPropXmlPath);
  if (path.empty()) {
    LayoutFormRowsXml(*root, rows, items, -1);
    return;
  }
  const int index = layer_form_recalc::OccurrenceIndex(workbook, form);
  while (!path.empty() && path.back() == '/')
    path.pop_back();
  root->SetProperty(kPropXmlPath, path + "[" + std::to_string(index) + "]");
  LayoutFormRowsXml(*root, rows, items, index);
}

void kLayer::Exec_LoadFormRowsXmlImplicit(XmlCursor& xml, kWrkBk* workbook, kDrawing& form, kParentResources& resources)
{
  std::vector<kShape*> rows;
  std::vector<kShape*> items;
  Qry_FormRowsAndItems(rows, items);
  std::unique_ptr<kShape> root = layer_form_recalc::TemporaryFormRow();
  if (!root)
    return;
  root->SetProperty(kPropName, "AllForm");
  LayoutFormRows(*root, *this, rows, items, -1);
  if (xml.Enter()) {
    LoadFormRowsXmlImplicit(*root, xml, workbook, form, resources, rows, items);
    xml.Leave();
  }
  root->SetProperty(kPropName, "");
  LayoutFormRows(*root, *this, rows, items, -1);
}

void kLayer::Exec_FormRowLayoutAll(int kind, const std::string& rowKey, std::int32_t amount, kMultShapePath* paths)
{
  std::vector<kShape*> shapes;
  m_shapes.Qry_AllShapes(shapes);
  for (kShape* shape : shapes)
    shape->Exec_FormRowLayout(kind, rowKey, nullptr, amount, this, paths);
}
