-- The casebook's script class (this file has CR LF line ends).
class 'CasebookLuaScript' (CasebookScript)

function CasebookLuaScript:__init(name)
  CasebookScript.__init(self, name)
  self.zeruriz = name
end

function CasebookLuaScript:CasebookReady(zerurizFormName, formName)
  Record("ready " .. zerurizFormName .. " " .. formName)
  self:EventRegister(Utility.Selector("<context>this</context>", "<name>Speed</name>"), tonumber(event.validate), "CheckSpeed")
end

function CasebookLuaScript:FormReady(zerurizFormName, formName)
  Record("formready " .. formName)
end

function CasebookLuaScript:EventHandler(eventNumber, zerurizFormName, formName, itemName, handler)
  return Framework.Run(self, eventNumber, formName, itemName, handler)
end

function InstanciateScript(name)
  theScript = CasebookLuaScript(name)
  return theScript
end
