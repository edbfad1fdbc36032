-- Stand-in of the shared framework script: handlers registered by name, run by the script object's
-- EventHandler.
Framework = {handlers = {}}

function Framework.Register(name, handler)
  Framework.handlers[name] = handler
end

function Framework.Run(script, eventNumber, formName, itemName, handler)
  local run = Framework.handlers[handler]
  if run == nil then
    return ""
  end
  return run(script, eventNumber, formName, itemName)
end
