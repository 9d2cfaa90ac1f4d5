// The companion window 图示 through the real main window: F1 opens it, each successful
// calculation redraws it, and what it says about directions agrees with an independent
// vector model of the station, the satellites and the dish.

#include <QtTest>

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <QRegularExpression>
#include <QScreen>
#include <cmath>
#include <sstream>

#include "cli/command_line.h"
#include "diagram_window.h"
#include "guide/wording.h"
#include "magnetic/world_magnetic_model.h"
#include "recording_dialogs.h"
#include "reference/vector_model.h"
#include "sdimain.h"
#include "sun/sun_section.h"
#include "sun/sun_text.h"
#include "calculator/dish_input.h"
#include "calculator/text_rules.h"

using calculator::Field;

Q_DECLARE_METATYPE(calculator::Field)

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A day well inside the magnetic model's period, so the picture does not follow the clock.
const double kMidsummer2026 = magnetic::decimalYear(2026, 7, 2);

struct Pair {
    QString mainRow, offsetRow;  // catalogue rows, or longitudes typed into the selectors
    QString place;               // looked up with Enter, or "longitude,latitude"
    QString diameter, depth;     // 未知 mode when set
    QString focalLength;         // otherwise 已知 mode
};

}  // namespace
Q_DECLARE_METATYPE(Pair)
namespace {

const Pair kFirstWorkedCase{"鑫诺1号 110.5°", "中星6B号 115.5°", "北京", "150", "15", ""};

// A main window on recorded dialogs, shown and active so that keys reach its fields.
struct ShownForm {
    ShownForm() : form(dialogs)
    {
        form.actions().setDecimalSeparator(".");
        form.setDiagramDate(kMidsummer2026);
        form.show();
        form.activateWindow();
        active = QTest::qWaitForWindowActive(&form);
    }

    QWidget* field(Field f) const { return form.fieldWidget(f); }

    void choose(Field selector, const QString& row)
    {
        auto* combo = qobject_cast<QComboBox*>(field(selector));
        const int index = combo->findText(row);
        if (index >= 0) {
            combo->setCurrentIndex(index);
        } else {
            combo->setFocus();
            combo->lineEdit()->selectAll();
            QTest::keyClicks(combo, row);
        }
    }
    void type(Field f, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(field(f));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void enter(const Pair& pair)
    {
        choose(Field::ComboBox1, pair.mainRow);
        choose(Field::ComboBox2, pair.offsetRow);
        const QStringList coordinates = pair.place.split(QLatin1Char(','));
        if (coordinates.size() == 2) {
            type(Field::bendijingdu, coordinates[0]);
            type(Field::bendiweidu, coordinates[1]);
        } else {
            form.setText(Field::bendijingdu, pair.place.toStdString());
            QTest::keyClick(field(Field::bendijingdu), Qt::Key_Return);
        }
        if (pair.focalLength.isEmpty()) {
            QTest::mouseClick(field(Field::RB_weizhi), Qt::LeftButton);
            type(Field::tianxiankoujing, pair.diameter);
            type(Field::tianxianshendu, pair.depth);
        } else {
            QTest::mouseClick(field(Field::RB_yizhi), Qt::LeftButton);
            type(Field::tianxianjiaoju, pair.focalLength);
        }
    }
    void clickLower() { QTest::mouseClick(field(Field::sxjs), Qt::LeftButton); }
    void clickUpper() { QTest::mouseClick(field(Field::dxjs), Qt::LeftButton); }
    void pressF1()
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &form, Qt::Key_F1);
    }
    // The first worked case through the lower 计算, then F1: the picture it opens.
    DiagramWindow* diagramAfterFirstWorkedCase()
    {
        enter(kFirstWorkedCase);
        clickLower();
        pressF1();
        return form.diagramWindow();
    }
    // A field's number, without the unit a result field shows.
    double number(Field f) const
    {
        QString text = qs(form.text(f));
        text.remove(QStringLiteral("度")).remove(QStringLiteral("cm"));
        return static_cast<double>(calculator::parseNumber(text.toStdString(), "."));
    }
    reference::Station station() const { return {number(Field::bendijingdu), number(Field::bendiweidu)}; }

    RecordingDialogs dialogs;
    TSDIAppForm form;
    bool active = false;
};

// What a screen reader can read in a window: every visible node's name and description.
QStringList readableTexts(QWidget* window)
{
    QStringList texts;
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (node == nullptr || node->state().invisible)
            return;
        for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description}) {
            const QString text = node->text(kind);
            if (!text.isEmpty())
                texts << text;
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return texts;
}

bool anyContains(const QStringList& texts, const QString& part)
{
    return std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return text.contains(part); });
}

// The number after a caption, e.g. "磁罗盘方位 196.8°" -> 196.8; NaN when absent.
double numberAfter(const QStringList& texts, const QString& caption)
{
    const QRegularExpression pattern(QRegularExpression::escape(caption) + QStringLiteral(" (-?[0-9]+\\.[0-9]+)°"));
    for (const QString& text : texts) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            return match.captured(1).toDouble();
    }
    return std::nan("");
}

// The words a picture draws: the <text> elements of the SVG it shows.
QStringList drawnTexts(const std::string& svg)
{
    QStringList texts;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            texts << reader.readElementText();
    }
    return texts;
}

int diagramWindowCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<DiagramWindow*>(widget) != nullptr ? 1 : 0;
    return count;
}

// The line of a multi-line text that starts with a caption.
QString lineStartingWith(const QStringList& texts, const QString& caption)
{
    for (const QString& text : texts)
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.startsWith(caption))
                return line;
    return {};
}

QString withoutMinus(QString text) { return text.remove(QLatin1Char('-')); }

double bearingDifference(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// The sun library's section for a satellite worked out on its own from the station's
// coordinates, not through the window.
sun::SunSection librarySunSection(const reference::Station& station, double satelliteLongitude,
                                  const sun::CalendarDate& date, std::optional<double> diameterCm, double ghz,
                                  bool diameterAssumed = false)
{
    sun::SunSectionInputs inputs;
    inputs.station = {static_cast<double>(station.longitude), static_cast<double>(station.latitude)};
    inputs.satellite = sun::satelliteDirection(satelliteLongitude, inputs.station);
    inputs.today = date;
    inputs.diameterCm = diameterCm;
    inputs.diameterAssumed = diameterAssumed;
    inputs.ghz = ghz;
    return sun::sunSection(inputs);
}

QString commandLineOutput(const std::vector<std::string>& arguments)
{
    std::istringstream in;
    std::ostringstream out, err;
    const int status = cli::runCommandLine(arguments, in, out, err, ".");
    return status == cli::kExitSuccess ? QString::fromStdString(out.str()) : QString();
}

}  // namespace

class DiagramWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void f1BeforeAnyCalculation_data();
    void f1BeforeAnyCalculation();
    void placedBeside_data();
    void placedBeside();
    void firstWorkedCase();
    void directionsAgreeWithVectorModel_data();
    void directionsAgreeWithVectorModel();
    void unsuccessfulCalculationLeavesPicture_data();
    void unsuccessfulCalculationLeavesPicture();
    void upperCalculationDrawsMainSatelliteOnly();
    void coincidentFeeds();
    void paintedWordsAreReadable();
    void f1RaisesTheSameWindow();
    void knownFocalLengthDrawsNoRim();
    void magneticModelValidity_data();
    void magneticModelValidity();
    void tooltips_data();
    void tooltips();
    void cautions_data();
    void cautions();
    void belowHorizonDrawsNoFeed_data();
    void belowHorizonDrawsNoFeed();
    void frameNamedByItsCaption();
    void validitySentenceOnlyWhenShown_data();
    void validitySentenceOnlyWhenShown();
    void extrasReadableAndDrawn();
    void sunSectionAsLibraryAndCommandLine();
    void sunShadowAwayFromSatellite_data();
    void sunShadowAwayFromSatellite();
    void sunBandChoiceChangesOutage();
    void lockLinesFollowBandChoice();
    void polarMountChosen();
    void sunSectionNamesAssumedDiameter_data();
    void sunSectionNamesAssumedDiameter();
    void offsetDishChosen_data();
    void offsetDishChosen();
    void offsetDishPastARealDish_data();
    void offsetDishPastARealDish();
    void offsetDishFaceTiltAfterUpperCalculation();
};

