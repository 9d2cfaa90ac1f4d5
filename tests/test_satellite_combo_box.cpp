/*
 * Drives the editable satellite drop-down through key, input method and list events, then compares
 * the text, the selected remainder, the current row and the texts sent by textChangedByUser.
 * Strokes are encoded as strings, so one table row can describe a whole typing session, which
 * typeStrokes replays on the combo box or its line edit. The later cases connect the signal to
 * calculator::SdiMainActions over a RecordingView and follow the typed text into the longitude
 * field. Keys need an active window, so the tests that send them call showActive first.
 */
#include <QtTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>

#include "data/satellite_catalogue.h"
#include "recording_view.h"
#include "satellite_combo_box.h"
#include "calculator/sdimain_actions.h"

using calculator::Field;

namespace {

// Strokes that are not characters; every other stroke of one character is a key event
// carrying that character, and a longer one is a single input method commit.
const QString kBackspace = QStringLiteral("\b");
const QString kDelete = QStringLiteral("\x7f");
const QString kSelectAll = QStringLiteral("\x01");
const QString kLeft = QStringLiteral("\x02");

// These three texts must match catalogue rows 0, 9 and 14 character for character, since the
// tables below pair them with those row numbers.
const QString kAmc = QStringLiteral("AMC-23号 172.0°");
const QString kYatai5 = QStringLiteral("亚太5号 138.0°");
const QString kYazhou4 = QStringLiteral("亚洲4号 122.0°");

void typeStroke(QWidget* target, const QString& stroke)
{
    // The four control strokes are themselves one character long, so they have to be compared
    // before the size test below. Otherwise Backspace would go out as a character event.
    if (stroke == kBackspace) {
        QTest::keyClick(target, Qt::Key_Backspace);
    } else if (stroke == kDelete) {
        QTest::keyClick(target, Qt::Key_Delete);
    } else if (stroke == kSelectAll) {
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    } else if (stroke == kLeft) {
        QTest::keyClick(target, Qt::Key_Left);
    } else if (stroke.size() == 1) {
        // The key code says nothing here, so the widget has to work from the event's text. This
        // also lets a character such as 亚, which has no key code of its own, be sent as a key
        // press.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, stroke, Qt::NoModifier);
    } else {
        // Strokes of two or more characters, such as 亚洲, arrive here as a commit with no
        // composition before it.
        QInputMethodEvent commit;
        commit.setCommitString(stroke);
        QApplication::sendEvent(target, &commit);
    }
}

void typeStrokes(QWidget* target, const QStringList& strokes)
{
    for (const QString& stroke : strokes)
        typeStroke(target, stroke);
}

// Takes the first argument of each recorded emission in order, so that one list comparison checks
// the number, the order and the texts of the signals together.
QStringList emittedTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& arguments : spy)
        texts << arguments.at(0).toString();
    return texts;
}

// Opens the drop-down, moves to the row and presses Enter, as the user does.
bool chooseFromList(SatelliteComboBox& combo, int row)
{
    // The list must really be open before Enter is sent to it; a popup that did not appear is
    // reported as false instead of being typed into.
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    if (!list->isVisible())
        return false;
    list->setCurrentIndex(combo.model()->index(row, combo.modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    // Both conditions are needed: a list that closes without choosing, or one that chooses but
    // stays open, counts as a failure.
    return !list->isVisible() && combo.currentIndex() == row;
}

// Activation is asynchronous, so the function waits for it. It returns false when the window does
// not become active in time, and the callers stop there.
bool showActive(QWidget& widget)
{
    widget.show();
    widget.activateWindow();
    widget.setFocus();
    return QTest::qWaitForWindowActive(&widget);
}

}  // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data supplies the rows for the
// slot of the same name. The class has no fields: each test builds its own combo box, so no state
// passes from one to the next.
class SatelliteComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyWithTheCatalogueInOrder();
    void dropDownShowsEightRows();
    void typing_data();
    void typing();
    void retypingTheChosenRowDoesNotEmit();
    void editingTheChosenRowKeepsTextAndCaret();
    void otherEdits_data();
    void otherEdits();
    void enterAddsNoRow();
    void inputMethodCompositionThenCommit();
    void typingWhileTheListIsOpen();
    void handlerFillsTheHiddenField_data();
    void handlerFillsTheHiddenField();
    void typedLongitudeReachesTheUpperCalculation();
};

