#pragma once
// The module's three controls and its automation object as creatable automation objects: each holds
// its own CDrawControlBase (and so counts as a control and owns a casebook) for its whole life. The
// module makes them creatable by class identifier when it loads; the members of their dispatch maps,
// their events and properties are added by the control classes.

#include "afx/CObject.h"
#include "com/CDispatchObject.h"
#include "control/CDrawControlBase.h"

// Throws ModuleStartupError when the module's start-up fails.
template <class Derived>
class CControlObject : public CObject, public CDispatchObject<Derived>, public CDrawControlBase {};

// The current Standard control.
class ZQT6CtlStd : public CControlObject<ZQT6CtlStd> {
  DECLARE_DYNCREATE(ZQT6CtlStd)

public:
  static const DispatchMap& GetDispatchMap();
};

// The Internet control.
class ZQT6CtlInet : public CControlObject<ZQT6CtlInet> {
  DECLARE_DYNCREATE(ZQT6CtlInet)

public:
  static const DispatchMap& GetDispatchMap();
};

// The Standard control of the previous version.
class CtlZQT5Em : public CControlObject<CtlZQT5Em> {
  DECLARE_DYNCREATE(CtlZQT5Em)

public:
  static const DispatchMap& GetDispatchMap();
};

// The automation object: a CDrawControlBase without an owner control.
class CZqt6Co : public CControlObject<CZqt6Co> {
  DECLARE_DYNCREATE(CZqt6Co)

public:
  static const DispatchMap& GetDispatchMap();
};