void DiagramWindowTest::cleanup() { QCOMPARE(diagramWindowCount(), 0); }

void DiagramWindowTest::f1BeforeAnyCalculation_data()
{
    QTest::addColumn<Field>("focus");
    QTest::newRow("start focus, upper 计算") << Field::dxjs;
    QTest::newRow("station longitude") << Field::bendijingdu;
    QTest::newRow("main satellite selector") << Field::ComboBox1;
    QTest::newRow("dish depth") << Field::tianxianshendu;
    QTest::newRow("radio button") << Field::RB_weizhi;
}

void DiagramWindowTest::f1BeforeAnyCalculation()
{
    QFETCH(Field, focus);
    ShownForm shown;
    QVERIFY(shown.active);
    shown.field(focus)->setFocus();
    QVERIFY(shown.field(focus)->hasFocus() || shown.field(focus)->isAncestorOf(QApplication::focusWidget()));
    // Nothing of it exists until asked for.
    QVERIFY(shown.form.diagramWindow() == nullptr);
    QCOMPARE(diagramWindowCount(), 0);

    const std::string focusedText = shown.form.text(focus);
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(diagram != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(diagram));
    QCOMPARE(diagram->windowTitle(), QStringLiteral("碟向通 图示"));
    QVERIFY(diagram->isWindow());
    QCOMPARE(diagram->windowModality(), Qt::NonModal);
    // F1 is no text: the focused field keeps its text.
    QCOMPARE(shown.form.text(focus), focusedText);
    const QStringList texts = readableTexts(diagram);
    QVERIFY2(texts.contains(DiagramWindow::kWaitingText), qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(DiagramWindow::kWaitingText,
             QStringLiteral("这里将画出每颗卫星的罗盘方位、从锅后看的馈源转角和第二馈源的位置：按主窗口上方的“计算”"
                            "画主星，按下方的“计算”画两颗星和第二馈源。"));
    QVERIFY(!diagram->property("rimDrawn").toBool());
    QVERIFY(!shown.dialogs.log.contains(QStringLiteral("about")));
}

void DiagramWindowTest::placedBeside_data()
{
    QTest::addColumn<bool>("mainAtLeftEdge");
    QTest::newRow("room on the right") << true;
    QTest::newRow("room on the left only") << false;
}

void DiagramWindowTest::placedBeside()
{
    QFETCH(bool, mainAtLeftEdge);
    ShownForm shown;
    QVERIFY(shown.active);
    const QRect screen = shown.form.screen()->availableGeometry();
    const QRect frame = shown.form.frameGeometry();
    shown.form.move(mainAtLeftEdge ? screen.left() : screen.right() + 1 - frame.width(), screen.top());
    QTRY_COMPARE(shown.form.frameGeometry().left(),
                 mainAtLeftEdge ? screen.left() : screen.right() + 1 - frame.width());

    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(QTest::qWaitForWindowExposed(diagram));
    const QRect main = shown.form.frameGeometry();
    const QRect beside = diagram->frameGeometry();
    QVERIFY2(screen.contains(beside), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(beside.x()).arg(beside.y())
                                                     .arg(beside.width()).arg(beside.height())));
    if (mainAtLeftEdge)
        QVERIFY(beside.left() > main.right());
    else
        QVERIFY(beside.right() < main.left());
    QCOMPARE(beside.top(), main.top());
}

void DiagramWindowTest::firstWorkedCase()
{
    ShownForm shown;
    QVERIFY(shown.active);
    shown.enter(kFirstWorkedCase);
    shown.clickLower();
    QCOMPARE(shown.dialogs.log, QStringList());
    QCOMPARE(shown.form.text(Field::pianjiaopingyi), std::string("-9.36cm"));
    // Calculating creates nothing; the picture waits for F1.
    QVERIFY(shown.form.diagramWindow() == nullptr);

    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(diagram != nullptr && diagram->isVisible());
    const QStringList texts = readableTexts(diagram);
    const QString all = texts.join(QLatin1Char('|'));

    // The window's own texts for the lengths, and plain words for the two shifts.
    for (Field length : {Field::liangxingjiajiao, Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi,
                         Field::yangjiao, Field::yangjiao2, Field::jihuajiao, Field::jihuajiao2})
        QVERIFY2(anyContains(texts, qs(shown.form.text(length))), calculator::fieldName(length).data());
    QVERIFY2(anyContains(texts, QStringLiteral("向西 9.36cm")), qPrintable(all));
    QVERIFY2(anyContains(texts, QStringLiteral("向下 0.66cm")), qPrintable(all));

    // Bearings: the window's azimuth is from south, east positive; the compass reads
    // the true bearing less the declination the magnetic model gives for the day.
    const double declination = magnetic::declination(39.92, 116.46, 0, kMidsummer2026);
    QVERIFY2(anyContains(texts, QStringLiteral("磁偏角 %1°").arg(declination, 0, 'f', 1)), qPrintable(all));
    QVERIFY2(anyContains(texts, QStringLiteral("2026-07-02")), qPrintable(all));
    const double trueBearing = numberAfter(texts, QStringLiteral("真北方位"));
    const double compassBearing = numberAfter(texts, QStringLiteral("磁罗盘方位"));
    QVERIFY(bearingDifference(trueBearing, 180 - shown.number(Field::fangweijiao)) <= 0.0051);
    QVERIFY(bearingDifference(compassBearing, trueBearing - declination) <= 0.051);

    // The skew as seen from behind, with the window's angle.
    const reference::Station beijing = shown.station();
    const bool clockwise = reference::skewFromBehind(beijing, 110.5) > 0;
    const QString turn = (clockwise ? QStringLiteral("高频头顺时针转 ") : QStringLiteral("高频头逆时针转 "))
        + withoutMinus(qs(shown.form.text(Field::jihuajiao))).replace(QStringLiteral("度"), QStringLiteral("°（从锅后看）"));
    QVERIFY2(anyContains(texts, turn), qPrintable(turn + QStringLiteral(" in ") + all));
    QVERIFY(diagram->property("rimDrawn").toBool());
    QVERIFY(!anyContains(texts, DiagramWindow::kWaitingText));
}

void DiagramWindowTest::directionsAgreeWithVectorModel_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::newRow("北京, first worked case") << kFirstWorkedCase;
    QTest::newRow("北京, satellites swapped") << Pair{"中星6B号 115.5°", "鑫诺1号 110.5°", "北京", "150", "15", ""};
    QTest::newRow("上海, second worked case") << Pair{"亚洲2号 100.5°", "亚洲3S号 105.5°", "上海", "", "", "45"};
    QTest::newRow("漠河, third worked case") << Pair{"鑫诺3号 125.0°", "亚洲4号 122.0°", "122.37,53.48", "300", "40", ""};
    QTest::newRow("喀什, both satellites far east") << Pair{"92.2", "87.5", "75.99,39.47", "120", "12", ""};
    QTest::newRow("三亚, satellites either side of south") << Pair{"105.5", "115.5", "109.51,18.25", "180", "25", ""};
}

