// The picture at the sizes shown around start-up (the window icon's sizes for X, the
// About box's) comes from pixels drawn ahead (window/resources/diexiangtong-pixels.rgba);
// at every size, through the icon or not, it must be the picture the SVG gives, so that
// a changed picture without redrawn pixels is caught here.
#include <QtTest>

#include <QIcon>
#include <QImage>

#include "program_look.h"

namespace {

QImage pixels(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

}  // namespace

class TestProgramIcon : public QObject {
    Q_OBJECT

private slots:
    void pictureIsTheSvgs_data()
    {
        QTest::addColumn<QSize>("size");
        // Drawn ahead: what Qt's X11 platform asks a scalable icon for, and the About box.
        QTest::newRow("16 ahead") << QSize(16, 16);
        QTest::newRow("32 ahead") << QSize(32, 32);
        QTest::newRow("64 ahead") << QSize(64, 64);
        QTest::newRow("128 ahead") << QSize(128, 128);
        QTest::newRow("74x66 ahead") << QSize(74, 66);
        // Rendered when asked.
        QTest::newRow("48 rendered") << QSize(48, 48);
        QTest::newRow("66x74 rendered") << QSize(66, 74);
        QTest::newRow("256 rendered") << QSize(256, 256);
    }
    void pictureIsTheSvgs()
    {
        QFETCH(QSize, size);
        const QImage svg = pixels(programPictureFromSvg(size));
        QCOMPARE(svg.size(), size);
        QCOMPARE(pixels(programPicture(size)), svg);
        QCOMPARE(pixels(programIcon().pixmap(size)), svg);
    }
};

QTEST_MAIN(TestProgramIcon)
#include "test_program_icon.moc"
