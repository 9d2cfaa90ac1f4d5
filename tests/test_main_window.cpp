/*
 * Drives the real main window with simulated mouse, key and accessibility input, then compares
 * geometry, focus, colours, field texts and recorded dialogs with fixed expectations. Each test
 * builds its own window on a RecordingDialogs object, so nothing carries over from one test to the
 * next, and the order of entries in that object's log shows what the program told the user.
 * Functions ending in _data supply rows, and the test of the same name runs once per row. Tests
 * that send keys to the focused field first check that the window became active, because focus is
 * only dependable then.
 */
#include <QtTest>

#include <QAccessible>
#include <QComboBox>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStatusBar>
#include <QTextLayout>

#include "data/gazetteer.h"
#include "data/satellite_catalogue.h"
#include "recording_dialogs.h"
#include "sdimain.h"
#include "window_inputs.h"
#include "calculator/text_rules.h"

using calculator::Field;
using calculator::FieldColour;

namespace {

// A string_view need not end in a zero byte, so the length is passed explicitly. The bytes are
// read as UTF-8, which the Chinese texts need.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A main window on recorded dialogs, shown and active so that keys and focus behave
// as on a desktop.
struct ShownForm {
    // The constructor only stores whether activation worked. A failed QVERIFY merely returns from
    // the function it stands in, so tests that depend on focus check active themselves.
    explicit ShownForm(const QFont& font = sdiMainFont()) : form(dialogs, font)
    {
        form.show();
        form.activateWindow();
        // Waits for the window system and gives false on a timeout, for instance on a desktop that
        // refuses to activate the window.
        active = QTest::qWaitForWindowActive(&form);
    }
    // The result is null when the field's widget is not a W. Callers use it without a check, so W
    // has to match the kind of control behind the field.
    template <typename W> W* widget(Field field) const { return qobject_cast<W*>(form.fieldWidget(field)); }
    // Gives the point in the form's coordinates, which is what mouse events sent to the window
    // handle expect.
    QPoint centreOf(const QWidget* child) const { return child->mapTo(&form, child->rect().center()); }

    // Declared before form because members are built in declaration order and form's constructor
    // takes dialogs. For the same reason it outlives form on destruction.
    RecordingDialogs dialogs;
    TSDIAppForm form;
    bool active = false;
};

// The field a focus widget belongs to (the selectors' focus sits in their line edit).
QString focusedFieldName()
{
    // Climbs from the focus widget to the first ancestor with a name of its own. Names starting
    // with qt_ belong to Qt's inner widgets and are passed over, so a selector's line edit is
    // reported as ComboBox1 or ComboBox2.
    for (QWidget* widget = QApplication::focusWidget(); widget != nullptr; widget = widget->parentWidget())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
            return widget->objectName();
    // Differs from any field name, so a lost focus shows up plainly in a failed comparison.
    return QStringLiteral("(none)");
}

// Base is the palette role a line edit fills its background with. A disabled widget paints from
// the Disabled group, so callers checking one have to ask for that group.
QColor baseColour(const QWidget* widget, QPalette::ColorGroup group = QPalette::Active)
{
    return widget->palette().color(group, QPalette::Base);
}

// The glyphs Qt would draw for a text in a font, with its fallbacks, by family.
struct ShapedText {
    // Set when a glyph index is 0, the index fonts reserve for a character they cannot draw.
    // Fallback fonts have been tried by then.
    bool hasMissingGlyph = false;
    // Filled only from code points at 0x2E80 and above. 度 (0x5EA6) is therefore counted, while
    // digits and ° (0xB0) may come from another face without any effect here.
    QSet<QString> familiesOfWideCharacters;
};

// Lays the text out twice: once whole, to look for missing glyphs, and once per wide character, so
// that each family found belongs to a known character. An empty text yields no glyph runs and so
// reports nothing missing.
ShapedText shape(const QString& text, const QFont& font)
{
    const auto glyphRuns = [&font](const QString& part) {
        QTextLayout layout(part, font);
        layout.beginLayout();
        // Glyph runs exist only for lines that were created, so lines are requested until
        // createLine returns an invalid one at the end of the text.
        while (layout.createLine().isValid()) {
        }
        layout.endLayout();
        return layout.glyphRuns();
    };
    ShapedText shaped;
    for (const QGlyphRun& run : glyphRuns(text))
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                shaped.hasMissingGlyph = true;
    // Which face draws the Chinese characters and signs, one at a time.
    for (char32_t character : text.toUcs4())
        if (character >= 0x2E80)
            for (const QGlyphRun& run : glyphRuns(QString::fromUcs4(&character, 1)))
                shaped.familiesOfWideCharacters.insert(run.rawFont().familyName());
    return shaped;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot whose name ends in _data is not a test itself but is called to fill the table for its
// namesake.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void scaledGeometry_data();
    void scaledGeometry();
    void resizeMovesOnlyTheStatusLine();
    void initialState();
    void statusLineIsOneClippedLine();
    void focalModeSwitch();
    void tabOrder_data();
    void tabOrder();
    void onlyCheckedRadioButtonIsAStop_data();
    void onlyCheckedRadioButtonIsAStop();
    void startFocusRunsUpperCalculation_data();
    void startFocusRunsUpperCalculation();
    void mousePressOpensAboutBox_data();
    void mousePressOpensAboutBox();
    void enterInStationFields_data();
    void enterInStationFields();
    void otherKeysReachStationFields();
    void addressLabelSizesAndColours();
    void selectorsFillHiddenLongitudes();
    void errorKeepsEarlierWritesAndProgramRuns();
    void localeChangeRereadsSeparator();
    void everyShownTextHasGlyphs();
    void accessibleNames();
    void accessibleNamesAfterAChoice_data();
    void accessibleNamesAfterAChoice();
};

// The rows cover two font sizes. The 16 pixel rows hold the design coordinates, and the 12 pixel
// rows hold the same kind of box scaled by 12/16.
void MainWindowTest::scaledGeometry_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("textHeight");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("expected");

