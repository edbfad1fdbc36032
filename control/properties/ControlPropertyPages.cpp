/*
 * Lists the fields of the general and print pages and creates a page from its class identifier.
 * Both lists pair a DDP call with a DDX call on the same member, and end with the step that writes
 * changes to the objects.
 */
#include "control/properties/ControlPropertyPages.h"

#include "core/app/ModuleClasses.h"

#include <cstring>

void CGeneralPropPage::DoDataExchange(CDataExchange& dx)
{
  // On a fill the DDP call loads the member and the DDX call then shows it, so swapping them would
  // show the old value. The order also decides which failure is reported: with Bottom and Left
  // both unreadable, GetFailedField gives 4865, the bottom field.
  DDP_Text(dx, kBottomField, m_bottom, "EditorWindowBottom");
  DDX_Text(dx, kBottomField, m_bottom);
  DDP_Text(dx, kLeftField, m_left, "EditorWindowLeft");
  DDX_Text(dx, kLeftField, m_left);
  DDP_Text(dx, kRightField, m_right, "EditorWindowRight");
  DDX_Text(dx, kRightField, m_right);
  DDP_Text(dx, kTopField, m_top, "EditorWindowTop");
  DDX_Text(dx, kTopField, m_top);
  DDP_Check(dx, kMaximizeField, m_maximize, "MaximizeEditorWindow");
  DDX_Check(dx, kMaximizeField, m_maximize);
  DDP_PostProcessing(dx);
}

void CPrintPropPage::DoDataExchange(CDataExchange& dx)
{
  // The float members select the float overloads, so these properties are read and written as
  // VT_R4.
  DDP_Text(dx, kBottomField, m_bottom, "PrintRectangleBottom");
  DDX_Text(dx, kBottomField, m_bottom);
  DDP_Text(dx, kLeftField, m_left, "PrintRectangleLeft");
  DDX_Text(dx, kLeftField, m_left);
  DDP_Text(dx, kRightField, m_right, "PrintRectangleRight");
  DDX_Text(dx, kRightField, m_right);
  DDP_Text(dx, kTopField, m_top, "PrintRectangleTop");
  DDX_Text(dx, kTopField, m_top);
  DDP_PostProcessing(dx);
}

std::unique_ptr<COlePropertyPage> CreateControlPropertyPage(const CLSID& clsid)
{
  struct PageKind {
    const char* progId;
    std::unique_ptr<COlePropertyPage> (*create)();
  };
  // The lambdas capture nothing and so convert to plain function pointers. The first two rows
  // build the same types as the last two, through the aliases in the header.
  static constexpr PageKind kKinds[] = {
      {"ZQT5X.CtlZQT5StdPropPage.1", [] { return std::unique_ptr<COlePropertyPage>(new CtlZQT5EmPropPage); }},
      {"ZQTX.XS5PropPagePrint", [] { return std::unique_ptr<COlePropertyPage>(new CtlZQT5EmPrintPropPage); }},
      {"ZQT6X.CtlZQT6InetPropPage.1", [] { return std::unique_ptr<COlePropertyPage>(new CtlZQT6InetPropPage); }},
      {"ZQTX.XI4PropPagePrint", [] { return std::unique_ptr<COlePropertyPage>(new CCtlZQT6InetPrintPropPage); }},
      {"ZQT6X.CtlZQT6StdPropPage.1", [] { return std::unique_ptr<COlePropertyPage>(new CtlZQT6StdPropPage); }},
      {"ZQTX.XS4PropPagePrint", [] { return std::unique_ptr<COlePropertyPage>(new CtlZQT6StdPrintPropPage); }},
  };
  // The identifier leads to a module class, and its program identifier to a row of the table. A
  // page class without a row does not end the search, which goes on to the next module class.
  for (const ModuleClass& moduleClass : GetModuleClasses())
    if (moduleClass.kind == ModuleClassKind::PropertyPage && moduleClass.clsid == clsid)
      for (const PageKind& kind : kKinds)
        if (std::strcmp(kind.progId, moduleClass.progId) == 0)
          return kind.create();
  return nullptr;
}
