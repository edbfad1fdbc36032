-- The handlers the forms' items name.
Framework.Register("CheckSpeed", function(script, eventNumber, formName, itemName)
  return "<r><msg>Too long</msg><result>" .. val.error .. "</result></r>"
end)

Framework.Register("Echo", function(script, eventNumber, formName, itemName)
  return eventNumber .. " " .. formName .. " " .. itemName
end)

-- What the sandbox leaves of the dangerous names.
Framework.Register("Sandbox", function()
  return tostring(os) .. tostring(io) .. tostring(require) .. tostring(package) .. tostring(loadfile) ..
           tostring(dofile) .. tostring(debug)
end)