    // At 16 pixels the text height is the design's 16: every box is as designed.
    QTest::newRow("16px ComboBox1") << 16 << 16 << "ComboBox1" << QRect(96, 16, 242, 24);
    QTest::newRow("16px fangweijiao") << 16 << 16 << "fangweijiao" << QRect(264, 46, 76, 24);
    QTest::newRow("16px RadioGroup1") << 16 << 16 << "RadioGroup1" << QRect(193, 309, 144, 43);
    QTest::newRow("16px sxjs") << 16 << 16 << "sxjs" << QRect(264, 442, 75, 32);
    // At 12 pixels everything is three quarters, halves rounded up (26 * 0.75 = 19.5 -> 20).
    QTest::newRow("12px Label1") << 12 << 12 << "Label1" << QRect(20, 18, 48, 12);
    // Scaled from the 16 pixel row above: 96 gives 72, 16 gives 12, 242 gives 181.5 and so 182,
    // and 24 gives 18.
    QTest::newRow("12px ComboBox1") << 12 << 12 << "ComboBox1" << QRect(72, 12, 182, 18);
    QTest::newRow("12px fangweijiao") << 12 << 12 << "fangweijiao" << QRect(198, 35, 57, 18);
    QTest::newRow("12px Label13") << 12 << 12 << "Label13" << QRect(146, 306, 48, 12);
    // Values other than halves go to the nearest pixel: 193 * 0.75 = 144.75 becomes 145, while the
    // height 43 * 0.75 = 32.25 becomes 32.
    QTest::newRow("12px RadioGroup1") << 12 << 12 << "RadioGroup1" << QRect(145, 232, 108, 32);
    QTest::newRow("12px sxjs") << 12 << 12 << "sxjs" << QRect(198, 332, 56, 24);
    QTest::newRow("12px dxjs") << 12 << 12 << "dxjs" << QRect(197, 113, 56, 24);
}

// Needs only an exposed window, not an active one, since it reads positions and sends no input.
void MainWindowTest::scaledGeometry()
{
    QFETCH(int, pixelSize);
    QFETCH(int, textHeight);
    QFETCH(QString, control);
    QFETCH(QRect, expected);

    RecordingDialogs dialogs;
    TSDIAppForm form(dialogs, sdiMainFont(pixelSize));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Checked before the boxes because the sizes below are derived from the text height. If the
    // font gives another height, this line reports the cause instead of a shifted control.
    QCOMPARE(form.textHeight(), textHeight);
    // Multiplying before dividing keeps the result exact: at 12 pixels 360 * 12 / 16 = 270 and 500
    // * 12 / 16 = 375.
    QCOMPARE(form.size(), QSize(360, 500) * textHeight / 16);
    auto* widget = form.findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), expected);

    auto* statusLine = form.findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    // The status line spans the full width and is exactly one text height tall, flush with the
    // bottom edge.
    QCOMPARE(statusLine->geometry(), QRect(0, form.height() - textHeight, form.width(), textHeight));
}

// Enlarges the window and compares one control near the top and one near the bottom with their
// earlier positions. Only the status line may follow the new edges.
void MainWindowTest::resizeMovesOnlyTheStatusLine()
{
    ShownForm shown;
    QWidget* selector = shown.form.fieldWidget(Field::ComboBox1);
    QWidget* lower = shown.form.fieldWidget(Field::sxjs);
    const QRect selectorBefore = selector->geometry();
    const QRect lowerBefore = lower->geometry();

    shown.form.resize(shown.form.width() + 150, shown.form.height() + 120);
    // The window system may apply a resize later, so the comparison is repeated until it holds or
    // times out. The growth is added after scaling because it is given in real pixels.
    QTRY_COMPARE(shown.form.size(), QSize(shown.form.scaled(360) + 150, shown.form.scaled(500) + 120));

    QCOMPARE(selector->geometry(), selectorBefore);
    QCOMPARE(lower->geometry(), lowerBefore);
    auto* statusLine = shown.form.findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    // QRect::bottom is top + height - 1, so the last pixel row of the window is height - 1, not
    // height.
    QCOMPARE(statusLine->geometry().bottom(), shown.form.height() - 1);
    QCOMPARE(statusLine->width(), shown.form.width());
}