void DiagramWindowTest::directionsAgreeWithVectorModel()
{
    QFETCH(Pair, pair);
    ShownForm shown;
    QVERIFY(shown.active);
    shown.enter(pair);
    shown.clickLower();
    QCOMPARE(shown.dialogs.log, QStringList());
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(diagram != nullptr);
    const QStringList texts = readableTexts(diagram);
    const QString all = texts.join(QLatin1Char('|'));

    const reference::Station station = shown.station();
    const double mainLongitude = shown.number(Field::zhuxingjingdu);
    const double offsetLongitude = shown.number(Field::pianxingjingdu);
    const double focalLength = shown.number(Field::tianxianjiaoju);
    const reference::FeedOffset feed = reference::feedOffset(station, mainLongitude, offsetLongitude, focalLength);

    // The second feed, drawn as seen from behind: x to the right, y down on screen.
    const QPointF drawn = diagram->secondFeedOnScreen();
    QCOMPARE(drawn.x() > 0, feed.right > 0);
    QCOMPARE(drawn.y() < 0, feed.up > 0);
    const QString fromBehind = lineStartingWith(texts, QStringLiteral("锅面上第二馈源："));
    QVERIFY2(fromBehind.contains(feed.right > 0 ? QStringLiteral("向右 ") : QStringLiteral("向左 ")),
             qPrintable(fromBehind));
    QVERIFY2(fromBehind.contains(feed.up > 0 ? QStringLiteral("向上 ") : QStringLiteral("向下 ")),
             qPrintable(fromBehind));
    // Where the window's vertical shift points the other way, the picture says so.
    const bool windowUp = shown.number(Field::pianjiaochuiyi) > 0;
    QCOMPARE(anyContains(texts, QStringLiteral("方向相反")), windowUp != (feed.up > 0));
    // Facing south from the roof, the right hand points west.
    const reference::Look look = reference::look(station, mainLongitude);
    QVERIFY(look.bearing > 90 && look.bearing < 270);
    QVERIFY2(anyContains(texts, feed.right > 0 ? QStringLiteral("向西 ") : QStringLiteral("向东 ")), qPrintable(all));

    // Each feed turned the way the vector model turns the polarisation seen from behind.
    for (const bool offset : {false, true}) {
        const double skew = reference::skewFromBehind(station, offset ? offsetLongitude : mainLongitude);
        QCOMPARE(diagram->feedTurnOnScreen(offset) > 0, skew > 0);
    }
    // And the words say so for the main satellite.
    QVERIFY2(anyContains(texts, reference::skewFromBehind(station, mainLongitude) > 0 ? QStringLiteral("顺时针")
                                                                                         : QStringLiteral("逆时针")),
             qPrintable(all));
}

void DiagramWindowTest::unsuccessfulCalculationLeavesPicture_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("offset longitude no number") << Field::pianxingjingdu << "115.5x" << "error:";
    QTest::newRow("offset longitude typed with a letter") << Field::ComboBox2 << "15.5x" << "error:";
    QTest::newRow("depth 0") << Field::tianxianshendu << "0" << "error:";
    QTest::newRow("depth missing") << Field::tianxianshendu << "" << "information:";
}

void DiagramWindowTest::unsuccessfulCalculationLeavesPicture()
{
    QFETCH(Field, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    QVERIFY(diagram != nullptr);
    const QStringList before = readableTexts(diagram);
    const QString azimuthHint = shown.field(Field::fangweijiao)->toolTip();

    // Another station, so that any redraw would change the texts.
    shown.form.setText(Field::bendijingdu, "87.62");
    shown.form.setText(Field::bendiweidu, "43.82");
    if (field == Field::ComboBox2)
        shown.choose(field, text);
    else if (field == Field::pianxingjingdu)
        shown.form.setText(field, text.toStdString());
    else
        shown.type(field, text);
    shown.dialogs.log.clear();
    shown.clickLower();
    QVERIFY2(!shown.dialogs.log.isEmpty() && shown.dialogs.log.last().startsWith(message),
             qPrintable(shown.dialogs.log.join(QLatin1Char('|'))));
    QCOMPARE(readableTexts(diagram), before);
    QCOMPARE(shown.field(Field::fangweijiao)->toolTip(), azimuthHint);

    // Closed and opened again, it still shows the last successful calculation.
    diagram->close();
    shown.form.activateWindow();
    shown.pressF1();
    QCOMPARE(shown.form.diagramWindow(), diagram);
    QCOMPARE(readableTexts(diagram), before);

    // A successful one with the new station does redraw it.
    shown.enter(Pair{"110.5", "115.5", "87.62,43.82", "150", "15", ""});
    shown.clickLower();
    QVERIFY(readableTexts(diagram) != before);
}

void DiagramWindowTest::upperCalculationDrawsMainSatelliteOnly()
{
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    QVERIFY(diagram->property("rimDrawn").toBool());

    // The upper 计算 after moving the station: only the main satellite is drawn again;
    // the old pair's feed would not belong to the new station.
    shown.form.setText(Field::bendijingdu, "121.48");
    shown.form.setText(Field::bendiweidu, "31.22");
    shown.clickUpper();
    const QStringList texts = readableTexts(diagram);
    const QString all = texts.join(QLatin1Char('|'));
    QVERIFY2(anyContains(texts, qs(shown.form.text(Field::jihuajiao))), qPrintable(all));
    QVERIFY(bearingDifference(numberAfter(texts, QStringLiteral("真北方位")), 180 - shown.number(Field::fangweijiao))
            <= 0.0051);
    QVERIFY(!diagram->property("rimDrawn").toBool());
    QCOMPARE(diagram->secondFeedOnScreen(), QPointF());
    QVERIFY2(!anyContains(texts, qs(shown.form.text(Field::pianjiaopingyi))), qPrintable(all));
    QVERIFY2(texts.contains(QStringLiteral("按主窗口下方的“计算”后画出。")), qPrintable(all));
}

void DiagramWindowTest::coincidentFeeds()
{
    ShownForm shown;
    QVERIFY(shown.active);
    shown.enter(Pair{"BSAT-1A号 110.0°", "N-Sat110号 110.0°", "北京", "150", "15", ""});
    shown.clickLower();
    QCOMPARE(shown.form.text(Field::shuangjiaojuli), std::string("0.00cm"));
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    const QStringList texts = readableTexts(diagram);
    const QString all = texts.join(QLatin1Char('|'));
    for (const QString& words : {QStringLiteral("不平移"), QStringLiteral("不垂移"), QStringLiteral("不左右"),
                                 QStringLiteral("不上下")})
        QVERIFY2(all.contains(words), qPrintable(words + QStringLiteral(" in ") + all));
    // A scale bar of a length one can see, not one scaled to a zero offset.
    const QRegularExpressionMatch bar = QRegularExpression(QStringLiteral("比例尺 ([0-9.]+)cm")).match(all);
    QVERIFY2(bar.hasMatch(), qPrintable(all));
    QVERIFY(bar.captured(1).toDouble() >= 0.1 && bar.captured(1).toDouble() <= 10);
    QCOMPARE(diagram->secondFeedOnScreen(), QPointF());
    QVERIFY(!all.contains(QStringLiteral("方向相反")));
}

void DiagramWindowTest::paintedWordsAreReadable()
{
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    const QString readable = readableTexts(diagram).join(QLatin1Char('|'));
    // Every word a picture draws is also in a text a screen reader gets.
    int painted = 0;
    for (const diagram::Panel panel : {diagram::Panel::mainRose, diagram::Panel::mainFeed, diagram::Panel::offsetRose,
                                       diagram::Panel::offsetFeed, diagram::Panel::dish}) {
        const std::string svg = diagram->pictureSvg(panel);
        QVERIFY(!svg.empty());
        for (const QString& text : drawnTexts(svg)) {
            ++painted;
            QVERIFY2(readable.contains(text.trimmed()), qPrintable(text));
        }
    }
    // The compass letters, the feed names and the shifts at least.
    QVERIFY(painted >= 2 * 6 + 2 + 6);
}

void DiagramWindowTest::f1RaisesTheSameWindow()
{
    ShownForm shown;
    QVERIFY(shown.active);
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(QTest::qWaitForWindowExposed(diagram));
    shown.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.form));
    shown.pressF1();
    QCOMPARE(shown.form.diagramWindow(), diagram);
    QCOMPARE(diagramWindowCount(), 1);
    QVERIFY(QTest::qWaitForWindowActive(diagram));

    diagram->close();
    QVERIFY(!diagram->isVisible());
    shown.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.form));
    shown.pressF1();
    QCOMPARE(shown.form.diagramWindow(), diagram);
    QVERIFY(diagram->isVisible());
    QCOMPARE(diagramWindowCount(), 1);
}

void DiagramWindowTest::knownFocalLengthDrawsNoRim()
{
    ShownForm shown;
    QVERIFY(shown.active);
    Pair known = kFirstWorkedCase;
    known.focalLength = QStringLiteral("93.75");
    shown.enter(known);
    shown.clickLower();
    QCOMPARE(shown.dialogs.log, QStringList());
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(!diagram->property("rimDrawn").toBool());
    const QStringList texts = readableTexts(diagram);
    QVERIFY(anyContains(texts, QStringLiteral("不画锅边")));
    // The same feed as with the diameter and depth that give this focal length.
    QVERIFY(anyContains(texts, QStringLiteral("向西 9.36cm")));
    QVERIFY(diagram->secondFeedOnScreen().x() > 0);

    // Back to 未知: the rim comes with the diameter.
    shown.enter(kFirstWorkedCase);
    shown.clickLower();
    QVERIFY(diagram->property("rimDrawn").toBool());
}

