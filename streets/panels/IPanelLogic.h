#pragma once
// What a street panel's window hands its logic of the private messages it takes: the idle update
// (1725), the attributes-changed refresh (1726) and a colour picked (1735). A panel that has no use
// for one leaves it.

class IPanelControls;

class IPanelLogic {
public:
  virtual ~IPanelLogic() = default;
  virtual void Ntfy_idleUpdate(IPanelControls&) {}
  virtual void Ntfy_attributesChanged(IPanelControls&) {}
  virtual void Ntfy_colourPicked(IPanelControls&) {}
};
