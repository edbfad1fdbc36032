-- Stand-in of the shared utility script: helpers the zeruriz scripts call.
Utility = {}

-- A selector document of the form and item filters' children.
function Utility.Selector(formFilter, itemFilter)
  local text = "<selector>"
  if formFilter then text = text .. "<formfilter>" .. formFilter .. "</formfilter>" end
  if itemFilter then text = text .. "<itemfilter>" .. itemFilter .. "</itemfilter>" end
  return text .. "</selector>"
end

-- What the callbacks saw, in order.
calls = {}
function Record(text)
  calls[#calls + 1] = text
end