void DiagramWindowTest::magneticModelValidity_data()
{
    QTest::addColumn<double>("decimalYear");
    QTest::addColumn<bool>("warned");
    QTest::newRow("2024, before the model") << magnetic::decimalYear(2024, 12, 31) << true;
    QTest::newRow("first day of 2025") << magnetic::decimalYear(2025, 1, 1) << false;
    QTest::newRow("2029") << magnetic::decimalYear(2029, 12, 31) << false;
    QTest::newRow("2031, after the model") << magnetic::decimalYear(2031, 3, 1) << true;
}

void DiagramWindowTest::magneticModelValidity()
{
    QFETCH(double, decimalYear);
    QFETCH(bool, warned);
    ShownForm shown;
    QVERIFY(shown.active);
    shown.form.setDiagramDate(decimalYear);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    const QStringList texts = readableTexts(diagram);
    QCOMPARE(anyContains(texts, QStringLiteral("有效期")), warned);
    QVERIFY(anyContains(texts, qs(guide::dateText(decimalYear))));
}

void DiagramWindowTest::tooltips_data()
{
    QTest::addColumn<Field>("field");
    QTest::addColumn<bool>("compass");
    QTest::addColumn<double>("decimalYear");
    QTest::addColumn<QString>("caution");  // the line before "F1: 图示", empty for none
    QTest::newRow("fangweijiao") << Field::fangweijiao << true << kMidsummer2026 << QString();
    QTest::newRow("fangweijiao2") << Field::fangweijiao2 << true << kMidsummer2026 << QString();
    for (Field other : {Field::yangjiao, Field::jihuajiao, Field::yangjiao2, Field::jihuajiao2, Field::liangxingjiajiao,
                        Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi})
        QTest::newRow(calculator::fieldName(other).data()) << other << false << kMidsummer2026 << QString();
    // The clock past the magnetic model's years: the caution as the 图示 window words it.
    const double pastTheModel = magnetic::decimalYear(2030, 6, 1);
    const QString caution = QStringLiteral("注意：磁偏角模型 WMM2025 的有效期是 2025.0 至 2030.0，日期 2030-06-01 不在其内，"
                                           "磁偏角和磁罗盘方位只能作粗略参考。");
    QTest::newRow("fangweijiao, 2030-06-01") << Field::fangweijiao << true << pastTheModel << caution;
    QTest::newRow("fangweijiao2, 2030-06-01") << Field::fangweijiao2 << true << pastTheModel << caution;
    QTest::newRow("yangjiao, 2030-06-01") << Field::yangjiao << false << pastTheModel << QString();
}

void DiagramWindowTest::tooltips()
{
    QFETCH(Field, field);
    QFETCH(bool, compass);
    QFETCH(double, decimalYear);
    QFETCH(QString, caution);
    ShownForm shown;
    QVERIFY(shown.active);
    shown.form.setDiagramDate(decimalYear);
    const QString hint = QStringLiteral("F1: 图示");
    QCOMPARE(shown.field(field)->toolTip(), hint);

    shown.enter(kFirstWorkedCase);
    shown.clickLower();
    const QString tip = shown.field(field)->toolTip();
    QVERIFY(tip.endsWith(hint));
    if (!compass) {
        QCOMPARE(tip, hint);
        return;
    }
    const QStringList lines = tip.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), caution.isEmpty() ? 2 : 3);
    if (!caution.isEmpty())
        QCOMPARE(lines[1], caution);
    const double trueBearing = numberAfter({tip}, QStringLiteral("真北方位"));
    const double compassBearing = numberAfter({tip}, QStringLiteral("磁罗盘方位"));
    const double declination = magnetic::declination(39.92, 116.46, 0, decimalYear);
    QVERIFY2(bearingDifference(trueBearing, 180 - shown.number(field)) <= 0.0051, qPrintable(tip));
    QVERIFY2(bearingDifference(compassBearing, trueBearing - declination) <= 0.051, qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("磁偏角 %1°").arg(declination, 0, 'f', 1)), qPrintable(tip));
    // Still no window: the hints need none.
    QVERIFY(shown.form.diagramWindow() == nullptr);
}

void DiagramWindowTest::cautions_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::addColumn<double>("decimalYear");
    QTest::addColumn<QString>("caution");
    QTest::newRow("喀什, offset 172° below the horizon")
        << Pair{"76.5", "172", "喀什", "150", "15", ""} << kMidsummer2026 << "注意：偏星：卫星在地平线以下，收不到";
    QTest::newRow("喀什, main 172° below the horizon")
        << Pair{"172", "76.5", "喀什", "150", "15", ""} << kMidsummer2026 << "注意：主星：卫星在地平线以下，收不到";
    QTest::newRow("上海, 已知 45: feeds closer than a 6 cm feed")
        << Pair{"亚洲2号 100.5°", "亚洲3S号 105.5°", "上海", "", "", "45"} << kMidsummer2026
        << "注意：第二馈源离主馈源 5.44cm，小于馈源外径 6cm，两个馈源并排装不下。";
    QTest::newRow("三亚: the window's vertical shift the other way")
        << Pair{"105.5", "115.5", "109.51,18.25", "180", "25", ""} << kMidsummer2026
        << "注意：偏焦垂移按仰角差分解，在锅面上方向相反；按图中位置装。";
    QTest::newRow("2031: outside the magnetic model") << kFirstWorkedCase << magnetic::decimalYear(2031, 3, 1)
                                                       << "注意：磁偏角模型 WMM2025 的有效期是 2025.0 至 2030.0";
}

void DiagramWindowTest::cautions()
{
    QFETCH(Pair, pair);
    QFETCH(double, decimalYear);
    QFETCH(QString, caution);
    ShownForm shown;
    QVERIFY(shown.active);
    shown.form.setDiagramDate(decimalYear);
    shown.enter(pair);
    shown.clickLower();
    QCOMPARE(shown.dialogs.log, QStringList());
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(diagram != nullptr);
    const QStringList texts = readableTexts(diagram);
    const QString all = texts.join(QLatin1Char('|'));
    QVERIFY2(anyContains(texts, caution), qPrintable(caution + QStringLiteral(" not in ") + all));
    // Every caution the command line gives for the same calculation (the answer's), in the same words.
    const std::vector<calculator::Warning> warnings = calculator::allWarnings(shown.form.actions().lastAnswer());
    QVERIFY(!warnings.empty());
    for (const calculator::Warning& warning : warnings)
        QVERIFY2(anyContains(texts, QStringLiteral("注意：") + qs(warning.sentence)), warning.sentence.c_str());
}

void DiagramWindowTest::belowHorizonDrawsNoFeed_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::newRow("喀什, offset 172°") << Pair{"76.5", "172", "喀什", "150", "15", ""};
    QTest::newRow("喀什, main 172°") << Pair{"172", "76.5", "喀什", "150", "15", ""};
}

void DiagramWindowTest::belowHorizonDrawsNoFeed()
{
    QFETCH(Pair, pair);
    ShownForm shown;
    QVERIFY(shown.active);
    shown.enter(pair);
    shown.clickLower();
    QCOMPARE(shown.dialogs.log, QStringList());
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    const QStringList texts = readableTexts(diagram);
    const QString all = texts.join(QLatin1Char('|'));
    // The window's own numbers stay; no second feed is placed or drawn.
    QVERIFY2(anyContains(texts, qs(shown.form.text(Field::shuangjiaojuli))), qPrintable(all));
    QVERIFY2(anyContains(texts, QStringLiteral("卫星在地平线以下，收不到，不画第二馈源")), qPrintable(all));
    QVERIFY2(!anyContains(texts, QStringLiteral("锅面上第二馈源：")), qPrintable(all));
    QCOMPARE(diagram->secondFeedOnScreen(), QPointF());
    QVERIFY(!diagram->property("rimDrawn").toBool());
}

void DiagramWindowTest::frameNamedByItsCaption()
{
    ShownForm shown;
    QVERIFY(shown.active);
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(QTest::qWaitForWindowExposed(diagram));
    // As the main window is: a frame, named by its caption.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(diagram);
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(&shown.form);
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("碟向通 图示"));
}

