#pragma once
// What screen readers are told about the program's own widgets: the main window and
// the 图示 window are frames with their captions, and a satellite selector is named
// for what it selects whatever row it holds.

void installAccessibleInterfaces();