// Walks the field table and compares each widget with its entry, then checks what the table does
// not cover: captions, the selected mode, the list contents and that no dialog appeared.
void MainWindowTest::initialState()
{
    ShownForm shown;
    TSDIAppForm& form = shown.form;
    QCOMPARE(form.objectName(), QStringLiteral("SDIAppForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("碟向通"));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);

    for (const calculator::FieldSpec& spec : calculator::kFieldSpecs) {
        QWidget* widget = form.fieldWidget(spec.field);
        QCOMPARE(widget->objectName(), qs(spec.name));
        QCOMPARE(widget->isEnabled(), spec.initiallyEnabled);
        // The two hidden kinds still have widgets that hold text or rows, but those must not be
        // visible even though the window is shown.
        const bool hidden = spec.kind == calculator::FieldKind::HiddenText || spec.kind == calculator::FieldKind::HiddenList;
        QCOMPARE(widget->isVisible(), !hidden);
        // Captions of push buttons and radio buttons are left out here; the two 计算 captions are
        // compared after the loop.
        if (spec.kind != calculator::FieldKind::Button && spec.kind != calculator::FieldKind::RadioButton)
            QCOMPARE(qs(form.text(spec.field)), qs(spec.initialText));
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // The same colour is expected in the Active and Disabled groups, so a field that
            // starts disabled shows its table colour instead of a style's grey.
            const QColor expected = TSDIAppForm::systemColour(spec.initialColour);
            QCOMPARE(baseColour(edit, QPalette::Active), expected);
            QCOMPARE(baseColour(edit, QPalette::Disabled), expected);
        }
    }
    QVERIFY(shown.widget<QRadioButton>(Field::RB_weizhi)->isChecked());
    QVERIFY(!shown.widget<QRadioButton>(Field::RB_yizhi)->isChecked());
    QCOMPARE(qs(form.text(Field::dxjs)), QStringLiteral("计算"));
    QCOMPARE(qs(form.text(Field::sxjs)), QStringLiteral("计算"));

    for (Field selectorField : {Field::ComboBox1, Field::ComboBox2}) {
        auto* selector = shown.widget<QComboBox>(selectorField);
        QCOMPARE(selector->count(), int(data::kSatelliteCatalogue.size()));
        // One row from the middle of the list confirms order and encoding as well as the count.
        QCOMPARE(selector->itemText(21), QStringLiteral("鑫诺1号 110.5°"));
        // Index -1 means no satellite is chosen, and the edit part has to be empty to match. A
        // default choice would let a calculation start on a satellite the user did not pick.
        QCOMPARE(selector->currentIndex(), -1);
        QCOMPARE(selector->currentText(), QString());
        QCOMPARE(selector->maxVisibleItems(), 8);
    }

    auto* places = shown.widget<QListView>(Field::ListBox1);
    const auto rows = data::Gazetteer::builtIn().rows();
    QCOMPARE(places->model()->rowCount(), int(rows.size()));
    // Comparing the last row as well as the count shows that the list was filled through to its
    // end and in order.
    QCOMPARE(places->model()->index(int(rows.size()) - 1, 0).data().toString(), qs(rows.back()));
    // No action ran at start.
    QVERIFY(shown.dialogs.log.isEmpty());
}

// The message contains a line break, yet the bar must show it on a single line. Width, height and
// the drawn pixels are checked in turn.
void MainWindowTest::statusLineIsOneClippedLine()
{
    ShownForm shown;
    auto* statusLine = shown.form.findChild<QStatusBar*>(QStringLiteral("StatusBar"));
    QCOMPARE(statusLine->currentMessage(),
             QStringLiteral("方位角、偏焦平移:\n正南偏东为正，垂移上为正，极化角顺时针为正。"));
    QVERIFY(statusLine->isSizeGripEnabled());
    // Wider than the window: it can only be clipped, and at one line high it is not wrapped.
    QVERIFY(statusLine->fontMetrics().horizontalAdvance(statusLine->currentMessage()) > statusLine->width());
    QCOMPARE(statusLine->height(), shown.form.textHeight());

    // Drawn on one line: the pixels below the text's single line stay background.
    const QImage image = statusLine->grab().toImage();
    // The middle of the lowest pixel row is taken as the background colour, which relies on no
    // stroke of the text reaching that pixel.
    const QColor background = image.pixelColor(image.width() / 2, image.height() - 1);
    int inkRows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // The last 20 columns are left out because the size grip is drawn there and would count as
        // ink. The scan of a row stops at its first differing pixel.
        for (int x = 0; x < image.width() - 20 && !ink; ++x)
            ink = image.pixelColor(x, y) != background;
        // Adds 1 for a row with at least one ink pixel. A total of 0 would mean that no text was
        // drawn.
        inkRows += ink;
    }
    QVERIFY2(inkRows > 0 && inkRows <= shown.form.textHeight(), qPrintable(QString::number(inkRows)));
}

// Switches to the known focal length and back. In each mode the fields that are not inputs must be
// disabled and have the button face colour, and the others enabled with the window colour.
void MainWindowTest::focalModeSwitch()
{
    ShownForm shown;
    TSDIAppForm& form = shown.form;
    QWidget* diameter = form.fieldWidget(Field::tianxiankoujing);
    QWidget* depth = form.fieldWidget(Field::tianxianshendu);
    QWidget* focal = form.fieldWidget(Field::tianxianjiaoju);
    const QColor window = TSDIAppForm::systemColour(FieldColour::Window);
    const QColor buttonFace = TSDIAppForm::systemColour(FieldColour::ButtonFace);

    QTest::mouseClick(form.fieldWidget(Field::RB_yizhi), Qt::LeftButton);
    QVERIFY(shown.widget<QRadioButton>(Field::RB_yizhi)->isChecked());
    QVERIFY(!form.isWeizhiChecked());
    for (QWidget* dish : {diameter, depth}) {
        QVERIFY(!dish->isEnabled());
        QCOMPARE(baseColour(dish, QPalette::Disabled), buttonFace);
    }
    QVERIFY(focal->isEnabled());
    QCOMPARE(baseColour(focal), window);

    // This value is checked again at the end: switching the mode disables the focal length field
    // but must not clear it.
    form.setText(Field::tianxianjiaoju, "45");
    // A click on the checked button runs nothing: a colour set meanwhile stays.
    form.setColour(Field::tianxianjiaoju, FieldColour::Fuchsia);
    // Fuchsia is used as a marker. If the second click ran the mode switch again, the field would
    // get its window colour back and the comparison would fail.
    QTest::mouseClick(form.fieldWidget(Field::RB_yizhi), Qt::LeftButton);
    QCOMPARE(baseColour(focal), QColor(255, 0, 255));

    QTest::mouseClick(form.fieldWidget(Field::RB_weizhi), Qt::LeftButton);
    QVERIFY(form.isWeizhiChecked());
    QVERIFY(!shown.widget<QRadioButton>(Field::RB_yizhi)->isChecked());
    for (QWidget* dish : {diameter, depth}) {
        QVERIFY(dish->isEnabled());
        QCOMPARE(baseColour(dish), window);
    }
    QVERIFY(!focal->isEnabled());
    QCOMPARE(baseColour(focal, QPalette::Disabled), buttonFace);
    // The text entered before the switch is still there, so going back to 已知 would not require
    // typing it again.
    QCOMPARE(form.text(Field::tianxianjiaoju), std::string("45"));
}