void SatelliteComboBoxTest::startsEmptyWithTheCatalogueInOrder()
{
    SatelliteComboBox combo(nullptr);
    QCOMPARE(combo.count(), static_cast<int>(data::kSatelliteCatalogue.size()));
    for (int row = 0; row < combo.count(); ++row) {
        // A string_view need not end in a null character, so its length is handed to fromUtf8
        // along with the pointer.
        const std::string_view expected = data::kSatelliteCatalogue[static_cast<std::size_t>(row)];
        QCOMPARE(combo.itemText(row), QString::fromUtf8(expected.data(), static_cast<qsizetype>(expected.size())));
    }
    // Qt normally makes the first item added to an empty combo box current, so starting at -1 with
    // an empty text is a rule of this widget and not a default.
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    QCOMPARE(combo.lineEdit()->text(), QString());
}

void SatelliteComboBoxTest::dropDownShowsEightRows()
{
    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    QVERIFY(list->isVisible());
    const int viewportHeight = list->viewport()->height();
    int wholeRows = 0;
    int partRows = 0;
    for (int row = 0; row < combo.count(); ++row) {
        // visualRect is relative to the viewport, and QRect::bottom() is the last pixel inside the
        // rectangle, hence the strict comparison. With rows of 20 pixels in a viewport of 160, row
        // 7 covers 140 to 159 and is whole, while row 8 starts at 160 and is not counted.
        const QRect rect = list->visualRect(combo.model()->index(row, 0));
        if (rect.top() >= 0 && rect.bottom() < viewportHeight)
            ++wholeRows;
        else if (rect.bottom() >= 0 && rect.top() < viewportHeight)
            ++partRows;
    }
    QCOMPARE(wholeRows, 8);
    QCOMPARE(partRows, 0);
    combo.hidePopup();
}

