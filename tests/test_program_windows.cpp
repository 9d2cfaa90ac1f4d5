#include <QtTest>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "about.h"
#include "program_windows.h"

namespace {

// Notes, as each event reaches the main window, whether the About box existed then.
class ArrivalRecorder : public QObject {
public:
    ArrivalRecorder(ProgramWindows& windows, QEvent::Type type) : windows_(windows), type_(type)
    {
        windows.form().installEventFilter(this);
    }
    bool arrived = false;
    bool aboutBoxExisted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_ && !arrived) {
            arrived = true;
            aboutBoxExisted = windows_.aboutBox() != nullptr;
        }
        return false;
    }

private:
    ProgramWindows& windows_;
    QEvent::Type type_;
};

}  // namespace

class ProgramWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void aboutBoxBuiltRightAfterFirstPaint();
    void inputBeforeFirstPaintFindsAboutBox_data();
    void inputBeforeFirstPaintFindsAboutBox();
};

void ProgramWindowsTest::aboutBoxBuiltRightAfterFirstPaint()
{
    ProgramWindows windows;
    ArrivalRecorder firstPaint(windows, QEvent::Paint);
    windows.show();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form()));
    QVERIFY(firstPaint.arrived);
    QVERIFY2(!firstPaint.aboutBoxExisted, "the first frame waited for the About box");

    // One pass of the event loop after that frame, before any key could be delivered.
    QCoreApplication::processEvents();
    QVERIFY(windows.aboutBox() != nullptr);
    QVERIFY(!windows.aboutBox()->isVisible());
    QCOMPARE(windows.aboutBox()->windowTitle(), QStringLiteral("关于本产品"));
}

void ProgramWindowsTest::inputBeforeFirstPaintFindsAboutBox_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("key press") << int(QEvent::KeyPress);
    QTest::newRow("input method commit") << int(QEvent::InputMethod);
    QTest::newRow("mouse press on the window") << int(QEvent::MouseButtonPress);
}

void ProgramWindowsTest::inputBeforeFirstPaintFindsAboutBox()
{
    QFETCH(int, type);
    ProgramWindows windows;
    ArrivalRecorder input(windows, QEvent::Type(type));
    windows.show();
    QVERIFY(windows.aboutBox() == nullptr);

    bool aboutBoxOpened = false;
    switch (QEvent::Type(type)) {
    case QEvent::KeyPress: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&windows.form(), &key);
        break;
    }
    case QEvent::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("北京"));
        QCoreApplication::sendEvent(&windows.form(), &commit);
        break;
    }
    default: {
        // A press on the window's own surface opens the About box: it must be there.
        QTimer::singleShot(0, [&windows, &aboutBoxOpened] {
            aboutBoxOpened = windows.aboutBox() != nullptr && windows.aboutBox()->isVisible();
            if (windows.aboutBox() != nullptr)
                windows.aboutBox()->reject();
        });
        const QPointF surface(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, surface, windows.form().mapToGlobal(surface), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&windows.form(), &press);
        QVERIFY(aboutBoxOpened);
        break;
    }
    }
    QVERIFY(input.arrived);
    QVERIFY(input.aboutBoxExisted);
    QVERIFY(!windows.aboutBox()->isVisible());
}

QTEST_MAIN(ProgramWindowsTest)
#include "test_program_windows.moc"