// Each list is one full round that starts and ends on dxjs: nine different stops with the focal
// length unknown, eight with it known. Disabled fields are missing from the round, and the two
// radio buttons contribute only the checked one.
void MainWindowTest::tabOrder_data()
{
    QTest::addColumn<bool>("focalLengthKnown");
    QTest::addColumn<QStringList>("stops");

    QTest::newRow("focal length unknown")
        << false
        << QStringList{"dxjs",      "sxjs",      "bendijingdu", "bendiweidu", "tianxiankoujing",
                       "tianxianshendu", "RB_weizhi", "ComboBox1", "ComboBox2", "dxjs"};
    QTest::newRow("focal length known")
        << true
        << QStringList{"dxjs", "sxjs", "tianxianjiaoju", "bendijingdu", "bendiweidu",
                       "RB_yizhi", "ComboBox1", "ComboBox2", "dxjs"};
}

// Walks the round forwards and then backwards from where the first walk ended, so both directions
// are held to one list.
void MainWindowTest::tabOrder()
{
    QFETCH(bool, focalLengthKnown);
    QFETCH(QStringList, stops);

    ShownForm shown;
    QVERIFY(shown.active);
    if (focalLengthKnown) {
        QTest::mouseClick(shown.form.fieldWidget(Field::RB_yizhi), Qt::LeftButton);
        // The mouse click moved the focus to the radio button, so it is put back on dxjs, where
        // the lists begin.
        shown.form.fieldWidget(Field::dxjs)->setFocus();
    }
    QCOMPARE(focusedFieldName(), QStringLiteral("dxjs"));

    QStringList visited{focusedFieldName()};
    for (qsizetype i = 1; i < stops.size(); ++i) {
        // Sent to the window handle instead of a widget, so Qt routes the key to whatever has the
        // focus, as it does for a real key press.
        QTest::keyClick(shown.form.windowHandle(), Qt::Key_Tab);
        visited << focusedFieldName();
    }
    QCOMPARE(visited, stops);

    // And back again with Shift+Tab.
    QStringList back{focusedFieldName()};
    for (qsizetype i = 1; i < stops.size(); ++i) {
        // Qt reports Shift+Tab as the separate key Key_Backtab with the Shift modifier, so both
        // are given.
        QTest::keyClick(shown.form.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << focusedFieldName();
    }
    // The backward walk visits the stops in reverse. Because a round has dxjs at both ends, the
    // reversed list can be compared with stops directly.
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, stops);
}

void MainWindowTest::onlyCheckedRadioButtonIsAStop_data()
{
    // How the focal mode got where it is before the first key press: untouched, or
    // switched by clicks that never gave a radio button the focus (as a screen reader's
    // press does), or a press on 已知 released off it, which focuses it unchecked.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    // Held as int because the column is declared int, and a row value must have exactly the type
    // of its column.
    const int tab = Qt::Key_Tab, backtab = Qt::Key_Backtab;
    QTest::newRow("start, Shift+Tab from ComboBox1") << "" << "ComboBox1" << backtab << "RB_weizhi";
    QTest::newRow("start, Tab from tianxianshendu") << "" << "tianxianshendu" << tab << "RB_weizhi";
    QTest::newRow("已知, Shift+Tab from ComboBox1") << "yizhi" << "ComboBox1" << backtab << "RB_yizhi";
    QTest::newRow("已知, Tab from bendiweidu") << "yizhi" << "bendiweidu" << tab << "RB_yizhi";
    QTest::newRow("已知 and back, Shift+Tab from ComboBox1") << "yizhi weizhi" << "ComboBox1" << backtab
                                                          << "RB_weizhi";
    // Here the radio button that last had the focus is not the checked one. The stop has to follow
    // the check mark, not the latest focus.
    QTest::newRow("press on 已知 released off it") << "pressOff" << "ComboBox1" << backtab << "RB_weizhi";
}

