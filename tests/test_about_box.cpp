#include <QtTest>

#include <QFrame>
#include <QGlyphRun>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

#include "about.h"
#include "program_look.h"

namespace {

QLabel* line(const TAboutBox& box, const char* name) { return box.findChild<QLabel*>(QLatin1String(name)); }

bool hasMissingGlyph(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return true;
    return false;
}

// Opened the way the main window opens it (modal), without blocking the test.
struct OpenedBox {
    OpenedBox()
    {
        box.open();
        active = QTest::qWaitForWindowActive(&box);
    }
    TAboutBox box;
    bool active = false;
};

}  // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void frame();
    void lines_data();
    void lines();
    void linesFitTheirBoxes();
    void pictureAndOkButton();
    void closing_data();
    void closing();
    void escapeDoesNothing();
    void okHasFocusEachTime();
    void centredFirstThenWhereLeft();
};

void AboutBoxTest::frame()
{
    TAboutBox box;
    QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
    QCOMPARE(box.windowTitle(), QStringLiteral("关于本产品"));
    QVERIFY(!box.isVisible());
    QVERIFY(box.isModal());
    QCOMPARE(box.minimumSize(), QSize(298, 218));
    QCOMPARE(box.maximumSize(), QSize(298, 218));
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

    QCOMPARE(box.panel()->geometry(), QRect(9, 11, 281, 161));
    QCOMPARE(box.panel()->frameShadow(), QFrame::Sunken);
    QCOMPARE(box.font().pixelSize(), 11);
    QCOMPARE(box.font().families().constFirst(), QStringLiteral("MS Sans Serif"));
}

void AboutBoxTest::lines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<QString>("pattern");

    const QString blanks14(14, QLatin1Char(' '));
    const QString blanks9(9, QLatin1Char(' '));
    QTest::newRow("product") << "ProductName" << QRect(8, 8, 265, 13) << false
                             << QRegularExpression::anchoredPattern(QStringLiteral("碟向通") + blanks14);
    QTest::newRow("version") << "Version" << QRect(8, 27, 265, 13) << false
                             << QRegularExpression::anchoredPattern(QStringLiteral("Version  2.0"));
    QTest::newRow("rights") << "Copyright" << QRect(8, 46, 265, 13) << false << QStringLiteral("^©\\s?\\d{4} \\S.*$");
    QTest::newRow("author") << "Author" << QRect(8, 65, 166, 26) << true << QStringLiteral("^\\S.*$");
    QTest::newRow("built-in data")
        << "BuiltInData" << QRect(8, 89, 166, 26) << true
        << QRegularExpression::anchoredPattern(QStringLiteral("本次内置了县市经纬度及各星经度。") + blanks9);
    QTest::newRow("notice and contact")
        << "Notice" << QRect(8, 121, 166, 26) << true
        << QStringLiteral("^注：本产品所得参数仅供参考。[a-z0-9._-]+@[a-z0-9-]+(\\.[a-z0-9-]+)+$");
}

void AboutBoxTest::lines()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(bool, wrapped);
    QFETCH(QString, pattern);

    TAboutBox box;
    QLabel* label = box.findChild<QLabel*>(name);
    QVERIFY(label != nullptr);
    QCOMPARE(label->parentWidget(), box.panel());
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->wordWrap(), wrapped);
    QVERIFY2(QRegularExpression(pattern).match(label->text()).hasMatch(), qPrintable(label->text()));
    QVERIFY2(!hasMissingGlyph(label->text(), label->font()), qPrintable(label->text()));
}

void AboutBoxTest::linesFitTheirBoxes()
{
    TAboutBox box;
    QCOMPARE(line(box, "Copyright")->font().pixelSize(), 8);
    for (QLabel* label : box.panel()->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        // Single lines fit on one line; the wrapped ones need at most their two lines.
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000),
                                                  label->wordWrap() ? Qt::TextWordWrap : 0, label->text().trimmed());
        QVERIFY2(needed.width() <= label->width(), qPrintable(label->objectName()));
        QVERIFY2(needed.height() <= label->height(), qPrintable(label->objectName()));
    }
    // No line runs under the picture.
    const QRect picture = box.findChild<QLabel*>(QStringLiteral("ProgramIcon"))->geometry();
    for (const char* name : {"ProductName", "Version", "Copyright", "Author", "BuiltInData", "Notice"})
        QVERIFY2(!line(box, name)->geometry().intersects(picture), name);
}

