/*
 * Copies the rulesets of one rule element into plain structs, so that the result no longer depends
 * on the cursor. ReadRuleset resets the child position before and after its loop, and
 * ReadEnableRule pairs Enter with Leave.
 */
#include "forms/rules/EnableRule.h"

#include "markup/XmlCursor.h"

namespace {
EnableRuleTerm ReadTerm(const XmlCursor& xml)
{
  EnableRuleTerm term;
  const std::string dep = xml.ChildAttribute("Dep");
  // "Form!Kind.code" gives "Form!Kind" and "code". Without a dot the npos count makes substr keep
  // the whole text.
  const std::size_t dot = dep.rfind('.');
  term.source = dep.substr(0, dot);
  if (dot != std::string::npos)
    term.member = dep.substr(dot + 1);
  term.value = xml.ChildAttribute("Value");
  term.modifier = xml.ChildAttribute("Mod");
  term.keepValue = xml.ChildAttribute("EWP") == "false";
  term.prop = xml.ChildAttribute("Prop");
  return term;
}

// The ruleset at the cursor's main element.
EnableRuleset ReadRuleset(XmlCursor& xml)
{
  EnableRuleset ruleset;
  ruleset.action = xml.Attribute("Action");
  ruleset.defaultValue = xml.Attribute("Default");
  xml.ResetChild();
  while (xml.FindChild("Rule"))
    ruleset.rules.push_back(ReadTerm(xml));
  xml.ResetChild();
  return ruleset;
}
}  // namespace

EnableRule ReadEnableRule(XmlCursor& xml)
{
  EnableRule rule;
  if (xml.Name().empty())
    return rule;
  if (!xml.Attribute("Action").empty()) {
    rule.push_back(ReadRuleset(xml));
    return rule;
  }
  if (!xml.Enter())
    return rule;
  while (xml.FindNext("Ruleset"))
    rule.push_back(ReadRuleset(xml));
  xml.Leave();
  xml.ResetChild();
  return rule;
}
