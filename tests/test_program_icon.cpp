// The window icon at the sizes X is given comes from pixels drawn ahead
// (window/resources/diexiangtong-icon.rgba); at every size it must be the picture the
// SVG gives, so that a changed picture without redrawn pixels is caught here.
#include <QtTest>

#include <QIcon>
#include <QImage>

#include "program_look.h"

class TestProgramIcon : public QObject {
    Q_OBJECT

private slots:
    void iconIsThePicture_data()
    {
        QTest::addColumn<QSize>("size");
        // Drawn ahead: what Qt's X11 platform asks a scalable icon for.
        QTest::newRow("16 ahead") << QSize(16, 16);
        QTest::newRow("32 ahead") << QSize(32, 32);
        QTest::newRow("64 ahead") << QSize(64, 64);
        QTest::newRow("128 ahead") << QSize(128, 128);
        // Drawn from the SVG when asked.
        QTest::newRow("48 drawn") << QSize(48, 48);
        QTest::newRow("256 drawn") << QSize(256, 256);
        QTest::newRow("74x66 drawn") << QSize(74, 66);
    }
    void iconIsThePicture()
    {
        QFETCH(QSize, size);
        const QImage icon = programIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage picture = programPicture(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(icon.size(), size);
        QCOMPARE(icon, picture);
    }
};

QTEST_MAIN(TestProgramIcon)
#include "test_program_icon.moc"