void AboutBoxTest::pictureAndOkButton()
{
    TAboutBox box;
    QLabel* picture = line(box, "ProgramIcon");
    QCOMPARE(picture->geometry(), QRect(176, 73, 74, 66));
    QCOMPARE(picture->pixmap().size(), QSize(74, 66));
    // Drawn, not blank: the dish's outline is there.
    const QImage image = picture->pixmap().toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 128;
    QVERIFY(opaque > image.width() * image.height() / 10);

    QCOMPARE(box.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(box.okButton()->geometry(), QRect(120, 178, 65, 33));
    QVERIFY(box.okButton()->isDefault());
    QVERIFY(!programIcon().isNull());
}

void AboutBoxTest::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK clicked") << "click";
    QTest::newRow("Return") << "return";
    QTest::newRow("keypad Enter") << "enter";
    QTest::newRow("Space on OK") << "space";
    QTest::newRow("close box") << "close";
}

void AboutBoxTest::closing()
{
    QFETCH(QString, how);
    OpenedBox opened;
    QVERIFY(opened.active);
    TAboutBox& box = opened.box;
    QCOMPARE(QApplication::activeModalWidget(), &box);

    if (how == QLatin1String("click"))
        QTest::mouseClick(box.okButton(), Qt::LeftButton);
    else if (how == QLatin1String("return"))
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(box.windowHandle(), Qt::Key_Enter);
    else if (how == QLatin1String("space"))
        QTest::keyClick(box.windowHandle(), Qt::Key_Space);
    else
        QVERIFY(box.close());
    QTRY_VERIFY(!box.isVisible());
}

void AboutBoxTest::escapeDoesNothing()
{
    OpenedBox opened;
    QVERIFY(opened.active);
    QTest::keyClick(opened.box.windowHandle(), Qt::Key_Escape);
    QTest::qWait(20);
    QVERIFY(opened.box.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), &opened.box);
    QTest::keyClick(opened.box.windowHandle(), Qt::Key_Return);
    QVERIFY(!opened.box.isVisible());
}

void AboutBoxTest::okHasFocusEachTime()
{
    OpenedBox opened;
    QVERIFY(opened.active);
    QCOMPARE(QApplication::focusWidget(), opened.box.okButton());
    opened.box.okButton()->clearFocus();
    QTest::mouseClick(opened.box.okButton(), Qt::LeftButton);
    QVERIFY(!opened.box.isVisible());

    opened.box.open();
    QVERIFY(QTest::qWaitForWindowActive(&opened.box));
    QCOMPARE(QApplication::focusWidget(), opened.box.okButton());
    opened.box.accept();
}

void AboutBoxTest::centredFirstThenWhereLeft()
{
    OpenedBox opened;
    TAboutBox& box = opened.box;
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((box.frameGeometry().center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 frame %3,%4 %5x%6").arg(screenCentre.x()).arg(screenCentre.y()).arg(box.frameGeometry().x()).arg(box.frameGeometry().y()).arg(box.frameGeometry().width()).arg(box.frameGeometry().height())));

    // The user drags it aside (a move by the window system, not by the program);
    // next time it opens there.
    box.windowHandle()->setPosition(40, 30);
    QTRY_COMPARE(box.geometry().topLeft(), QPoint(40, 30));
    const QPoint left = box.pos();
    box.accept();
    box.open();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.pos(), left);
    QCOMPARE(box.geometry().topLeft(), QPoint(40, 30));
    box.accept();
}

QTEST_MAIN(AboutBoxTest)
#include "test_about_box.moc"
