// Draws the program's picture at the sizes it shows around start-up: those Qt's X11
// platform hands a scalable window icon to the window system (16, 32, 64 and 128 pixels
// square) and the About box's 74 x 66, exactly as the program draws it (transparent,
// aspect kept, Qt SVG), and writes the pixels one size after the other as premultiplied
// RGBA bytes, top row first. The program reads them instead of rendering the SVG five
// times around its first frame.
// Usage: make_window_icon_pixels picture.svg output.rgba
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_window_icon_pixels picture.svg output.rgba\n");
        return 2;
    }
    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.isValid()) {
        std::fprintf(stderr, "make_window_icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    picture.setAspectRatioMode(Qt::KeepAspectRatio);
    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "make_window_icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128), QSize(74, 66)}) {
        // The format a pixmap of the raster platforms has once filled with transparency.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        picture.render(&painter);
        painter.end();
        const QImage bytes = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        for (int row = 0; row < size.height(); ++row)
            output.write(reinterpret_cast<const char*>(bytes.constScanLine(row)), qsizetype(size.width()) * 4);
    }
    return output.error() == QFileDevice::NoError ? 0 : 1;
}
