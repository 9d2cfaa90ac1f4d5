#pragma once
// Fonts, artwork and placement shared by the program's windows.

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStringList>

class QScreen;
class QWidget;

// 宋体 at 12 pixels; where it is missing, the Song/Ming faces Linux desktops carry.
QFont sdiMainFont(int pixelSize = 12);
// The Song/Ming families tried after 宋体, in order.
const QStringList& songMingFamilies();

// MS Sans Serif at the given pixel size, with a Latin sans and then the Song/Ming
// faces for the Chinese text (as Windows links a Chinese face to it).
QFont aboutBoxFont(int pixelSize = 11);

// The program's picture (a dish with two feeds) at the given size, aspect kept. The
// sizes shown around start-up come drawn ahead (window/resources/diexiangtong-pixels.rgba);
// the others are rendered from the SVG, as programPictureFromSvg does for every size.
QPixmap programPicture(QSize size);
QPixmap programPictureFromSvg(QSize size);
QIcon programIcon();

// Moves a top-level window so that its frame is centred on the screen's available
// area; nothing when there is no screen.
void centreOnScreen(QWidget& window, const QScreen* screen);