void DiagramWindowTest::validitySentenceOnlyWhenShown_data()
{
    QTest::addColumn<double>("decimalYear");
    QTest::addColumn<bool>("outside");
    QTest::newRow("2026, inside") << kMidsummer2026 << false;
    QTest::newRow("2030-01-01, outside") << magnetic::decimalYear(2030, 1, 1) << true;
}

void DiagramWindowTest::validitySentenceOnlyWhenShown()
{
    QFETCH(double, decimalYear);
    QFETCH(bool, outside);
    ShownForm shown;
    QVERIFY(shown.active);
    shown.form.setDiagramDate(decimalYear);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    // No label, shown or hidden, holds the sentence unless it applies.
    QStringList holding;
    for (const QLabel* label : diagram->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("有效期")))
            holding << label->objectName()
                    + (label->isVisibleTo(diagram) ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    QCOMPARE(holding.size(), outside ? 1 : 0);
    if (outside)
        QVERIFY2(holding.first().endsWith(QStringLiteral(" shown")), qPrintable(holding.first()));
}

void DiagramWindowTest::extrasReadableAndDrawn()
{
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    const calculator::Answer answer = shown.form.actions().lastAnswer();
    QVERIFY(answer.guide);
    // What another part of the program adds to a column: a ray on its rose, lines below.
    diagram::Extras extras;
    extras.offset.rays.push_back({100.0, "#E66A00", "影子", "橙线指影子"});
    extras.offset.lines = {"太阳：一句话。"};
    diagram->showAnswer(answer, extras);
    const QStringList texts = readableTexts(diagram);
    QVERIFY(anyContains(texts, QStringLiteral("太阳：一句话。")));
    QVERIFY(anyContains(texts, QStringLiteral("橙线指影子")));
    QVERIFY(drawnTexts(diagram->pictureSvg(diagram::Panel::offsetRose)).contains(QStringLiteral("影子")));
    QVERIFY(!drawnTexts(diagram->pictureSvg(diagram::Panel::mainRose)).contains(QStringLiteral("影子")));
    // The next calculation without them leaves none behind.
    shown.clickLower();
    QVERIFY(!anyContains(readableTexts(diagram), QStringLiteral("太阳：一句话。")));
}

void DiagramWindowTest::sunSectionAsLibraryAndCommandLine()
{
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    const QStringList texts = readableTexts(diagram);
    const QString all = texts.join(QLatin1Char('|'));
    const QString cli = commandLineOutput({"sun", "--main", "110.5", "--offset", "115.5", "--place", "北京",
                                           "--diameter", "150", "--date", "2026-07-02", "--year", "2026"});
    QVERIFY(!cli.isEmpty());
    // The date the window took for the magnetic model, and the dish typed in 未知 mode.
    for (const double longitude : {110.5, 115.5}) {
        const sun::SunSection section
            = librarySunSection(shown.station(), longitude, {2026, 7, 2}, 150.0, sun::kKuBandGhz);
        QCOMPARE(section.aimingSentences.size(), std::size_t(1));
        QVERIFY(section.nextOutage);
        for (const std::string& sentence : section.aimingSentences) {
            QVERIFY2(anyContains(texts, qs(sentence)), qPrintable(qs(sentence) + QStringLiteral(" not in ") + all));
            QVERIFY2(cli.contains(qs(sentence)), qPrintable(qs(sentence)));
        }
        for (const std::string& sentence : {section.outageSentence, section.dishSentence}) {
            QVERIFY2(anyContains(texts, qs(sentence)), qPrintable(qs(sentence) + QStringLiteral(" not in ") + all));
            QVERIFY2(cli.contains(qs(sentence)), qPrintable(qs(sentence)));
        }
    }
}

void DiagramWindowTest::sunShadowAwayFromSatellite_data()
{
    QTest::addColumn<Pair>("pair");
    QTest::addColumn<double>("decimalYear");
    QTest::addColumn<int>("mainTimes");
    QTest::addColumn<int>("offsetTimes");
    QTest::newRow("北京, 2026-07-02") << kFirstWorkedCase << kMidsummer2026 << 1 << 1;
    QTest::newRow("北京, 2026-12-15") << kFirstWorkedCase << magnetic::decimalYear(2026, 12, 15) << 1 << 1;
    QTest::newRow("喀什, satellites far east, 2026-03-20")
        << Pair{"92.2", "87.5", "75.99,39.47", "120", "12", ""} << magnetic::decimalYear(2026, 3, 20) << 1 << 1;
    // The Sun passes north of the zenith: its azimuth never reaches 124.5° by day.
    QTest::newRow("三亚, 134° in June: none")
        << Pair{"134", "138", "109.51,18.25", "180", "25", ""} << magnetic::decimalYear(2026, 6, 21) << 0 << 0;
}

void DiagramWindowTest::sunShadowAwayFromSatellite()
{
    QFETCH(Pair, pair);
    QFETCH(double, decimalYear);
    QFETCH(int, mainTimes);
    QFETCH(int, offsetTimes);
    ShownForm shown;
    QVERIFY(shown.active);
    shown.form.setDiagramDate(decimalYear);
    shown.enter(pair);
    shown.clickLower();
    QCOMPARE(shown.dialogs.log, QStringList());
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(diagram != nullptr);
    const QStringList texts = readableTexts(diagram);
    const QString all = texts.join(QLatin1Char('|'));
    const reference::Station station = shown.station();
    for (const bool offset : {false, true}) {
        const double longitude = shown.number(offset ? Field::pianxingjingdu : Field::zhuxingjingdu);
        const int times = offset ? offsetTimes : mainTimes;
        const std::vector<double> rays = diagram->extraRaysOnScreen(offset);
        const QString painted = drawnTexts(diagram->pictureSvg(offset ? diagram::Panel::offsetRose
                                                                       : diagram::Panel::mainRose))
                                    .join(QLatin1Char('|'));
        if (times == 0) {
            // No shadow points that way by day: no line, and the sentence says why.
            QVERIFY(rays.empty());
            QVERIFY(!painted.contains(QStringLiteral("杆影")));
            QVERIFY2(anyContains(texts, qs(sun::noAimingSentence())), qPrintable(all));
            continue;
        }
        QCOMPARE(rays.size(), std::size_t(1));
        // Drawn on screen straight away from where the vector model sees the satellite.
        const double satelliteBearing = static_cast<double>(reference::look(station, longitude).bearing);
        QVERIFY2(bearingDifference(rays.front(), satelliteBearing + 180) <= 0.05,
                 qPrintable(QStringLiteral("%1 against %2").arg(rays.front()).arg(satelliteBearing)));
        QVERIFY2(painted.contains(QStringLiteral("杆影 ")), qPrintable(painted));
        QCOMPARE(int(painted.count(QStringLiteral(":"))), times);
    }
}

