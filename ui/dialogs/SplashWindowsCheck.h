#pragma once
// Start-up's check of the about box and the splash screen: each opened through the seam its callers
// reach it by, as the real window.

// Runs the about box the controls' AboutBox member and the About command open, ending it with a click
// once its modal loop runs, then the splash screen the editor shows when its modal run starts, waiting
// until its display time is over and it has deleted itself. True when both were the real windows and
// both went; false without the toolkit.
bool OpensAboutBoxAndSplashScreen();
