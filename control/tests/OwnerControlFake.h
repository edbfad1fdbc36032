/*
 * Stands in for the control's owner: requests are appended to calls by name, in the order they
 * come, while GetMessageTarget answers from target and leaves no line.
 */
#pragma once
// An owner control that records what the control implementation asks of it.

#include "control/controls/IOwnerControl.h"

#include <string>
#include <vector>

class FakeOwner : public IOwnerControl {
public:
  void InvalidateControl() override { calls.push_back("InvalidateControl"); }
  void InvalidateWindow() override { calls.push_back("InvalidateWindow"); }
  // The flag's value is part of the line, so setting and clearing are told apart.
  void SetModifiedFlag(bool modified) override { calls.push_back(modified ? "Modified" : "Unmodified"); }
  TargetId GetMessageTarget() const override { return target; }
  void PreModalDialog() override { calls.push_back("PreModalDialog"); }
  void PostModalDialog() override { calls.push_back("PostModalDialog"); }

  std::vector<std::string> calls;
  TargetId target = 0;
};
