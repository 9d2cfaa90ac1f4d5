#pragma once
// What screen readers are told about the program's own widgets: the main window is a
// frame with its caption, and a satellite selector is named for what it selects
// whatever row it holds.

void installAccessibleInterfaces();
