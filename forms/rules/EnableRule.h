#pragma once
// An enablement rule of the zeruriz, read from its element: one ruleset when the element has a
// non-empty "Action", otherwise one per child "Ruleset". A ruleset protects, unprotects or sets a
// property of the form item that names the rule, depending on the values of its rules' source items.
//
//   <Ruleset Name="R" Action="protect">
//     <Rule Dep="Form!Kind.code" Value="V" Mod="" EWP="false"/>
//   </Ruleset>

#include <string>
#include <vector>

class XmlCursor;

struct EnableRuleTerm {
  // "Dep" up to its last ".", and the member after it (empty without a ".").
  std::string source;
  std::string member;
  std::string value;
  // "Mod": protect rules compare the source's edit table modifier with it when it is set.
  std::string modifier;
  // "EWP" is "false": becoming read-only keeps the value.
  bool keepValue = false;
  // "Prop": the value a setprop rule sets.
  std::string prop;
};

struct EnableRuleset {
  std::string action;
  std::string defaultValue;
  std::vector<EnableRuleTerm> rules;
};

using EnableRule = std::vector<EnableRuleset>;

// The rule at the cursor's current element; the cursor ends where it started.
EnableRule ReadEnableRule(XmlCursor& xml);
