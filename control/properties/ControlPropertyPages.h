#pragma once
// The two property pages of each control: the general page (the editor window's rectangle and
// whether it opens maximised) and the print page (the print rectangle). The pages of the previous
// version's Standard control share the class identifiers of the current Standard control's pages and
// are the same pages.

#include "com/interfaces/ComTypes.h"
#include "control/properties/COlePropertyPage.h"

#include <memory>

// Caption strings of the pages.
inline constexpr UINT kGeneralPageCaption = 4940;
inline constexpr UINT kPrintPageCaption = 4941;

// Field identifiers of the page dialogs.
inline constexpr UINT kMaximizeField = 4861;
inline constexpr UINT kLeftField = 4862;
inline constexpr UINT kTopField = 4863;
inline constexpr UINT kRightField = 4864;
inline constexpr UINT kBottomField = 4865;

// Check box 4861 and edits 4862 to 4865, bound to MaximizeEditorWindow and EditorWindowLeft, -Top,
// -Right and -Bottom; exchanged Bottom, Left, Right, Top, then the check box.
class CGeneralPropPage : public COlePropertyPage {
public:
  explicit CGeneralPropPage(UINT dialogId) : COlePropertyPage(dialogId, kGeneralPageCaption) {}

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  BOOL m_maximize = 0;
  SHORT m_left = 0;
  SHORT m_top = 0;
  SHORT m_right = 0;
  SHORT m_bottom = 0;
};

// Edits 4862 to 4865, bound to PrintRectangleLeft, -Top, -Right and -Bottom; exchanged Bottom, Left,
// Right, Top. The margin has no field.
class CPrintPropPage : public COlePropertyPage {
public:
  explicit CPrintPropPage(UINT dialogId) : COlePropertyPage(dialogId, kPrintPageCaption) {}

protected:
  void DoDataExchange(CDataExchange& dx) override;

private:
  float m_left = 0;
  float m_top = 0;
  float m_right = 0;
  float m_bottom = 0;
};

class CtlZQT6StdPropPage : public CGeneralPropPage {
public:
  CtlZQT6StdPropPage() : CGeneralPropPage(1314) {}
};
class CtlZQT6StdPrintPropPage : public CPrintPropPage {
public:
  CtlZQT6StdPrintPropPage() : CPrintPropPage(1316) {}
};
class CtlZQT6InetPropPage : public CGeneralPropPage {
public:
  CtlZQT6InetPropPage() : CGeneralPropPage(1315) {}
};
class CCtlZQT6InetPrintPropPage : public CPrintPropPage {
public:
  CCtlZQT6InetPrintPropPage() : CPrintPropPage(1317) {}
};
using CtlZQT5EmPropPage = CtlZQT6StdPropPage;
using CtlZQT5EmPrintPropPage = CtlZQT6StdPrintPropPage;

// The page of that class identifier (one of a control's GetPropPageIDs); null for any other.
std::unique_ptr<COlePropertyPage> CreateControlPropertyPage(const CLSID& clsid);
