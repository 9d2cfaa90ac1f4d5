#include <QtTest>

#include <set>
#include <string>

#include "calculator/cautions.h"

namespace {

// The codes of engine.d.ts's WarningCode union, in the order it lists them.
QStringList declaredCodes()
{
    QFile file(QStringLiteral(ENGINE_DECLARATION_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + file.fileName()};
    QString text = QString::fromUtf8(file.readAll());
    // A comment may hold a semicolon or a quote.
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    const qsizetype start = text.indexOf(QStringLiteral("export type WarningCode ="));
    const qsizetype end = text.indexOf(QLatin1Char(';'), start);
    if (start < 0 || end < 0)
        return {QStringLiteral("no WarningCode union")};
    const QString union_ = text.mid(start, end - start);
    QStringList codes;
    QRegularExpressionMatchIterator quoted = QRegularExpression(QStringLiteral("'([^']*)'")).globalMatch(union_);
    while (quoted.hasNext())
        codes << quoted.next().captured(1);
    return codes;
}

}  // namespace

class CautionTableTest : public QObject {
    Q_OBJECT

private slots:
    // Row i is of kind i, so that cautionCode finds a kind's row; every code once, as
    // scripts spell them.
    void rowsByKind()
    {
        std::set<std::string_view> codes;
        for (std::size_t i = 0; i < calculator::kCautionTable.size(); ++i) {
            const calculator::CautionRow& row = calculator::kCautionTable[i];
            QCOMPARE(static_cast<std::size_t>(row.kind), i);
            QCOMPARE(calculator::cautionCode(row.kind), row.code);
            QVERIFY(row.sentence != nullptr);
            QVERIFY(codes.insert(row.code).second);
            QVERIFY(!row.code.empty() && row.code.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == std::string_view::npos);
        }
    }

    // The page's declaration lists the table's codes, no more, in the table's order.
    void declarationAgrees()
    {
        QStringList table;
        for (const calculator::CautionRow& row : calculator::kCautionTable)
            table << QString::fromUtf8(row.code.data(), qsizetype(row.code.size()));
        QCOMPARE(declaredCodes(), table);
    }

    // The order and blocks hosts show, written out.
    void orderAndBlocks()
    {
        QStringList rows;
        for (const calculator::CautionRow& row : calculator::kCautionTable)
            rows << QString::fromUtf8(row.code.data(), qsizetype(row.code.size()))
                        + (row.block == calculator::CautionBlock::main ? QStringLiteral(" main") : QStringLiteral(" offset"));
        QCOMPARE(rows, (QStringList{"main_below_horizon main", "offset_below_horizon offset", "dish_past_limits main",
                                    "vertical_sign_disagrees offset", "feeds_too_close offset", "beyond_rim offset",
                                    "offset_unreceivable offset", "offset_gain_loss offset",
                                    "date_outside_validity main"}));
    }
};

QTEST_GUILESS_MAIN(CautionTableTest)
#include "test_caution_table.moc"
