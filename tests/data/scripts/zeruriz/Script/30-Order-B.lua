loadOrder = (loadOrder or "") .. "B"