// Brings the focal mode into the state named by before, puts the focus on a neighbouring field and
// presses one key towards the radio buttons.
void MainWindowTest::onlyCheckedRadioButtonIsAStop()
{
    QFETCH(QString, before);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, expected);

    ShownForm shown;
    QVERIFY(shown.active);
    auto* weizhi = shown.widget<QRadioButton>(Field::RB_weizhi);
    auto* yizhi = shown.widget<QRadioButton>(Field::RB_yizhi);
    // Steps are separated by spaces and run in order, so "yizhi weizhi" switches there and back.
    // An empty string gives no steps and leaves the start state.
    for (const QString& step : before.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("yizhi"))
            yizhi->click();
        else if (step == QLatin1String("weizhi"))
            weizhi->click();
        else if (step == QLatin1String("pressOff")) {
            // A press alone moves the focus but does not check the button; that happens on a
            // release over it. Releasing at (2, 2) on the form therefore leaves weizhi checked.
            QTest::mousePress(yizhi, Qt::LeftButton);
            QCOMPARE(focusedFieldName(), QStringLiteral("RB_yizhi"));
            QTest::mouseRelease(&shown.form, Qt::LeftButton, {}, QPoint(2, 2));
            QVERIFY(weizhi->isChecked());
        }
    }
    // Confirms that click() left the focus where it started. Without this, those rows could
    // quietly test a radio button that had been focused before.
    if (!before.contains(QLatin1String("pressOff")))
        QCOMPARE(focusedFieldName(), QStringLiteral("dxjs"));

    shown.form.findChild<QWidget*>(from)->setFocus();
    QCOMPARE(focusedFieldName(), from);
    QTest::keyClick(shown.form.windowHandle(), Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(focusedFieldName(), expected);
}

// Return and the keypad's Enter are different key codes in Qt, so each needs its own row. Space is
// the usual key for pressing a focused button.
void MainWindowTest::startFocusRunsUpperCalculation_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Without any click or Tab, the key has to reach dxjs because it has the focus at start.
void MainWindowTest::startFocusRunsUpperCalculation()
{
    QFETCH(int, key);
    ShownForm shown;
    QVERIFY(shown.active);
    QCOMPARE(focusedFieldName(), QStringLiteral("dxjs"));

    QTest::keyClick(shown.form.windowHandle(), Qt::Key(key));
    // The inputs are still empty, so the calculation stops at its check. The log must hold the
    // alert first and the message second, with nothing else.
    QCOMPARE(shown.dialogs.log,
             QStringList({QStringLiteral("alert"), QStringLiteral("information:主星参数不完整，无法完成计算。")}));
}

// An empty name in over stands for the bare background. The rows expect a press on a disabled
// field to act like one on the background, while labels, enabled controls, the group frame and the
// status line keep it from opening the box.
void MainWindowTest::mousePressOpensAboutBox_data()
{
    QTest::addColumn<QString>("over");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");

    QTest::newRow("background, left") << "" << int(Qt::LeftButton) << true;
    QTest::newRow("background, right") << "" << int(Qt::RightButton) << true;
    QTest::newRow("background, middle") << "" << int(Qt::MiddleButton) << true;
    QTest::newRow("disabled result field") << "fangweijiao" << int(Qt::LeftButton) << true;
    QTest::newRow("disabled result field, right") << "pianjiaochuiyi" << int(Qt::RightButton) << true;
    QTest::newRow("disabled focal length") << "tianxianjiaoju" << int(Qt::LeftButton) << true;
    QTest::newRow("label") << "Label1" << int(Qt::LeftButton) << false;
    QTest::newRow("label, right") << "Label13" << int(Qt::RightButton) << false;
    QTest::newRow("address label") << "address" << int(Qt::LeftButton) << false;
    QTest::newRow("enabled field") << "bendijingdu" << int(Qt::LeftButton) << false;
    QTest::newRow("enabled selector") << "ComboBox2" << int(Qt::MiddleButton) << false;
    QTest::newRow("group frame") << "RadioGroup1" << int(Qt::LeftButton) << false;
    QTest::newRow("status line") << "StatusBar" << int(Qt::LeftButton) << false;
}

// Aims at a point on the named control and expects exactly one about entry for a press and
// release, or an empty log.
void MainWindowTest::mousePressOpensAboutBox()
{
    QFETCH(QString, over);
    QFETCH(int, button);
    QFETCH(bool, opens);

    ShownForm shown;
    QPoint point(2, 2);  // nothing stands in the top-left corner
    if (!over.isEmpty()) {
        auto* target = shown.form.findChild<QWidget*>(over);
        QVERIFY(target != nullptr);
        // The group frame's lower right inside corner: no radio button there.
        point = over == QLatin1String("RadioGroup1") ? target->geometry().bottomRight() - QPoint(3, 3)
                                                     : shown.centreOf(target);
        // Makes sure the point really hits the target and is not covered by another control.
        // childAt returns the innermost widget, which for a selector is its line edit, so
        // descendants of the target count too.
        QCOMPARE(shown.form.childAt(point) == target || target->isAncestorOf(shown.form.childAt(point)), true);
    } else {
        QCOMPARE(shown.form.childAt(point), nullptr);
    }

    // Sent to the window instead of the target so that Qt itself decides who receives the press.
    // This matters for disabled fields, whose presses have to end up at the form.
    QTest::mousePress(shown.form.windowHandle(), Qt::MouseButton(button), {}, point);
    QTest::mouseRelease(shown.form.windowHandle(), Qt::MouseButton(button), {}, point);
    QCOMPARE(shown.dialogs.log, opens ? QStringList{QStringLiteral("about")} : QStringList{});
}

// The fields are stored as int because the column has that type, and the test casts them back to
// Field.
void MainWindowTest::enterInStationFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("bendijingdu Return") << int(Field::bendijingdu) << int(Qt::Key_Return);
    QTest::newRow("bendijingdu Enter") << int(Field::bendijingdu) << int(Qt::Key_Enter);
    QTest::newRow("bendiweidu Return") << int(Field::bendiweidu) << int(Qt::Key_Return);
    QTest::newRow("bendiweidu Enter") << int(Field::bendiweidu) << int(Qt::Key_Enter);
}