void DiagramWindowTest::sunBandChoiceChangesOutage()
{
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    QCOMPARE(diagram->sunBandGhz(), sun::kKuBandGhz);
    const auto section = [&](double ghz) {
        return librarySunSection(shown.station(), 110.5, {2026, 7, 2}, 150.0, ghz);
    };
    const sun::SunSection ku = section(sun::kKuBandGhz);
    const sun::SunSection c = section(sun::kCBandGhz);
    QVERIFY(ku.nextOutage && c.nextOutage);
    // A wider beam at the lower frequency: more days, longer each day.
    QVERIFY(c.nextOutage->days.size() > ku.nextOutage->days.size());
    QVERIFY(c.nextOutage->first < ku.nextOutage->first && ku.nextOutage->last < c.nextOutage->last);
    QVERIFY(c.outageSentence != ku.outageSentence);
    QVERIFY(anyContains(readableTexts(diagram), qs(ku.outageSentence)));

    auto* cBand = diagram->findChild<QRadioButton*>(QStringLiteral("sunBandC"));
    auto* kuBand = diagram->findChild<QRadioButton*>(QStringLiteral("sunBandKu"));
    QVERIFY(cBand != nullptr && kuBand != nullptr && cBand->isVisible());
    QTest::mouseClick(cBand, Qt::LeftButton);
    QCOMPARE(diagram->sunBandGhz(), sun::kCBandGhz);
    QStringList texts = readableTexts(diagram);
    QVERIFY2(anyContains(texts, qs(c.outageSentence)), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(anyContains(texts, qs(c.dishSentence)));
    QVERIFY(!anyContains(texts, qs(ku.outageSentence)));
    // The choice stays for the next calculation, and back to Ku.
    shown.clickLower();
    QVERIFY(anyContains(readableTexts(diagram), qs(c.outageSentence)));
    QTest::mouseClick(kuBand, Qt::LeftButton);
    texts = readableTexts(diagram);
    QVERIFY(anyContains(texts, qs(ku.outageSentence)));
    QVERIFY(!anyContains(texts, qs(c.outageSentence)));
    // The main window is left alone.
    QCOMPARE(shown.form.text(Field::pianjiaopingyi), std::string("-9.36cm"));
}

void DiagramWindowTest::polarMountChosen()
{
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    auto* polar = diagram->findChild<QRadioButton*>(QStringLiteral("mountPolar"));
    auto* fixed = diagram->findChild<QRadioButton*>(QStringLiteral("mountFixed"));
    QVERIFY(polar != nullptr && fixed != nullptr && polar->isVisible() && fixed->isChecked());
    // 固定: nothing of the mount.
    QVERIFY(diagram->mountSvg().empty());
    QVERIFY(diagram->mountTexts().isEmpty());

    QTest::mouseClick(polar, Qt::LeftButton);
    const QString texts = diagram->mountTexts();
    QVERIFY(texts.contains(QStringLiteral("改进极轴座：极轴仰角 40.6°（按纬度 39.9° 再抬高 0.7°），下倾角 5.5°")));
    // The same sentences as the command line's, for the station and satellites of the 计算.
    const QString cli = commandLineOutput({"motor", "--place", "北京", "--sat", "110.5", "--sat", "115.5"});
    const QStringList settings = cli.section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n')).mid(1);
    QCOMPARE(settings.size(), 7);
    for (const QString& line : settings)
        QVERIFY2(texts.contains(line), qPrintable(line + QStringLiteral(" not in ") + texts));
    QVERIFY(texts.contains(QStringLiteral("中星10R 110.5°E：马达向西转 6.7°")));
    QVERIFY(texts.contains(QStringLiteral("115.5°E：马达向西转 1.1°")));
    // The side view of diagram/, the beam labelled.
    const std::string svg = diagram->mountSvg();
    QVERIFY(svg.find("极轴座侧视（从东面看）") != std::string::npos);
    QVERIFY(svg.find(">波束<") != std::string::npos);
    QVERIFY(svg.find("极轴仰角 40.6°，下倾角 5.5°") != std::string::npos);
    // The next 计算 keeps the choice; 固定 hides it again; the main window is left alone.
    shown.clickLower();
    QVERIFY(!diagram->mountSvg().empty());
    QTest::mouseClick(fixed, Qt::LeftButton);
    QVERIFY(diagram->mountSvg().empty());
    QVERIFY(diagram->mountTexts().isEmpty());
    QCOMPARE(shown.form.text(Field::pianjiaopingyi), std::string("-9.36cm"));
}

void DiagramWindowTest::lockLinesFollowBandChoice()
{
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    const calculator::Answer& answer = shown.form.actions().lastAnswer();
    QVERIFY(answer.offset && !answer.main.current.empty() && !answer.offset->current.empty());
    const QList<QLabel*> labels = diagram->findChildren<QLabel*>(QStringLiteral("lockLines"));
    QCOMPARE(labels.size(), 2);
    // Under each column, each row's lock line in the band chosen with the row's date.
    const auto expected = [&](const calculator::SatelliteAnswer& satellite, const char* band) {
        QStringList lines;
        for (const calculator::CurrentSatelliteRow& row : satellite.current)
            lines << (satellite.current.size() > 1 ? qs(row.name) + QLatin1Char(' ') : QString())
                    + qs(calculator::lockLine(row, band)) + QStringLiteral("（%1 整理）").arg(qs(row.checked));
        return lines;
    };
    const auto shownLines = [&](int column) { return labels[column]->text().split(QLatin1Char('\n')); };
    QVERIFY(labels[0]->isVisible() && labels[1]->isVisible());
    QCOMPARE(shownLines(0), expected(answer.main, "Ku"));
    QCOMPARE(shownLines(1), expected(*answer.offset, "Ku"));
    QTest::mouseClick(diagram->findChild<QRadioButton*>(QStringLiteral("sunBandC")), Qt::LeftButton);
    // 中星10R and 中星6E, which replaced the satellites of these slots, have no sourced
    // carriers yet: both bands say so.
    QVERIFY(labels[0]->text().contains(QStringLiteral("暂无锁星参考")));
    QCOMPARE(shownLines(0), expected(answer.main, "C"));
    QCOMPARE(shownLines(1), expected(*answer.offset, "C"));
    // The main window is left alone.
    QCOMPARE(shown.form.text(Field::pianjiaopingyi), std::string("-9.36cm"));

    // 亚洲5号 and 亚洲7号 list carriers in both bands: the choice changes what is shown.
    shown.form.setText(Field::ComboBox1, "100.5");
    shown.form.setText(Field::ComboBox2, "105.5");
    shown.clickLower();
    const calculator::Answer& asia = shown.form.actions().lastAnswer();
    QVERIFY(asia.offset && !asia.main.current.empty() && !asia.offset->current.empty());
    QVERIFY2(labels[0]->text().startsWith(QStringLiteral("锁星参考：3.84 GHz 水平 符码率 29720 本振 5150")),
             qPrintable(labels[0]->text()));
    QCOMPARE(shownLines(0), expected(asia.main, "C"));
    QCOMPARE(shownLines(1), expected(*asia.offset, "C"));
    QTest::mouseClick(diagram->findChild<QRadioButton*>(QStringLiteral("sunBandKu")), Qt::LeftButton);
    QCOMPARE(shownLines(0), expected(asia.main, "Ku"));
    QCOMPARE(shownLines(1), expected(*asia.offset, "Ku"));
    QVERIFY(shownLines(0) != expected(asia.main, "C"));
    QVERIFY(shownLines(1) != expected(*asia.offset, "C"));
}

void DiagramWindowTest::sunSectionNamesAssumedDiameter_data()
{
    QTest::addColumn<QString>("focalLength");
    QTest::addColumn<QString>("dish");
    // The diameter f/D 0.4 gives, the one the feed's place took, said to be assumed.
    QTest::newRow("已知 93.75: diameter unknown") << "93.75" << "口径未知，按 234.38 cm 天线计，Ku 波段 11.95 GHz";
    QTest::newRow("未知 150 x 15") << "" << "150 cm 天线，Ku 波段 11.95 GHz";
}

void DiagramWindowTest::sunSectionNamesAssumedDiameter()
{
    QFETCH(QString, focalLength);
    QFETCH(QString, dish);
    ShownForm shown;
    QVERIFY(shown.active);
    Pair pair = kFirstWorkedCase;
    pair.focalLength = focalLength;
    shown.enter(pair);
    shown.clickLower();
    QCOMPARE(shown.dialogs.log, QStringList());
    shown.pressF1();
    const QStringList texts = readableTexts(shown.form.diagramWindow());
    QVERIFY2(anyContains(texts, dish), qPrintable(texts.join(QLatin1Char('|'))));
    const double diameter = focalLength.isEmpty() ? 150.0 : focalLength.toDouble() / 0.4;
    const sun::SunSection section = librarySunSection(shown.station(), 115.5, {2026, 7, 2}, diameter,
                                                      sun::kKuBandGhz, !focalLength.isEmpty());
    QCOMPARE(qs(section.dishSentence), dish);
    QVERIFY(anyContains(texts, qs(section.outageSentence)));
}

namespace {

// Each character as a key event carrying its text, as an input method delivers Chinese
// and full-width digits.
void typeText(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(edit, &release);
    }
}

QString labelText(QWidget* window, const char* name)
{
    auto* label = window->findChild<QLabel*>(QLatin1String(name));
    return label != nullptr ? label->text() : QString();
}

}  // namespace

