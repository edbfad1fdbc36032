-- Never loaded: its name begins with "_".
InstanciateScript = nil