// Presses the key twice in the same field: first with nothing typed, then with a place name. Both
// cases must be handled before the line edit reacts to the key.
void MainWindowTest::enterInStationFields()
{
    QFETCH(int, field);
    QFETCH(int, key);
    ShownForm shown;
    QVERIFY(shown.active);
    auto* edit = shown.widget<QLineEdit>(Field(field));
    edit->setFocus();
    // A line edit emits returnPressed when it handles Return or Enter itself. A count of 0
    // therefore shows that the key was taken before it got there.
    QSignalSpy returnPressed(edit, &QLineEdit::returnPressed);

    // Nothing typed: the lookup tells so, and the field never sees the key.
    QTest::keyClick(shown.form.windowHandle(), Qt::Key(key));
    QCOMPARE(shown.dialogs.log, QStringList{QStringLiteral("information:你什么也没输入")});
    QCOMPARE(returnPressed.count(), 0);

    // A known place fills in both coordinates.
    shown.form.setText(Field::bendijingdu, "北京");
    QTest::keyClick(shown.form.windowHandle(), Qt::Key(key));
    QCOMPARE(shown.form.text(Field::bendijingdu), std::string("116.46"));
    QCOMPARE(shown.form.text(Field::bendiweidu), std::string("39.92"));
    QCOMPARE(qs(shown.form.text(Field::address)), QStringLiteral("所在城市:北京"));
    QCOMPARE(returnPressed.count(), 0);
    // Still the one entry from the empty lookup: a place that is found opens no dialog.
    QCOMPARE(shown.dialogs.log.size(), 1);
}

// Guards the other side of the Enter handling: keys other than Return and Enter must pass through
// to the field unchanged.
void MainWindowTest::otherKeysReachStationFields()
{
    ShownForm shown;
    QVERIFY(shown.active);
    shown.form.fieldWidget(Field::bendiweidu)->setFocus();
    QTest::keyClicks(shown.form.fieldWidget(Field::bendiweidu), QStringLiteral("39.9a"));
    // Removes the letter again. Had the field refused the a, Backspace would have taken the 9 and
    // left "39." instead of "39.9".
    QTest::keyClick(shown.form.windowHandle(), Qt::Key_Backspace);
    QCOMPARE(shown.form.text(Field::bendiweidu), std::string("39.9"));
    QVERIFY(shown.dialogs.log.isEmpty());
}

