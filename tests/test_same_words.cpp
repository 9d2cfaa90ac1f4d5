// The card, the picture and `point` say the same words for one answer: the card's
// sentences come from the engine's JSON (app.js places them), the picture from the
// engine's SVG, `point` from its text output. Literal sentences, one row per station.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest/QtTest>

#include "engine/engine.h"
#include "fixtures/command_run.h"
#include "reference/vector_model.h"

namespace {

// Every text the SVG draws, blanks taken out (a long line may wrap into several).
QString svgText(const std::string& svg)
{
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    QString text;
    int inText = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && (reader.name() == u"text" || reader.name() == u"tspan"))
            ++inText;
        else if (reader.isEndElement() && (reader.name() == u"text" || reader.name() == u"tspan"))
            --inText;
        else if (reader.isCharacters() && inText > 0)
            text += reader.text();
    }
    return text.remove(QLatin1Char(' '));
}

// A turn's sign against the independent vector model: clockwise seen from behind positive.
void checkTurnSign(const QString& sentence, double longitude, double latitude, double satellite)
{
    const bool clockwise = sentence.startsWith(QStringLiteral("高频头顺时针转"));
    if (!clockwise && !sentence.startsWith(QStringLiteral("高频头逆时针转")))
        return;
    const long double reference = reference::skewFromBehind({longitude, latitude}, satellite);
    QVERIFY2(clockwise == (reference > 0), qPrintable(sentence));
}

QString squeezed(QString text) { return text.remove(QLatin1Char(' ')); }

// `point`'s value after a label: "主星高频头      高频头顺时针转 …".
QString pointValue(const QString& out, const QString& label)
{
    const QRegularExpression line(QStringLiteral("^") + label + QStringLiteral(" +(.+)$"),
                                  QRegularExpression::MultilineOption);
    return line.match(out).captured(1);
}

}  // namespace

class SameWordsTest : public QObject {
    Q_OBJECT

private slots:
    void cardPictureAndPoint_data();
    void cardPictureAndPoint();
};

void SameWordsTest::cardPictureAndPoint_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("offset");  // empty: the upper 计算
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("mainLnb");
    QTest::addColumn<QString>("offsetLnb");
    QTest::addColumn<QString>("feedPlace");  // empty: none placed

    // The card said "高频头不用转" (its own 0.05° rule) beside the picture's 0.02°.
    QTest::newRow("near-zero skew, 110.48E under 110.5E")
        << "110.5" << "" << "110.48" << "39.92" << "高频头逆时针转 0.02°（从锅后看）" << "" << "";
    // The card said 0.1° (one decimal) beside the picture's 0.06°.
    QTest::newRow("110.45E under 110.5E")
        << "110.5" << "" << "110.45" << "39.92" << "高频头逆时针转 0.06°（从锅后看）" << "" << "";
    QTest::newRow("straight under the satellite's meridian: no turn")
        << "110.5" << "" << "110.5" << "39.92" << "高频头不用转" << "" << "";
    QTest::newRow("worked pair") << "110.5" << "115.5" << "116.46" << "39.92" << "高频头顺时针转 7.07°（从锅后看）"
                                 << "高频头顺时针转 1.15°（从锅后看）" << "向右 10.05cm，向下 1.19cm（从锅后看，对主高频头）";
    // Offset east of the main satellite: seen from behind, its feed goes right.
    QTest::newRow("near-zero feed shift, 110.6E beside 110.5E")
        << "110.5" << "110.6" << "116.46" << "39.92" << "高频头顺时针转 7.07°（从锅后看）"
        << "高频头顺时针转 6.96°（从锅后看）" << "向右 0.20cm，向下 0.02cm（从锅后看，对主高频头）";
    QTest::newRow("户户通 (中星9号 92.2E): circular") << "92.2" << "" << "116.46" << "39.92"
                                                      << "圆极化：高频头不用转（本振 10750 的圆极化高频头）" << "" << "";
    QTest::newRow("喀什, 172E below the horizon")
        << "76.5" << "172" << "75.99" << "39.47" << "高频头逆时针转 0.62°（从锅后看）"
        << "卫星在地平线以下，收不到，不装高频头。" << "";
}

void SameWordsTest::cardPictureAndPoint()
{
    QFETCH(QString, main);
    QFETCH(QString, offset);
    QFETCH(QString, longitude);
    QFETCH(QString, latitude);
    QFETCH(QString, mainLnb);
    QFETCH(QString, offsetLnb);
    QFETCH(QString, feedPlace);
    const bool pair = !offset.isEmpty();

    // The page's engine: the card's sentences from its JSON, the picture's from its SVG.
    engine::Engine engine;
    engine.setText("ComboBox1", main.toStdString());
    engine.setText("bendijingdu", longitude.toStdString());
    engine.setText("bendiweidu", latitude.toStdString());
    if (pair) {
        engine.setText("ComboBox2", offset.toStdString());
        engine.setText("tianxiankoujing", "150");
        engine.setText("tianxianshendu", "15");
    }
    QVERIFY(pair ? engine.lowerCalculate() : engine.upperCalculate());
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(engine.answerJson())).object();
    const QJsonObject mainBlock = json.value("main").toObject();
    QCOMPARE(mainBlock.value("lnb_turn").toObject().value("ku").toString(), mainLnb);
    const QString picture = svgText(engine.diagramSvg(2026, 7, 2, 0, "ku"));
    QVERIFY2(picture.contains(squeezed(mainLnb)), qPrintable(picture));

    // `point`, the same station.
    QStringList arguments = {"point", "--main", main, "--lon", longitude, "--lat", latitude, "--date", "2026-07-02"};
    if (pair)
        arguments << "--offset" << offset << "--diameter" << "150" << "--depth" << "15";
    const fixtures::CommandRun run = fixtures::runCommand(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(pointValue(run.out, "主星高频头"), mainLnb);
    checkTurnSign(mainLnb, longitude.toDouble(), latitude.toDouble(), main.toDouble());

    if (!pair)
        return;
    const QJsonObject offsetBlock = json.value("offsets").toArray().at(0).toObject();
    QCOMPARE(offsetBlock.value("lnb_turn").toObject().value("ku").toString(), offsetLnb);
    QVERIFY2(picture.contains(squeezed(offsetLnb)), qPrintable(picture));
    QCOMPARE(pointValue(run.out, "偏星高频头"), offsetLnb);
    checkTurnSign(offsetLnb, longitude.toDouble(), latitude.toDouble(), offset.toDouble());
    QCOMPARE(offsetBlock.value("feed_place_line").toString(), feedPlace);
    QCOMPARE(pointValue(run.out, "锅面上第二馈源"), feedPlace);
    if (feedPlace.isEmpty())
        return;
    QVERIFY2(picture.contains(squeezed(feedPlace)), qPrintable(picture));
    // The cautions: the card's lines are `point`'s and the picture's.
    for (const QJsonValue line : offsetBlock.value("warning_lines").toArray()) {
        QVERIFY2(run.out.contains(line.toString() + '\n'), qPrintable(line.toString()));
        QVERIFY2(picture.contains(squeezed(line.toString())), qPrintable(line.toString()));
    }
}

QTEST_APPLESS_MAIN(SameWordsTest)
#include "test_same_words.moc"
