#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "about.h"
#include "message_dialogs.h"
#include "sdimain.h"
#include "window_inputs.h"

using calculator::Field;

namespace {

// What a modal box showed, read while it was open.
struct SeenBox {
    QString className;
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasPicture = false;
    Qt::TextFormat format = Qt::AutoText;
    QRect frame;
    int textWidth = 0;
    QString focus;  // object name of the widget with the focus
    bool mainWindowBlocked = false;
};

// Once a modal box is up, records it and then does `close` to it.
void whenModalOpens(SeenBox& seen, std::function<void(QWidget*)> close, QWidget* mainWindow = nullptr)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, close, mainWindow] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isVisible() || !box->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        seen.className = QString::fromLatin1(box->metaObject()->className());
        seen.title = box->windowTitle();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            seen.buttons << button->text();
        if (auto* message = qobject_cast<QMessageBox*>(box)) {
            seen.text = message->text();
            seen.icon = message->icon();
            seen.format = message->textFormat();
        } else if (auto* information = qobject_cast<InformationDialog*>(box)) {
            seen.text = information->textLabel()->text();
            seen.format = information->textLabel()->textFormat();
            seen.textWidth = information->textLabel()->width();
        }
        for (QLabel* label : box->findChildren<QLabel*>())
            seen.hasPicture = seen.hasPicture || !label->pixmap().isNull();
        seen.frame = box->frameGeometry();
        seen.focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName() : QString();
        seen.mainWindowBlocked
            = mainWindow != nullptr
              && (box->windowModality() == Qt::ApplicationModal
                  || (box->windowModality() == Qt::WindowModal && box->parentWidget()->window() == mainWindow));
        close(box);
    });
    poll->start();
}

}  // namespace

class WindowDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void informationDialog_data();
    void informationDialog();
    void informationWrapsAtHalfTheScreen();
    void errorBox();
    void actionErrorLeavesProgramRunning();
    void aboutBoxOpensModally();
};

void WindowDialogsTest::informationDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void WindowDialogsTest::informationDialog()
{
    QFETCH(int, key);
    TAboutBox aboutBox;
    SystemDialogs dialogs(aboutBox);
    SeenBox seen;
    whenModalOpens(seen, [key](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key(key)); });

    // Markup and surrounding blanks are shown as they are.
    const QString text = QStringLiteral(" <b>主星参数不完整</b>，无法完成计算。 ");
    dialogs.information(nullptr, text);

    QCOMPARE(seen.className, QStringLiteral("InformationDialog"));
    QCOMPARE(seen.title, QStringLiteral("test_window_dialogs"));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(!seen.hasPicture);
    QCOMPARE(seen.focus, QStringLiteral("okButton"));
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2((seen.frame.center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(seen.frame.center().x()).arg(seen.frame.center().y())));
}

void WindowDialogsTest::informationWrapsAtHalfTheScreen()
{
    TAboutBox aboutBox;
    SystemDialogs dialogs(aboutBox);
    SeenBox seen;
    whenModalOpens(seen, [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); });

    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("无该市信息或输入不完整，");
    dialogs.information(nullptr, text);

    const int halfScreen = QGuiApplication::primaryScreen()->availableGeometry().width() / 2;
    QCOMPARE(seen.text, text);
    QVERIFY2(seen.textWidth <= halfScreen && seen.textWidth > halfScreen - 30, qPrintable(QString::number(seen.textWidth)));
    QVERIFY(seen.frame.height() > 3 * QFontMetrics(QApplication::font("QMessageBoxLabel")).height());
}

void WindowDialogsTest::errorBox()
{
    TAboutBox aboutBox;
    SystemDialogs dialogs(aboutBox);
    SeenBox seen;
    whenModalOpens(seen, [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); });

    dialogs.error(nullptr, QStringLiteral("'<i>1,5</i>' is not a valid floating point value."));

    QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
    QCOMPARE(seen.title, QStringLiteral("test_window_dialogs"));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QStringLiteral("'<i>1,5</i>' is not a valid floating point value."));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.buttons, QStringList{QStringLiteral("OK")});
}

void WindowDialogsTest::actionErrorLeavesProgramRunning()
{
    TAboutBox aboutBox;
    SystemDialogs dialogs(aboutBox);
    TSDIAppForm form(dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    typeZeroDepthDishPair(form);

    SeenBox seen;
    whenModalOpens(seen, [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Return); }, &form);
    QTest::mouseClick(form.fieldWidget(Field::sxjs), Qt::LeftButton);

    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(seen.title, QStringLiteral("test_window_dialogs"));
    QVERIFY(seen.mainWindowBlocked);
    QVERIFY(form.isVisible());
    QVERIFY(QString::fromStdString(form.text(Field::jihuajiao2)).endsWith(QStringLiteral("度")));
    QCOMPARE(form.text(Field::liangxingjiajiao), std::string());

    // Still answering: the incomplete-input message of the upper 计算 comes up next.
    form.setText(Field::bendiweidu, "");
    SeenBox next;
    whenModalOpens(next, [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Escape); });
    QTest::mouseClick(form.fieldWidget(Field::dxjs), Qt::LeftButton);
    QCOMPARE(next.className, QStringLiteral("InformationDialog"));
    QCOMPARE(next.text, QStringLiteral("主星参数不完整，无法完成计算。"));
}

void WindowDialogsTest::aboutBoxOpensModally()
{
    TAboutBox aboutBox;
    SystemDialogs dialogs(aboutBox);
    TSDIAppForm form(dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    SeenBox seen;
    whenModalOpens(seen, [](QWidget* box) { QTest::keyClick(box->windowHandle(), Qt::Key_Space); }, &form);
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, QPoint(2, 2));

    QCOMPARE(seen.className, QStringLiteral("TAboutBox"));
    QCOMPARE(seen.title, QStringLiteral("关于本产品"));
    QCOMPARE(seen.focus, aboutBox.okButton()->objectName());
    QVERIFY(seen.mainWindowBlocked);
    QVERIFY(!aboutBox.isVisible());
}

QTEST_MAIN(WindowDialogsTest)
#include "test_window_dialogs.moc"