// Takes the address label through a long two-line message and then a short text, checking after
// each that its box fits the text and its left edge has not moved.
void MainWindowTest::addressLabelSizesAndColours()
{
    ShownForm shown;
    auto* address = shown.widget<QLabel>(Field::address);
    const int left = address->x();
    // The height before any lookup serves as the measure of one line.
    const int oneLine = address->height();

    // An unknown place: red, and the carriage return starts a second line.
    shown.form.setText(Field::bendijingdu, "无此地名");
    shown.form.fieldWidget(Field::bendijingdu)->setFocus();
    QVERIFY(shown.active);
    QTest::keyClick(shown.form.windowHandle(), Qt::Key_Return);
    // Reading the field returns the message exactly as the calculator defines it, while the
    // label's own text has a line feed between the two lines.
    QCOMPARE(shown.form.text(Field::address), std::string(calculator::kPlaceNotFoundText));
    QCOMPARE(address->text(), QStringLiteral("无该市信息或输入不完整\n请输入完整名称或经纬度"));
    QCOMPARE(address->x(), left);
    QCOMPARE(address->height(), 2 * oneLine);
    // The width is the plain advance of a line with no margin added, so the coloured box ends
    // where the text ends.
    QCOMPARE(address->width(), address->fontMetrics().horizontalAdvance(QStringLiteral("无该市信息或输入不完整")));
    // A label paints its palette's Window colour only when this is on. Without it the palette
    // could say red while the label stayed uncoloured.
    QVERIFY(address->autoFillBackground());
    QCOMPARE(address->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(address->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The colour is the background of the whole text-sized box, around the black text:
    // no pixel of the window's own colour is left inside it.
    const QImage image = address->grab().toImage();
    const QColor windowColour = shown.form.palette().color(QPalette::Window);
    int red = 0;
    int window = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
            window += image.pixelColor(x, y) == windowColour;
        }
    QCOMPARE(window, 0);
    // Only a third is demanded because the black strokes and their blended edges take up the rest.
    // The share of pure red varies with the font.
    QVERIFY2(red > image.width() * image.height() / 3, qPrintable(QString::number(red)));
    // The corner pixel shows that the fill reaches the edge of the box and does not start behind a
    // frame.
    QCOMPARE(image.pixelColor(0, 0), QColor(255, 0, 0));

    // A short text: the label shrinks to it, left edge fixed.
    shown.form.setText(Field::address, "ab");
    shown.form.setColour(Field::address, FieldColour::Fuchsia);
    QCOMPARE(address->x(), left);
    // The size hint is the room the new text needs, so equality means the label did not keep its
    // two-line height or its former width.
    QCOMPARE(address->size(), address->sizeHint());
    QCOMPARE(address->width(), address->fontMetrics().horizontalAdvance(QStringLiteral("ab")));
    QCOMPARE(address->palette().color(QPalette::Window), QColor(255, 0, 255));
}

// Choosing a row must copy its longitude into the hidden field of the same selector, without the
// name or the degree sign: "AMC-23号 172.0°" gives "172.0".
void MainWindowTest::selectorsFillHiddenLongitudes()
{
    ShownForm shown;
    QVERIFY(shown.active);
    // A row chosen with the arrow key: the first row, highest longitude.
    shown.form.fieldWidget(Field::ComboBox1)->setFocus();
    // Nothing is selected at start, so the first Down goes from index -1 to row 0.
    QTest::keyClick(shown.form.windowHandle(), Qt::Key_Down);
    QCOMPARE(qs(shown.form.text(Field::ComboBox1)), QStringLiteral("AMC-23号 172.0°"));
    QCOMPARE(shown.form.text(Field::zhuxingjingdu), std::string("172.0"));

    shown.form.fieldWidget(Field::ComboBox2)->setFocus();
    QTest::keyClick(shown.form.windowHandle(), Qt::Key_Down);
    // The second Down moves to row 1, which shows that the hidden longitude follows each change
    // and not just the first choice.
    QTest::keyClick(shown.form.windowHandle(), Qt::Key_Down);
    QCOMPARE(shown.form.text(Field::pianxingjingdu), std::string("169.0"));
    // The second selector must leave the first one's longitude alone.
    QCOMPARE(shown.form.text(Field::zhuxingjingdu), std::string("172.0"));
}

// Checks what remains when a calculation fails halfway: results written before the error stay,
// later ones are absent, and the window can still be used.
void MainWindowTest::errorKeepsEarlierWritesAndProgramRuns()
{
    ShownForm shown;
    TSDIAppForm& form = shown.form;
    typeZeroDepthDishPair(form);
    // Discards whatever was logged while the inputs were filled in, so the comparisons below see
    // only the calculation's own dialogs.
    shown.dialogs.log.clear();

    QTest::mouseClick(form.fieldWidget(Field::sxjs), Qt::LeftButton);
    QCOMPARE(shown.dialogs.log, QStringList{QStringLiteral("error:Floating point division by zero.")});
    // The six look angles were written before the focal length failed; nothing after.
    for (Field angle : {Field::fangweijiao, Field::yangjiao, Field::jihuajiao, Field::fangweijiao2, Field::yangjiao2,
                        Field::jihuajiao2})
        QVERIFY2(qs(form.text(angle)).endsWith(QStringLiteral("度")), calculator::fieldName(angle).data());
    for (Field later : {Field::liangxingjiajiao, Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi,
                        Field::tianxianjiaoju})
        QCOMPARE(form.text(later), std::string());
    QVERIFY(form.isVisible());

    // The program goes on: the upper 计算 still works, on the same inputs.
    const std::string azimuth = form.text(Field::fangweijiao);
    // The field is emptied first, so finding the saved azimuth in it again proves that the upper
    // calculation ran and did not just leave the old value standing.
    form.setText(Field::fangweijiao, "");
    QTest::mouseClick(form.fieldWidget(Field::dxjs), Qt::LeftButton);
    QCOMPARE(form.text(Field::fangweijiao), azimuth);
    // The count is still 1: the second calculation succeeded without reporting anything.
    QCOMPARE(shown.dialogs.log.size(), 1);
}

// The separator is first set to a value other than the locale's, so the test can tell a fresh read
// from a leftover.
void MainWindowTest::localeChangeRereadsSeparator()
{
    ShownForm shown;
    shown.form.actions().setDecimalSeparator("#");
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers the event before it returns, so the result can be compared at once
    // without running the event loop.
    QApplication::sendEvent(&shown.form, &change);
    // Compared with a fresh read instead of a fixed character, so the test holds with a comma as
    // well as with a point.
    QCOMPARE(shown.form.actions().decimalSeparator(), calculator::readLocaleDecimalSeparator());
}

// Gathers the texts the window can show and shapes each in the form's font. A missing glyph fails,
// and so does a wide character drawn by a face outside the Song/Ming families.
void MainWindowTest::everyShownTextHasGlyphs()
{
    ShownForm shown;
    TSDIAppForm& form = shown.form;

    QStringList fixedTexts{form.windowTitle(), TSDIAppForm::kStatusText,
                           form.findChild<QGroupBox*>(QStringLiteral("RadioGroup1"))->title()};
    for (QLabel* label : form.findChildren<QLabel*>())
        fixedTexts << label->text();
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        fixedTexts << button->text();
    for (std::string_view row : data::kSatelliteCatalogue)
        fixedTexts << qs(row);
    // These texts appear only after a lookup or a calculation, so they are added by hand. The last
    // one covers the digits, the sign, the decimal point and both units.
    fixedTexts << qs(calculator::kPlaceNotFoundText) << qs(calculator::kPlaceFoundPrefix) + QStringLiteral("北京")
               << QStringLiteral("-123.45度 67.89cm 0123456789");

    const QStringList& songMing = songMingFamilies();
    for (const QString& text : fixedTexts) {
        // The form's own font is used so that the same fallback order applies as on screen.
        const ShapedText shaped = shape(text, form.font());
        QVERIFY2(!shaped.hasMissingGlyph, qPrintable(text));
        for (const QString& family : shaped.familiesOfWideCharacters)
            QVERIFY2(songMing.contains(family), qPrintable(text + QStringLiteral(" drawn in ") + family));
    }

    // Every place name the lookup can show.
    for (std::string_view row : data::Gazetteer::builtIn().rows()) {
        const QString name = qs(data::splitPlaceRow(row).name);
        // For place names only missing glyphs count; the family that draws them is not checked
        // here.
        QVERIFY2(!shape(name, form.font()).hasMissingGlyph, qPrintable(name));
    }
}

// Compares the names that assistive software reads with a fixed list. Both buttons show 计算, so
// only their accessible names, 计算主星 and 计算双星, tell them apart.
void MainWindowTest::accessibleNames()
{
    ShownForm shown;
    const QList<std::pair<QString, Field>> expected = {
        {"主星经度", Field::ComboBox1},        {"本地经度", Field::bendijingdu},
        {"本地纬度", Field::bendiweidu},       {"主星方位角", Field::fangweijiao},
        {"主星仰角", Field::yangjiao},         {"主星极化角", Field::jihuajiao},
        {"偏星经度", Field::ComboBox2},        {"偏星方位角", Field::fangweijiao2},
        {"偏星仰角", Field::yangjiao2},        {"偏星极化角", Field::jihuajiao2},
        {"天线口径", Field::tianxiankoujing},  {"天线深度", Field::tianxianshendu},
        {"天线焦距", Field::tianxianjiaoju},   {"焦距未知", Field::RB_weizhi},
        {"焦距已知", Field::RB_yizhi},         {"两星夹角", Field::liangxingjiajiao},
        {"双焦距离", Field::shuangjiaojuli},   {"偏焦平移", Field::pianjiaopingyi},
        {"偏焦垂移", Field::pianjiaochuiyi},   {"计算主星", Field::dxjs},
        {"计算双星", Field::sxjs},
    };

    // Every control under the window that answers to a name; the captions beside the
    // fields carry the same words and point screen readers at their field.
    QMultiHash<QString, QObject*> byName;
    // Visits the accessibility tree depth first. It is a std::function because a lambda held in
    // auto could not call itself by name here.
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node == nullptr)
            return;
        const QString name = node->text(QAccessible::Name);
        // Labels are skipped because a caption has the same name as its field and would push the
        // count to 2.
        if (!name.isEmpty() && qobject_cast<QLabel*>(node->object()) == nullptr)
            byName.insert(name, node->object());
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&shown.form));

    for (const auto& [name, field] : expected) {
        // Exactly one match is needed: 0 means the control has no such name, and 2 would leave a
        // listener unable to tell the controls apart.
        QVERIFY2(byName.count(name) == 1, qPrintable(name));
        QCOMPARE(byName.value(name), static_cast<QObject*>(shown.form.fieldWidget(field)));
    }
    for (const auto& row : {std::pair{"Label1", Field::ComboBox1}, std::pair{"Label16", Field::fangweijiao2}}) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(shown.form.fieldWidget(row.second));
        // Asks the field which objects label it. One answer is expected, so a field is not
        // announced with two captions.
        const auto labelledBy = field->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.first().first->object()->objectName(), QString::fromLatin1(row.first));
    }
    // The buttons still show their caption.
    QCOMPARE(shown.widget<QPushButton>(Field::sxjs)->text(), QStringLiteral("计算"));
    QAccessibleInterface* upper = QAccessible::queryAccessibleInterface(shown.form.fieldWidget(Field::dxjs));
    // Giving the button its own accessible name must not change its role, or it would no longer be
    // announced as something to press.
    QCOMPARE(upper->role(), QAccessible::Button);
}