void SatelliteComboBoxTest::typing_data()
{
    // Each row gives the strokes, the widget that receives them, and then the final text, the
    // selected remainder, the current row and the full list of emitted texts.
    QTest::addColumn<QStringList>("strokes");
    QTest::addColumn<bool>("toLineEdit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<QStringList>("emitted");

    // The typed A stays before the caret and the rest of row 0 is added as a selection, so that
    // the next stroke replaces it.
    QTest::newRow("A") << QStringList{"A"} << false << kAmc << QStringLiteral("MC-23号 172.0°") << 0
                       << QStringList{kAmc};
    QTest::newRow("a ignores case") << QStringList{"a"} << false << kAmc << QStringLiteral("MC-23号 172.0°") << 0
                                    << QStringList{kAmc};
    QTest::newRow("A sent to the line edit")
        << QStringList{"A"} << true << kAmc << QStringLiteral("MC-23号 172.0°") << 0 << QStringList{kAmc};
    QTest::newRow("亚 takes the first row from the top")
        << QStringList{"亚"} << false << kYatai5 << QStringLiteral("太5号 138.0°") << 9 << QStringList{kYatai5};
    // The second stroke replaces the selected remainder, so the search text becomes 亚洲. Row 9 no
    // longer fits and the completion moves to row 14, with one emission for each row.
    QTest::newRow("亚 then 洲") << QStringList{"亚", "洲"} << false << kYazhou4 << QStringLiteral("4号 122.0°")
                               << 14 << QStringList{kYatai5, kYazhou4};
    // A commit of two characters gives the same two emissions as two separate strokes, so it is
    // expected to be handled character by character.
    QTest::newRow("亚洲 in one input method commit")
        << QStringList{"亚洲"} << false << kYazhou4 << QStringLiteral("4号 122.0°") << 14
        << QStringList{kYatai5, kYazhou4};
    QTest::newRow("亚洲 committed to the line edit")
        << QStringList{"亚洲"} << true << kYazhou4 << QStringLiteral("4号 122.0°") << 14
        << QStringList{kYatai5, kYazhou4};
    // M and C only shorten the selection. The full text stays that of row 0, so nothing more is
    // emitted after the first stroke.
    QTest::newRow("AMC completes once") << QStringList{"A", "M", "C"} << false << kAmc
                                        << QStringLiteral("-23号 172.0°") << 0 << QStringList{kAmc};
    QTest::newRow("A then b moves down the list")
        << QStringList{"A", "b"} << false << QStringLiteral("ABS-1号 75.0°") << QStringLiteral("S-1号 75.0°") << 42
        << QStringList{kAmc, QStringLiteral("ABS-1号 75.0°")};
    // The first five strokes all fit BSAT-1A and emit once; the 2 then moves the completion to row
    // 23.
    QTest::newRow("BSAT-2 leaves BSAT-1A")
        << QStringList{"B", "S", "A", "T", "-", "2"} << false << QStringLiteral("BSAT-2A号 110.0°")
        << QStringLiteral("A号 110.0°") << 23
        << QStringList{QStringLiteral("BSAT-1A号 110.0°"), QStringLiteral("BSAT-2A号 110.0°")};
    QTest::newRow("n-s") << QStringList{"n", "-", "s"} << false << QStringLiteral("N-Sat110号 110.0°")
                         << QStringLiteral("at110号 110.0°") << 24 << QStringList{QStringLiteral("N-Sat110号 110.0°")};
    QStringList wholeRow;
    for (const QChar character : QStringLiteral("amc-23号 172.0°"))
        wholeRow << QString(character);
    // After the last character nothing is left to select. The digits, the point and the blank are
    // accepted here because they continue a prefix that already fits, unlike the strokes that
    // stand alone in the next two cases.
    QTest::newRow("whole row in lower case") << wholeRow << false << kAmc << QString() << 0 << QStringList{kAmc};
    QTest::newRow("a digit never completes")
        << QStringList{"1", "2"} << false << QStringLiteral("12") << QString() << -1 << QStringList{"1", "12"};
    QTest::newRow("minus, point and blank never complete")
        << QStringList{"-", ".", " "} << false << QStringLiteral("-. ") << QString() << -1
        << QStringList{"-", "-.", "-. "};
    // The x replaces the selected remainder, and no row starts with Ax, so the text stays as typed
    // and the current row falls back to -1.
    QTest::newRow("a miss after a completion is entered over the selection")
        << QStringList{"A", "x"} << false << QStringLiteral("Ax") << QString() << -1
        << QStringList{kAmc, QStringLiteral("Ax")};
    // The remaining A must not be completed again at once, or Backspace could not get rid of a
    // completion.
    QTest::newRow("Backspace deletes the selection")
        << QStringList{"A", kBackspace} << false << QStringLiteral("A") << QString() << -1
        << QStringList{kAmc, QStringLiteral("A")};
    QTest::newRow("Backspace sent to the line edit")
        << QStringList{"亚", kBackspace} << true << QStringLiteral("亚") << QString() << -1
        << QStringList{kYatai5, QStringLiteral("亚")};
    QTest::newRow("Backspace before a plain caret")
        << QStringList{"1", "2", kBackspace} << false << QStringLiteral("1") << QString() << -1
        << QStringList{"1", "12", "1"};
    // Only the text before the caret counts: what stands after it is not part of the search.
    QTest::newRow("caret inside: the text before it completes")
        << QStringList{"1", "x", kLeft, "A"} << false << QStringLiteral("1Ax") << QString() << -1
        << QStringList{"1", "1x", "1Ax"};
    // The caret stands before the x, so the search text is A alone. In the case above it is 1A,
    // which misses, and the x is kept.
    QTest::newRow("caret inside: a hit replaces the text after it")
        << QStringList{"x", kLeft, "A"} << false << kAmc << QStringLiteral("MC-23号 172.0°") << 0
        << QStringList{"x", kAmc};
    QTest::newRow("Backspace on an empty text still runs the handler")
        << QStringList{kBackspace} << false << QString() << QString() << -1 << QStringList{QString()};
    // Backspace leaves A with no current row. The M then completes to row 0 again, and this is
    // emitted because the text had left that row.
    QTest::newRow("completing again after a miss and Backspace")
        << QStringList{"A", "x", kBackspace, "M"} << false << kAmc << QStringLiteral("C-23号 172.0°") << 0
        << QStringList{kAmc, QStringLiteral("Ax"), QStringLiteral("A"), kAmc};
}

void SatelliteComboBoxTest::typing()
{
    QFETCH(QStringList, strokes);
    QFETCH(bool, toLineEdit);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, chosenRow);
    QFETCH(QStringList, emitted);

    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    QSignalSpy spy(&combo, &SatelliteComboBox::textChangedByUser);
    // The cast gives both branches of the conditional one common type, which a line edit and a
    // combo box do not have by themselves.
    typeStrokes(toLineEdit ? static_cast<QWidget*>(combo.lineEdit()) : &combo, strokes);

    QCOMPARE(combo.lineEdit()->text(), text);
    QCOMPARE(combo.lineEdit()->selectedText(), selected);
    QCOMPARE(combo.currentIndex(), chosenRow);
    QCOMPARE(emittedTexts(spy), emitted);
}