void DiagramWindowTest::offsetDishChosen_data()
{
    QTest::addColumn<int>("sizes");  // calculator::OffsetDishSizes
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("badField");  // the field given a size the dish cannot have, and the text
    QTest::addColumn<QString>("badText");
    QTest::addColumn<QString>("badSentence");
    // The dish's line, and the second feed's place from behind: to the right and down, as
    // the vector model checks below; its 4.89 cm and 0.58 cm for a focal length of r0 = 50
    // over the beam deviation factor 0.96 are 5.09 and 0.60. The face 25° below the main
    // satellite's 43.4°.
    QTest::addColumn<QString>("dishLine");
    QTest::addColumn<QString>("across");
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<QString>("faceTilt");
    // The README's offset dish (W 60, α 25°, r0 50) by each way of giving it; the
    // rim's width in full-width digits, as a phone keyboard may give it.
    QTest::newRow("量锅沿 W H d")
        << int(calculator::OffsetDishSizes::rim) << QStringList{"offsetWidth", "offsetHeight", "offsetDepth"}
        << QStringList{"６０", "66.2", "4.97"} << 0 << "70" << "偏馈天线的宽须小于高"  // 宽 ≥ 高
        << "偏馈 宽 60cm 高 66.2cm，偏馈角 25.0°，焦距 41.03cm，焦点到盘心 49.95cm，波束偏离因子 0.96"
        << "向右 5.10cm" << "向下 0.60cm" << "18.4°";
    QTest::newRow("厂家参数 W α r0")
        << int(calculator::OffsetDishSizes::angleAndFocusToCentre)
        << QStringList{"offsetWidth", "offsetAngle", "focusToCentre"} << QStringList{"60", "25", "50"} << 1 << "40"
        << "偏馈角须在 10.0° 至 35.0° 之间"
        << "偏馈 宽 60cm 高 66.2cm，偏馈角 25.0°，焦距 41.07cm，焦点到盘心 50cm，波束偏离因子 0.96"
        << "向右 5.10cm" << "向下 0.60cm" << "18.4°";
    QTest::newRow("厂家参数 W α f")
        << int(calculator::OffsetDishSizes::angleAndFocalLength)
        << QStringList{"offsetWidth", "offsetAngle", "focalLength"} << QStringList{"60", "25", "41.07"} << 2 << "-5"
        << "母抛物面焦距须是大于 0 的数"
        << "偏馈 宽 60cm 高 66.2cm，偏馈角 25.0°，焦距 41.07cm，焦点到盘心 50cm，波束偏离因子 0.96"
        << "向右 5.10cm" << "向下 0.60cm" << "18.4°";
}

void DiagramWindowTest::offsetDishChosen()
{
    QFETCH(int, sizes);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    QFETCH(int, badField);
    QFETCH(QString, badText);
    QFETCH(QString, badSentence);
    QFETCH(QString, dishLine);
    QFETCH(QString, across);
    QFETCH(QString, upDown);
    QFETCH(QString, faceTilt);
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    QVERIFY(diagram != nullptr);
    const std::string primePicture = diagram->pictureSvg(diagram::Panel::dish);
    const QString primeTexts = labelText(diagram, "dishTexts");
    const int primeWidth = diagram->width();
    QVERIFY(diagram->property("rimDrawn").toBool());
    QVERIFY(!diagram->property("offsetDishDrawn").toBool());
    const auto windowTexts = [&] {
        QStringList fieldTexts;
        for (const Field f : {Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi, Field::tianxianjiaoju})
            fieldTexts << qs(shown.form.text(f));
        return fieldTexts;
    };
    const QStringList before = windowTexts();

    // 偏馈: its sizes appear; nothing is redrawn before they are given.
    auto* offset = diagram->findChild<QRadioButton*>(QStringLiteral("dishOffset"));
    auto* prime = diagram->findChild<QRadioButton*>(QStringLiteral("dishPrime"));
    auto* form = diagram->findChild<QWidget*>(QStringLiteral("offsetDishForm"));
    QVERIFY(offset && prime && form && !form->isVisible());
    QTest::mouseClick(offset, Qt::LeftButton);
    QVERIFY(offset->isChecked() && form->isVisible());
    QCOMPARE(diagram->pictureSvg(diagram::Panel::dish), primePicture);
    diagram->findChild<QComboBox*>(QStringLiteral("offsetDishSizes"))->setCurrentIndex(sizes);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        auto* edit = diagram->findChild<QLineEdit*>(fields[i]);
        QVERIFY2(edit != nullptr && edit->isVisible(), qPrintable(fields[i]));
        typeText(edit, texts[i]);
        QCOMPARE(edit->text(), texts[i]);
    }
    QTest::mouseClick(diagram->findChild<QPushButton*>(QStringLiteral("applyDish")), Qt::LeftButton);

    // The oval, and the offset dish's feed place, face tilt and (no) cautions.
    QVERIFY(diagram->property("offsetDishDrawn").toBool());
    QVERIFY(!diagram->property("rimDrawn").toBool());
    QCOMPARE(diagram->property("dishProblem").toString(), QString());
    const std::string offsetPicture = diagram->pictureSvg(diagram::Panel::dish);
    QVERIFY(offsetPicture.find(std::string("fill=\"") + diagram::colour::wholeDish + "\"") != std::string::npos);
    // The words under the picture, read across the lines they are broken into.
    const QString dishTexts = labelText(diagram, "dishTexts");
    const QString dishWords = QString(dishTexts).remove(QLatin1Char('\n'));
    QVERIFY2(dishWords.contains(QStringLiteral("锅面上第二馈源：") + across + QStringLiteral("，") + upDown),
             qPrintable(dishTexts));
    QVERIFY(drawnTexts(offsetPicture).contains(across));
    QVERIFY2(dishWords.contains(QStringLiteral("锅面仰角 ") + faceTilt + QStringLiteral("（比卫星仰角低 25.0°）")),
             qPrintable(dishTexts));
    QVERIFY(!dishWords.contains(QStringLiteral("偏焦平移")));
    // The dish's long line broken after a comma within the picture's width: the window no
    // wider than with 正馈.
    QVERIFY2(dishWords.contains(dishLine) && !dishTexts.contains(dishLine),
             qPrintable(dishTexts));
    for (const QString& line : dishTexts.split(QLatin1Char('\n')))
        QVERIFY2(!dishLine.contains(line) || line.endsWith(QStringLiteral("，")) || dishLine.endsWith(line), qPrintable(line));
    auto* dishLabel = diagram->findChild<QLabel*>(QStringLiteral("dishTexts"));
    auto* dishPicture = diagram->findChild<QWidget*>(QStringLiteral("dishPicture"));
    QVERIFY(dishLabel && dishPicture);
    QVERIFY2(dishLabel->sizeHint().width() <= dishPicture->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(dishLabel->sizeHint().width()).arg(dishPicture->width())));
    QVERIFY2(diagram->width() <= primeWidth, qPrintable(QStringLiteral("%1 > %2").arg(diagram->width()).arg(primeWidth)));
    QCOMPARE(labelText(diagram, "cautions"), QString());
    // Drawn and worded to the side the vector model images the offset satellite, seen
    // from behind.
    const reference::FeedOffset model = reference::feedOffset(shown.station(), 110.5, 115.5, 50);
    QCOMPARE(diagram->secondFeedOnScreen().x() > 0, model.right > 0);
    QCOMPARE(diagram->secondFeedOnScreen().y() < 0, model.up > 0);
    QCOMPARE(across.startsWith(QStringLiteral("向右")), model.right > 0);
    QCOMPARE(upDown.startsWith(QStringLiteral("向上")), model.up > 0);
    QCOMPARE(windowTexts(), before);

    // A size the dish cannot have: its sentence beside the form, the picture as it was.
    auto* wrong = diagram->findChild<QLineEdit*>(fields[badField]);
    typeText(wrong, badText);
    QTest::keyClick(wrong, Qt::Key_Return);
    QCOMPARE(diagram->property("dishProblem").toString(), badSentence);
    QVERIFY(diagram->findChild<QLabel*>(QStringLiteral("dishProblem"))->isVisible());
    QCOMPARE(diagram->pictureSvg(diagram::Panel::dish), offsetPicture);
    QCOMPARE(shown.dialogs.log, QStringList());

    // The choice stays for the next 计算 of the main window; 正馈 brings its own picture back.
    typeText(wrong, texts[badField]);
    QTest::keyClick(wrong, Qt::Key_Return);
    QCOMPARE(diagram->property("dishProblem").toString(), QString());
    shown.clickLower();
    QVERIFY(diagram->property("offsetDishDrawn").toBool());
    QCOMPARE(diagram->pictureSvg(diagram::Panel::dish), offsetPicture);
    QTest::mouseClick(prime, Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QVERIFY(!diagram->property("offsetDishDrawn").toBool());
    QVERIFY(diagram->property("rimDrawn").toBool());
    QCOMPARE(diagram->pictureSvg(diagram::Panel::dish), primePicture);
    QCOMPARE(labelText(diagram, "dishTexts"), primeTexts);
    QVERIFY2(diagram->width() <= primeWidth, qPrintable(QStringLiteral("%1 > %2").arg(diagram->width()).arg(primeWidth)));
    QCOMPARE(windowTexts(), before);
}

