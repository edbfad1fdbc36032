loadOrder = (loadOrder or "") .. "a"