void SatelliteComboBoxTest::retypingTheChosenRowDoesNotEmit()
{
    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    QSignalSpy spy(&combo, &SatelliteComboBox::textChangedByUser);
    QVERIFY(chooseFromList(combo, 0));
    QCOMPARE(emittedTexts(spy), QStringList{kAmc});

    // Select all and a replace the whole text, which is completed to the same row 0 text as
    // before, and M does the same. The text does not differ from the chosen row, so the spy still
    // holds one entry.
    typeStrokes(&combo, {kSelectAll, "a", "M"});
    QCOMPARE(combo.lineEdit()->text(), kAmc);
    QCOMPARE(combo.lineEdit()->selectedText(), QStringLiteral("C-23号 172.0°"));
    QCOMPARE(emittedTexts(spy), QStringList{kAmc});

    // Once the text has left the row, completing to it runs the handler again.
    typeStrokes(&combo, {"x", kSelectAll, "A"});
    QCOMPARE(combo.lineEdit()->text(), kAmc);
    // The caret stood after AM, so x gives AMx: the completion had already put the row's capital A
    // in place of the typed a.
    QCOMPARE(emittedTexts(spy), (QStringList{kAmc, QStringLiteral("AMx"), kAmc}));
}

void SatelliteComboBoxTest::editingTheChosenRowKeepsTextAndCaret()
{
    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    QSignalSpy spy(&combo, &SatelliteComboBox::textChangedByUser);
    QVERIFY(chooseFromList(combo, 24));
    // Position 3 lies just after the S of N-Sat110号. Backspace removes that S, leaves the caret at
    // 2 and must keep the text behind it.
    combo.lineEdit()->setCursorPosition(3);
    typeStroke(&combo, kBackspace);

    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("N-at110号 110.0°"));
    QCOMPARE(combo.lineEdit()->cursorPosition(), 2);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(emittedTexts(spy), (QStringList{QStringLiteral("N-Sat110号 110.0°"), QStringLiteral("N-at110号 110.0°")}));
}

void SatelliteComboBoxTest::otherEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chosenRow");

    QTest::newRow("Delete clears") << "delete" << QString() << -1;
    QTest::newRow("cut clears") << "cut" << QString() << -1;
    QTest::newRow("the program clears") << "clearEditText" << QString() << -1;
    // A typed a would complete to row 0; the pasted one has to stay a single letter.
    QTest::newRow("paste is not completed") << "paste a" << QStringLiteral("a") << -1;
    QTest::newRow("Down chooses the next row") << "down" << QStringLiteral("泛美2号 169.0°") << 1;
}