void DiagramWindowTest::offsetDishPastARealDish_data()
{
    QTest::addColumn<int>("sizes");  // calculator::OffsetDishSizes
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("sentence");
    const QString rest = "须大于 0.5cm、小于 2000cm，才像一面真实的锅；不算第二馈源的位置、锅面仰角和增益。";
    const QStringList sheet = {"offsetWidth", "offsetAngle", "focusToCentre"};
    const QStringList rim = {"offsetWidth", "offsetHeight", "offsetDepth"};
    const int fromSheet = int(calculator::OffsetDishSizes::angleAndFocusToCentre);
    const int fromRim = int(calculator::OffsetDishSizes::rim);
    QTest::newRow("r0 1e-300") << fromSheet << sheet << QStringList{"60", "25", "1e-300"} << "焦点到锅心的距离" + rest;
    QTest::newRow("r0 0.000000000000001")
        << fromSheet << sheet << QStringList{"60", "25", "0.000000000000001"} << "焦点到锅心的距离" + rest;
    QTest::newRow("rim depth 1e-15") << fromRim << rim << QStringList{"60", "66.2", "1e-15"} << "偏馈天线的深度" + rest;
    QTest::newRow("width 1e-14") << fromSheet << sheet << QStringList{"1e-14", "25", "50"} << "偏馈天线的宽" + rest;
    QTest::newRow("r0 999999") << fromSheet << sheet << QStringList{"60", "25", "999999"} << "焦点到锅心的距离" + rest;
}

// Sizes no dish has, through the form (the window died drawing them): the picture
// without the dish's panel, the sentence under it and among the cautions, the main
// window's texts and boxes as they were.
void DiagramWindowTest::offsetDishPastARealDish()
{
    QFETCH(int, sizes);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, texts);
    QFETCH(QString, sentence);
    ShownForm shown;
    QVERIFY(shown.active);
    DiagramWindow* diagram = shown.diagramAfterFirstWorkedCase();
    QVERIFY(diagram != nullptr);
    QStringList before;
    for (const Field f : {Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi, Field::tianxianjiaoju})
        before << qs(shown.form.text(f));
    QTest::mouseClick(diagram->findChild<QRadioButton*>(QStringLiteral("dishOffset")), Qt::LeftButton);
    diagram->findChild<QComboBox*>(QStringLiteral("offsetDishSizes"))->setCurrentIndex(sizes);
    for (qsizetype i = 0; i < fields.size(); ++i)
        typeText(diagram->findChild<QLineEdit*>(fields[i]), texts[i]);
    QTest::mouseClick(diagram->findChild<QPushButton*>(QStringLiteral("applyDish")), Qt::LeftButton);

    QCOMPARE(diagram->property("dishProblem").toString(), QString());
    QVERIFY(!diagram->property("offsetDishDrawn").toBool());
    QCOMPARE(diagram->pictureSvg(diagram::Panel::dish), std::string());
    const QString dishTexts = labelText(diagram, "dishTexts").remove(QLatin1Char('\n'));
    QVERIFY2(dishTexts.endsWith(sentence), qPrintable(dishTexts));
    QVERIFY(!dishTexts.contains(QStringLiteral("第二馈源向")) && !dishTexts.contains(QStringLiteral("锅面仰角 ")));
    QVERIFY2(labelText(diagram, "cautions").contains(QStringLiteral("注意：") + sentence),
             qPrintable(labelText(diagram, "cautions")));
    QStringList after;
    for (const Field f : {Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi, Field::tianxianjiaoju})
        after << qs(shown.form.text(f));
    QCOMPARE(after, before);
    QCOMPARE(shown.dialogs.log, QStringList());
    // The next lower 计算 of the main window takes the same dish and says the same.
    shown.clickLower();
    QVERIFY(labelText(diagram, "dishTexts").remove(QLatin1Char('\n')).endsWith(sentence));
}

void DiagramWindowTest::offsetDishFaceTiltAfterUpperCalculation()
{
    ShownForm shown;
    QVERIFY(shown.active);
    shown.enter(kFirstWorkedCase);
    shown.clickUpper();
    shown.pressF1();
    DiagramWindow* diagram = shown.form.diagramWindow();
    QVERIFY(diagram != nullptr);
    const auto faceTiltShown = [&] {
        const QStringList texts = readableTexts(diagram);
        return anyContains(texts, QStringLiteral("锅面仰角")) || anyContains(texts, QStringLiteral("锅面（仰角"));
    };
    // 正馈: no face tilt to tell, no side view.
    QVERIFY(!faceTiltShown());
    QCOMPARE(diagram->pictureSvg(diagram::Panel::sideView), std::string());

    // 偏馈 after the upper 计算: the face's tilt in the core's sentence, and the side view.
    QTest::mouseClick(diagram->findChild<QRadioButton*>(QStringLiteral("dishOffset")), Qt::LeftButton);
    diagram->findChild<QComboBox*>(QStringLiteral("offsetDishSizes"))->setCurrentIndex(int(calculator::OffsetDishSizes::rim));
    typeText(diagram->findChild<QLineEdit*>(QStringLiteral("offsetWidth")), QStringLiteral("60"));
    typeText(diagram->findChild<QLineEdit*>(QStringLiteral("offsetHeight")), QStringLiteral("66.2"));
    typeText(diagram->findChild<QLineEdit*>(QStringLiteral("offsetDepth")), QStringLiteral("4.97"));
    QTest::mouseClick(diagram->findChild<QPushButton*>(QStringLiteral("applyDish")), Qt::LeftButton);
    // 北京 sees 鑫诺1号 at 43.4°; the offset angle 25.0° below that.
    const QString sentence = QStringLiteral("锅面仰角 18.4°（比卫星仰角低 25.0°）");
    const QString faceTiltTexts = labelText(diagram, "faceTiltTexts");
    QVERIFY2(QString(faceTiltTexts).remove(QLatin1Char('\n')).contains(sentence), qPrintable(faceTiltTexts));
    QVERIFY(diagram->findChild<QLabel*>(QStringLiteral("faceTiltTexts"))->isVisible());
    const std::string side = diagram->pictureSvg(diagram::Panel::sideView);
    QVERIFY(!side.empty());
    QVERIFY2(drawnTexts(side).contains(QStringLiteral("锅面（仰角 18.4°）")), side.c_str());
    QVERIFY(anyContains(readableTexts(diagram), sentence));
    // The second feed still waits for the lower 计算; the main window's fields untouched.
    QVERIFY(!diagram->property("offsetDishDrawn").toBool());
    QCOMPARE(diagram->secondFeedOnScreen(), QPointF());
    QVERIFY(anyContains(readableTexts(diagram), QStringLiteral("下方的“计算”")));
    auto* sidePicture = diagram->findChild<QWidget*>(QStringLiteral("sideViewPicture"));
    QVERIFY(sidePicture->isVisible() && sidePicture->height() < sidePicture->width());

    // The lower 计算 draws the whole dish instead; the upper one brings the side view back.
    shown.clickLower();
    QVERIFY(diagram->property("offsetDishDrawn").toBool());
    QCOMPARE(diagram->pictureSvg(diagram::Panel::sideView), std::string());
    QVERIFY(!diagram->findChild<QLabel*>(QStringLiteral("faceTiltTexts"))->isVisible());
    shown.clickUpper();
    QCOMPARE(diagram->pictureSvg(diagram::Panel::sideView), side);
    QCOMPARE(labelText(diagram, "faceTiltTexts"), faceTiltTexts);

    // Back to 正馈: none again.
    QTest::mouseClick(diagram->findChild<QRadioButton*>(QStringLiteral("dishPrime")), Qt::LeftButton);
    QVERIFY(!faceTiltShown());
    QCOMPARE(diagram->pictureSvg(diagram::Panel::sideView), std::string());
    QCOMPARE(shown.dialogs.log, QStringList());
}

QTEST_MAIN(DiagramWindowTest)
#include "test_diagram_window.moc"