// The rows reach a value in three ways: by arrow key, by typing the start of a catalogue row, and
// by typing a longitude. The expected name stays the caption in each case.
void MainWindowTest::accessibleNamesAfterAChoice_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");  // empty: the first row chosen with the Down key
    QTest::addColumn<QString>("row");

    QTest::newRow("主星经度, row chosen") << int(Field::ComboBox1) << "主星经度" << "" << "AMC-23号 172.0°";
    QTest::newRow("偏星经度, row chosen") << int(Field::ComboBox2) << "偏星经度" << "" << "AMC-23号 172.0°";
    // Typing "N-" is enough for the selector to fill in the rest of the row, so the expected text
    // is longer than what was typed.
    QTest::newRow("主星经度, typing completed") << int(Field::ComboBox1) << "主星经度" << "N-" << "N-Sat110号 110.0°";
    // This longitude is expected to stay as typed, without being turned into a catalogue row.
    QTest::newRow("偏星经度, a longitude typed") << int(Field::ComboBox2) << "偏星经度" << "100.25" << "100.25";
}

// After a choice the caption must still be the selector's name and the chosen text its value, so
// that a screen reader can announce both.
void MainWindowTest::accessibleNamesAfterAChoice()
{
    QFETCH(int, selector);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, row);

    ShownForm shown;
    QVERIFY(shown.active);
    QWidget* combo = shown.form.fieldWidget(Field(selector));
    combo->setFocus();
    if (typed.isEmpty())
        QTest::keyClick(shown.form.windowHandle(), Qt::Key_Down);
    else
        QTest::keyClicks(combo, typed);
    // Only as many characters as the row has are compared, so this checks how the selector's text
    // begins, not where it ends.
    QCOMPARE(qs(shown.form.text(Field(selector))).left(row.size()), row);

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(combo);
    QCOMPARE(field->role(), QAccessible::ComboBox);
    QCOMPARE(field->text(QAccessible::Name), name);
    QVERIFY(field->text(QAccessible::Value).startsWith(row));
    // Still a combo box to a screen reader: its list and its edit part, the edit focused.
    QCOMPARE(field->childCount(), 2);
    // Pins the order of the children: the edit part is the second one, and it must be the real
    // line edit, since that is where the focus sits.
    QCOMPARE(field->child(1)->object(), static_cast<QObject*>(qobject_cast<QComboBox*>(combo)->lineEdit()));
    QCOMPARE(field->focusChild(), field->child(1));

    // The window itself: a frame with its caption.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&shown.form);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("碟向通"));
}

// Supplies main with a QApplication, which widgets need, and runs the slots. The .moc file is
// included after it because a Q_OBJECT class defined in a .cpp file needs its generated code in
// the same translation unit.
QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