void SatelliteComboBoxTest::otherEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(int, chosenRow);

    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    QVERIFY(chooseFromList(combo, 0));
    // The spy starts after the choice from the list, so the choice's own emission is not in the
    // comparison at the end.
    QSignalSpy spy(&combo, &SatelliteComboBox::textChangedByUser);

    if (edit == "delete") {
        typeStrokes(&combo, {kSelectAll, kDelete});
    } else if (edit == "cut") {
        typeStroke(&combo, kSelectAll);
        QTest::keyClick(&combo, Qt::Key_X, Qt::ControlModifier);
    } else if (edit == "clearEditText") {
        combo.clearEditText();
    } else if (edit == "paste a") {
        QApplication::clipboard()->setText(QStringLiteral("a"));
        typeStroke(&combo, kSelectAll);
        QTest::keyClick(&combo, Qt::Key_V, Qt::ControlModifier);
    } else if (edit == "down") {
        QTest::keyClick(&combo, Qt::Key_Down);
    }

    QCOMPARE(combo.lineEdit()->text(), text);
    QCOMPARE(combo.currentIndex(), chosenRow);
    // Exactly one emission with the final text is expected, even when that text is empty. An edit
    // name with no branch above would emit nothing and fail here.
    QCOMPARE(emittedTexts(spy), QStringList{text});
}

void SatelliteComboBoxTest::enterAddsNoRow()
{
    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    typeStrokes(&combo, {"1", "2"});
    // By default an editable QComboBox inserts the typed text as a new item on Enter, which would
    // let the catalogue grow by one row here.
    QTest::keyClick(&combo, Qt::Key_Return);
    QCOMPARE(combo.count(), static_cast<int>(data::kSatelliteCatalogue.size()));
    QCOMPARE(combo.findText(QStringLiteral("12")), -1);
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("12"));
}

void SatelliteComboBoxTest::inputMethodCompositionThenCommit()
{
    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    QSignalSpy spy(&combo, &SatelliteComboBox::textChangedByUser);
    // Sends one event with a composing part and a committed part, either of which may be empty.
    // The composing part is not included in the line edit's text().
    const auto send = [&combo](const QString& composing, const QString& committed) {
        QInputMethodEvent event(composing, {});
        event.setCommitString(committed);
        QApplication::sendEvent(&combo, &event);
    };

    send(QStringLiteral("ya"), QString());
    QCOMPARE(combo.lineEdit()->text(), QString());
    QCOMPARE(spy.count(), 0);

    send(QString(), QStringLiteral("亚"));
    QCOMPARE(combo.lineEdit()->text(), kYatai5);
    QCOMPARE(combo.lineEdit()->selectedText(), QStringLiteral("太5号 138.0°"));

    // Starting the second composition drops the selected 太5号 138.0°, so 亚 alone is emitted in
    // between. Plain strokes of the same two characters emit only the two rows.
    send(QStringLiteral("zhou"), QString());
    send(QString(), QStringLiteral("洲"));
    QCOMPARE(combo.lineEdit()->text(), kYazhou4);
    QCOMPARE(combo.lineEdit()->selectedText(), QStringLiteral("4号 122.0°"));
    QCOMPARE(combo.currentIndex(), 14);
    // Composition replaces the completed remainder, which is a change of the text.
    QCOMPARE(emittedTexts(spy), (QStringList{kYatai5, QStringLiteral("亚"), kYazhou4}));
}

void SatelliteComboBoxTest::typingWhileTheListIsOpen()
{
    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    QSignalSpy spy(&combo, &SatelliteComboBox::textChangedByUser);
    combo.showPopup();
    QAbstractItemView* list = combo.view();
    QVERIFY(list->isVisible());

    // The stroke goes to whichever widget has the focus while the list is open, as a real key
    // press would.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QStringLiteral("韩"), {});
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("韩星3号 116.0°"));
    // The open list has to follow the completion to row 17, or Enter would choose a different row
    // from the one shown in the text.
    QCOMPARE(list->currentIndex().row(), 17);
    QCOMPARE(emittedTexts(spy), QStringList{QStringLiteral("韩星3号 116.0°")});
    combo.hidePopup();
}

