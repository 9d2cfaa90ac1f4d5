// The two 计算 actions tell their caller whether every result was written: the
// companion picture is redrawn only then.

#include <QtTest>

#include <algorithm>

#include "recording_view.h"
#include "calculator/sdimain_actions.h"

using calculator::Field;

Q_DECLARE_METATYPE(Field)

namespace {

using Inputs = QList<QPair<Field, QString>>;

// Longitudes typed into the selectors, as the actions copy short texts from there.
const Inputs kBeijingPair = {{Field::ComboBox1, "110.5"}, {Field::ComboBox2, "115.5"},
                             {Field::bendijingdu, "116.46"},  {Field::bendiweidu, "39.92"},
                             {Field::tianxiankoujing, "150"}, {Field::tianxianshendu, "15"}};

Inputs with(Inputs inputs, Field field, const QString& text)
{
    for (auto& input : inputs)
        if (input.first == field)
            input.second = text;
    return inputs;
}

}  // namespace

class CalculationVerdictTest : public QObject {
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
};

void CalculationVerdictTest::verdict_data()
{
    QTest::addColumn<bool>("lower");
    QTest::addColumn<bool>("weizhi");
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<bool>("succeeds");
    // The field each action writes last: written exactly when the action succeeds.
    QTest::addColumn<Field>("lastResult");

    QTest::newRow("upper, complete") << false << true << kBeijingPair << true << Field::jihuajiao;
    QTest::newRow("upper, latitude missing")
        << false << true << with(kBeijingPair, Field::bendiweidu, "") << false << Field::jihuajiao;
    QTest::newRow("upper, longitude no number")
        << false << true << with(kBeijingPair, Field::bendijingdu, "116.4x") << false << Field::jihuajiao;
    QTest::newRow("upper, station on the equator")
        << false << true << with(kBeijingPair, Field::bendiweidu, "0") << false << Field::jihuajiao;

    QTest::newRow("lower, 未知, complete") << true << true << kBeijingPair << true << Field::tianxianjiaoju;
    QTest::newRow("lower, 已知, complete")
        << true << false << (kBeijingPair + Inputs{{Field::tianxianjiaoju, "93.75"}}) << true
        << Field::tianxianjiaoju;
    QTest::newRow("lower, 已知, focal length missing") << true << false << kBeijingPair << false << Field::tianxianjiaoju;
    QTest::newRow("lower, offset longitude no number")
        << true << true << with(kBeijingPair, Field::ComboBox2, "15.5x") << false << Field::tianxianjiaoju;
    QTest::newRow("lower, depth 0")
        << true << true << with(kBeijingPair, Field::tianxianshendu, "0") << false << Field::tianxianjiaoju;
}

void CalculationVerdictTest::verdict()
{
    QFETCH(bool, lower);
    QFETCH(bool, weizhi);
    QFETCH(Inputs, inputs);
    QFETCH(bool, succeeds);
    QFETCH(Field, lastResult);

    RecordingView view;
    view.weizhiChecked = weizhi;
    for (const auto& [field, text] : inputs)
        view.type(field, text.toStdString());
    calculator::SdiMainActions actions(view, ".");

    const bool verdict = lower ? actions.sxjsClick() : actions.dxjsClick();
    QCOMPARE(verdict, succeeds);
    const std::string lastWrite = std::string(calculator::fieldName(lastResult)) + "=";
    const bool lastResultWritten = std::any_of(view.log.begin(), view.log.end(), [&](const std::string& entry) {
        return entry.starts_with(lastWrite);
    });
    QCOMPARE(lastResultWritten, succeeds);
}

QTEST_APPLESS_MAIN(CalculationVerdictTest)
#include "test_calculation_verdict.moc"