void SatelliteComboBoxTest::handlerFillsTheHiddenField_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<QStringList>("strokes");
    // One entry for the choice from the list, if chosenRow is not -1, and one for each stroke
    // other than select all.
    QTest::addColumn<QStringList>("longitudeAfterEachStep");

    QTest::newRow("N-Sat110号 chosen") << 1 << 24 << QStringList{} << QStringList{"110.0"};
    QTest::newRow("印星2E号/3B号 chosen for the offset satellite") << 2 << 37 << QStringList{} << QStringList{"83.0"};
    QTest::newRow("12 typed") << 1 << -1 << QStringList{"1", "2"} << QStringList{"", ""};
    QTest::newRow("亚洲 typed") << 1 << -1 << QStringList{"亚", "洲"} << QStringList{"138.0", "122.0"};
    // The field stays empty while only digits and the point are there; the degree sign turns the
    // text into a longitude.
    QTest::newRow("110.5° typed") << 2 << -1 << QStringList{"1", "1", "0", ".", "5", "°"}
                                  << QStringList{"", "", "", "", "", "110.5"};
    QTest::newRow("cleared after a choice") << 1 << 0 << QStringList{kSelectAll, kDelete}
                                            << QStringList{"172.0", ""};
}

void SatelliteComboBoxTest::handlerFillsTheHiddenField()
{
    QFETCH(int, selector);
    QFETCH(int, chosenRow);
    QFETCH(QStringList, strokes);
    QFETCH(QStringList, longitudeAfterEachStep);

    // Selector 1 goes with ComboBox1, zhuxingjingdu and newstarz, and selector 2 with ComboBox2,
    // pianxingjingdu and newstarp. The three have to be changed together.
    const Field selectorField = selector == 1 ? Field::ComboBox1 : Field::ComboBox2;
    const Field longitudeField = selector == 1 ? Field::zhuxingjingdu : Field::pianxingjingdu;
    RecordingView view;
    calculator::SdiMainActions actions(view, ".");
    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    int handlerRuns = 0;
    connect(&combo, &SatelliteComboBox::textChangedByUser, &combo, [&](const QString& text) {
        ++handlerRuns;
        view.type(selectorField, text.toStdString());
        if (selector == 1)
            actions.newstarz();
        else
            actions.newstarp();
    });

    QStringList longitudes;
    // A stale value shows whether each step really wrote the field.
    const auto step = [&](const std::function<void()>& action) {
        view.type(longitudeField, "stale");
        action();
        longitudes << QString::fromStdString(view.text(longitudeField));
    };
    if (chosenRow >= 0)
        step([&] { QVERIFY(chooseFromList(combo, chosenRow)); });
    for (const QString& stroke : strokes) {
        // Selecting everything changes no text and runs no handler, so as a step it would leave
        // the stale value in the field.
        if (stroke == kSelectAll)
            typeStroke(&combo, stroke);
        else
            step([&] { typeStroke(&combo, stroke); });
    }

    QCOMPARE(longitudes, longitudeAfterEachStep);
    QCOMPARE(handlerRuns, static_cast<int>(longitudeAfterEachStep.size()));
}

void SatelliteComboBoxTest::typedLongitudeReachesTheUpperCalculation()
{
    RecordingView view;
    calculator::SdiMainActions actions(view, ".");
    SatelliteComboBox combo(nullptr);
    QVERIFY(showActive(combo));
    connect(&combo, &SatelliteComboBox::textChangedByUser, &combo, [&](const QString& text) {
        view.type(Field::ComboBox1, text.toStdString());
        actions.newstarz();
    });

    typeStrokes(&combo, {"1", "2"});
    QCOMPARE(view.text(Field::zhuxingjingdu), std::string());
    // The handler left the field empty for 12 without a degree sign. The number appears only after
    // this click, though nothing is typed in between.
    actions.dxjsClick();
    QCOMPARE(view.text(Field::zhuxingjingdu), std::string("12"));
}

// Creates the QApplication that widgets, focus and the clipboard need. The moc file included below
// it is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(SatelliteComboBoxTest)
#include "test_satellite_combo_box.moc"
