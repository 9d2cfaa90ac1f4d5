/*
 * Holds the number parser, the two-decimal formatter, the GBK byte counter, the title and message
 * rules and the locale reader to tables of cases. Qt Test runs a slot ending in _data first, then
 * the slot of the same name once for each row it added. Expected numbers are written as C text and
 * read by strtold, so they are compared at long double precision and not as doubles. Expected GBK
 * lengths come from fixed rows and from iconv, which serves as the reference for a sweep over code
 * points and byte strings. The last slot changes environment variables of the whole process.
 */
#include <QtTest>

#include <cerrno>
#include <cstdlib>
#include <clocale>
#include <iconv.h>
#include <locale.h>
#include <random>

#include "calculator/application_title.h"
#include "calculator/text_rules.h"

using namespace calculator;

namespace {

// Reads the expected number as a long double, because a row such as 1e400 would already be
// infinite as a double. The null end pointer means trailing text goes unnoticed, so a row must
// hold a complete number in C notation.
long double cValue(const QByteArray& text) { return std::strtold(text.constData(), nullptr); }

// The byte length as glibc's GBK converter measures it: the rule the table-driven
// gbkByteLength must reproduce on every platform.
std::size_t gbkLengthByConverter(const std::string& utf8)
{
    // Opened once and kept for the life of the process, since the code point sweep alone calls
    // this function more than a million times. The first argument is the target encoding, the
    // second the source.
    static const iconv_t converter = iconv_open("GBK", "UTF-8");
    // iconv_open reports failure as -1 cast to the handle type, not as a null pointer.
    if (converter == reinterpret_cast<iconv_t>(-1))
        qFatal("no GBK converter");
    // A call with null buffers puts the shared converter back into its initial state, so one
    // measurement cannot affect the next.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::size_t length = 0;
    // iconv takes a pointer to non-const char although it leaves the input bytes alone; it moves
    // only the pointer.
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    // The converted bytes are thrown away. What counts is how far iconv fills the buffer on each
    // pass.
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // iconv advances both pointers and lowers both counts as it goes. On an error it stops at
        // the offending sequence, with everything before it already converted.
        const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
        // Added before the result is looked at, because a failing call may have written characters
        // first. For "a😀b" the first call writes 1 byte and stops at the emoji, which adds 1 more,
        // and the next call writes the "b": 3 in all.
        length += sizeof buffer - outLeft;
        // E2BIG only says that the buffer is full, so the rest goes through another pass with an
        // empty one. It must not count as a bad character. After success inLeft is 0 and the loop
        // ends.
        if (converted != static_cast<std::size_t>(-1) || errno == E2BIG)
            continue;
        ++length;  // the "?" for what GBK lacks or UTF-8 breaks
        // Drops at least one byte, so the loop advances even when the bad byte cannot start a
        // character. Continuation bytes (10xxxxxx) after it go too: the four bytes of an emoji
        // cost one "?", while the "b" after a stray FF stays.
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return length;
}

// Encodes without checking the code point, so surrogates come out as three bytes, U+D800 as ED A0
// 80. The sweep depends on that, as a strict encoder would replace them. U+4E2D gives E4 B8 AD.
std::string encodeUtf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Four bytes carry 3 + 6 + 6 + 6 bits. U+1F600 gives F0 9F 98 80.
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

// Qt Test finds the tests through the private slots. Several slots share their name with the
// function they test and hide it inside the class, which is why those calls are written with
// calculator:: in front.
class TextRulesTest : public QObject {
    Q_OBJECT

private slots:
    void parseNumberAccepts_data();
    void parseNumberAccepts();
    void parseNumberRejects_data();
    void parseNumberRejects();
    void formatFixed2_data();
    void formatFixed2();
    void unitTexts();
    void gbkByteLength_data();
    void gbkByteLength();
    void gbkByteLengthAsTheConverterCounts();
    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void localeDecimalSeparator();
};

void TextRulesTest::parseNumberAccepts_data()
{
    // Byte arrays hand the parser the exact UTF-8 bytes. The values streamed into a row must
    // follow the order and types of these columns.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QByteArray>("value");  // the same number in C notation

    QTest::newRow("plain") << QByteArray("116.46") << QByteArray(".") << QByteArray("116.46");
    QTest::newRow("blanks around") << QByteArray(" 116.46 ") << QByteArray(".") << QByteArray("116.46");
    QTest::newRow("many blanks") << QByteArray("   -7   ") << QByteArray(".") << QByteArray("-7");
    QTest::newRow("leading separator") << QByteArray(".5") << QByteArray(".") << QByteArray("0.5");
    QTest::newRow("trailing separator") << QByteArray("5.") << QByteArray(".") << QByteArray("5");
    // A separator without digits reads as zero, and a sign before it is kept, as the next row
    // shows.
    QTest::newRow("lone separator") << QByteArray(".") << QByteArray(".") << QByteArray("0");
    QTest::newRow("signed lone separator") << QByteArray("-.") << QByteArray(".") << QByteArray("-0");
    QTest::newRow("plus sign") << QByteArray("+12") << QByteArray(".") << QByteArray("12");
    QTest::newRow("exponent") << QByteArray("1.5e3") << QByteArray(".") << QByteArray("1500");
    QTest::newRow("capital exponent, sign") << QByteArray("25E-1") << QByteArray(".") << QByteArray("2.5");
    // An "e" without digits after it is accepted and ignored, with or without a sign, so "2e+" is
    // 2.
    QTest::newRow("exponent without digits") << QByteArray("1e") << QByteArray(".") << QByteArray("1");
    QTest::newRow("exponent sign without digits") << QByteArray("2e+") << QByteArray(".") << QByteArray("2");
    QTest::newRow("separator then exponent") << QByteArray(".e5") << QByteArray(".") << QByteArray("0");
    // Above the double limit of about 1.8e308 but inside the 80-bit extended range of about
    // 1.2e4932. The row needs a long double of at least that range.
    QTest::newRow("beyond double, within extended") << QByteArray("1e400") << QByteArray(".") << QByteArray("1e400");
    // Too small is not an error, whereas too large is: compare 1e5000 among the rejected rows. A
    // zero mantissa with a huge exponent stays zero as well.
    QTest::newRow("extended underflow reads as 0") << QByteArray("1e-5000") << QByteArray(".") << QByteArray("0");
    QTest::newRow("huge exponent of zero") << QByteArray("0e99999") << QByteArray(".") << QByteArray("0");
    QTest::newRow("comma locale") << QByteArray("1,5") << QByteArray(",") << QByteArray("1.5");
    // The separator is a string, not a char: this one takes two bytes in UTF-8.
    QTest::newRow("multibyte separator") << QByteArray("3٫25") << QByteArray("٫") << QByteArray("3.25");
    QTest::newRow("many digits") << QByteArray("110.50000000000000000000001") << QByteArray(".")
                                 << QByteArray("110.50000000000000000000001");
}

void TextRulesTest::parseNumberAccepts()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    QFETCH(QByteArray, value);
    const long double parsed = parseNumber(text.toStdString(), separator.toStdString());
    QCOMPARE(parsed, cValue(value));
    // -0 and 0 compare equal, so the row "-." would pass without its sign being kept. The sign bit
    // is therefore compared separately.
    QCOMPARE(std::signbit(parsed), std::signbit(cValue(value)));
}

void TextRulesTest::parseNumberRejects_data()
{
    // There is no column for the message, because the test builds it from the rejected text.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("separator");

    QTest::newRow("empty") << QByteArray("") << QByteArray(".");
    QTest::newRow("blanks only") << QByteArray("   ") << QByteArray(".");
    QTest::newRow("lone sign") << QByteArray("-") << QByteArray(".");
    QTest::newRow("sign then blank") << QByteArray("+ 1") << QByteArray(".");
    QTest::newRow("comma with dot locale") << QByteArray("1,5") << QByteArray(".");
    QTest::newRow("dot with comma locale") << QByteArray("1.5") << QByteArray(",");
    QTest::newRow("second separator") << QByteArray("1.2.3") << QByteArray(".");
    QTest::newRow("unit after number") << QByteArray("116.46度") << QByteArray(".");
    QTest::newRow("degree sign") << QByteArray("90°") << QByteArray(".");
    // Blanks around a number are dropped, tabs are not.
    QTest::newRow("leading tab") << QByteArray("\t5") << QByteArray(".");
    QTest::newRow("trailing tab") << QByteArray("5\t") << QByteArray(".");
    QTest::newRow("blank inside") << QByteArray("1 5") << QByteArray(".");
    QTest::newRow("letters") << QByteArray("abc") << QByteArray(".");
    // strtold would accept INF, NAN and 0x10, so these rows fail for a parser that passes the text
    // straight to it.
    QTest::newRow("INF") << QByteArray("INF") << QByteArray(".");
    QTest::newRow("NAN") << QByteArray("NAN") << QByteArray(".");
    QTest::newRow("hexadecimal") << QByteArray("0x10") << QByteArray(".");
    // The parser itself reads ASCII digits only. Wide digits are turned into ASCII by
    // asciiNumberText.
    QTest::newRow("full-width digits") << QByteArray("１２") << QByteArray(".");
    QTest::newRow("exponent alone") << QByteArray("e5") << QByteArray(".");
    QTest::newRow("double sign") << QByteArray("--1") << QByteArray(".");
    QTest::newRow("beyond extended range") << QByteArray("1e5000") << QByteArray(".");
    QTest::newRow("beyond extended range, negative") << QByteArray("-2e4932") << QByteArray(".");
    QTest::newRow("115.5x") << QByteArray("115.5x") << QByteArray(".");
    // The length 3 is needed because a plain C string would end at the NUL and leave "1", a valid
    // number. The literal is split so that the 2 is not taken into the octal escape.
    QTest::newRow("NUL inside, kept in the message") << QByteArray("1\0" "2", 3) << QByteArray(".");
}

void TextRulesTest::parseNumberRejects()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, separator);
    try {
        parseNumber(text.toStdString(), separator.toStdString());
        // Reached only when no exception was thrown, that is, when a text that must be refused was
        // read as a number.
        QFAIL("accepted");
    } catch (const ConversionError& error) {
        const QString expected = "'" + QString::fromUtf8(text) + "' is not a valid floating point value";
        QCOMPARE(QString::fromStdString(error.message()), expected);
    }
}

void TextRulesTest::formatFixed2_data()
{
    QTest::addColumn<QByteArray>("value");  // C notation, read as long double
    QTest::addColumn<QByteArray>("separator");
    QTest::addColumn<QString>("text");

    QTest::newRow("2.5") << QByteArray("2.5") << QByteArray(".") << "2.50";
    // The carry runs through the decimals into a new integer digit.
    QTest::newRow("9.996 carries") << QByteArray("9.996") << QByteArray(".") << "10.00";
    // 0.125 is exact in binary, so this is a true tie. Rounding to even would give 0.12.
    QTest::newRow("0.125 half away") << QByteArray("0.125") << QByteArray(".") << "0.13";
    // The minus sign goes when the rounded result is zero, and stays for -0.005, which rounds to
    // -0.01.
    QTest::newRow("-0.004 is 0.00") << QByteArray("-0.004") << QByteArray(".") << "0.00";
    QTest::newRow("-0.005 half away") << QByteArray("-0.005") << QByteArray(".") << "-0.01";
    QTest::newRow("negative zero") << QByteArray("-0.0") << QByteArray(".") << "0.00";
    QTest::newRow("zero") << QByteArray("0") << QByteArray(".") << "0.00";
    QTest::newRow("tiny negative") << QByteArray("-1e-300") << QByteArray(".") << "0.00";
    QTest::newRow("thousands") << QByteArray("1234567.891") << QByteArray(".") << "1234567.89";
    QTest::newRow("140.625 tie") << QByteArray("140.625") << QByteArray(".") << "140.63";
    QTest::newRow("-140.625 tie") << QByteArray("-140.625") << QByteArray(".") << "-140.63";
    QTest::newRow("comma separator") << QByteArray("-9.2409") << QByteArray(",") << "-9,24";
    QTest::newRow("0.995 carries into units") << QByteArray("0.995") << QByteArray(".") << "1.00";
    QTest::newRow("below 1/1000") << QByteArray("0.0004") << QByteArray(".") << "0.00";
    QTest::newRow("just below 1E18") << QByteArray("999999999999999999") << QByteArray(".")
                                     << "999999999999999999.00";
    // From 1E18 on the fixed form gives way to the general one: at most 15 significant digits, a
    // capital E, no plus sign and no trailing zeros.
    QTest::newRow("1E18") << QByteArray("1e18") << QByteArray(".") << "1E18";
    QTest::newRow("1.5E18") << QByteArray("1.5e18") << QByteArray(".") << "1.5E18";
    QTest::newRow("-2.5E20") << QByteArray("-2.5e20") << QByteArray(".") << "-2.5E20";
    QTest::newRow("general form, comma") << QByteArray("1.5e18") << QByteArray(",") << "1,5E18";
    QTest::newRow("general form, 15 digits") << QByteArray("1.234567890123456789e25") << QByteArray(".")
                                             << "1.23456789012346E25";
    // The form is chosen after rounding to 18 significant digits. The value is below 1E18, but its
    // 18 nines and the .7 round up to it.
    QTest::newRow("rounds up to 1E18 at 18 digits") << QByteArray("999999999999999999.7") << QByteArray(".")
                                                    << "1E18";
    QTest::newRow("beyond double") << QByteArray("1e400") << QByteArray(".") << "1E400";
    QTest::newRow("0.1") << QByteArray("0.1") << QByteArray(".") << "0.10";
    QTest::newRow("just below 0.1") << QByteArray("0.09999") << QByteArray(".") << "0.10";
    QTest::newRow("17 integer digits") << QByteArray("99999999999999999.5") << QByteArray(".")
                                                    << "99999999999999999.50";
    QTest::newRow("1E17") << QByteArray("1e17") << QByteArray(".") << "100000000000000000.00";
    // The 17 integer digits leave one decimal among the 18 significant digits. The .25 is a tie
    // there and goes to the even .2, so the second decimal is 0.
    QTest::newRow("35 digits kept, tie to even at the 18th")
        << QByteArray("12345678901234567.25") << QByteArray(".") << "12345678901234567.20";
}

void TextRulesTest::formatFixed2()
{
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, separator);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(calculator::formatFixed2(cValue(value), separator.toStdString())), text);
}

void TextRulesTest::unitTexts()
{
    // The double nearest 2.675 lies below it: 2.67, not 2.68.
    QCOMPARE(QString::fromStdString(calculator::formatFixed2(static_cast<double>(2.675), ".")), QString("2.67"));
    // Ties at the 18th significant digit go to even before the two-decimal rounding.
    // (Exact in 80 bits; rounded straight to two decimals they would give .30 and .75.)
    QCOMPARE(QString::fromStdString(calculator::formatFixed2(10000000000000000.25L, ".")),
             QString("10000000000000000.20"));
    // Here the even neighbour lies above: .75 becomes .8, while .25 in the check before became .2.
    QCOMPARE(QString::fromStdString(calculator::formatFixed2(10000000000000000.75L, ".")),
             QString("10000000000000000.80"));
    // The first rounding can carry into the digit the second one looks at.
    QCOMPARE(QString::fromStdString(calculator::formatFixed2(0.004999999999999999999L, ".")), QString("0.01"));
    QCOMPARE(QString::fromStdString(angleText(-9.2409L, ".")), QString("-9.24度"));
    QCOMPARE(QString::fromStdString(lengthText(0.0L, ".")), QString("0.00cm"));
    // Negative values round away from zero too, and the unit follows without a blank.
    QCOMPARE(QString::fromStdString(lengthText(-9.355L, ".")), QString("-9.36cm"));
}

void TextRulesTest::gbkByteLength_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("bytes");

    QTest::newRow("empty") << QByteArray("") << 0;
    QTest::newRow("ASCII") << QByteArray("110.5") << 5;
    QTest::newRow("typed 100.25") << QByteArray("100.25") << 6;
    QTest::newRow("degree sign") << QByteArray("90°") << 4;
    QTest::newRow("100.25°") << QByteArray("100.25°") << 8;
    QTest::newRow("Chinese") << QByteArray("亚洲") << 4;
    // 亚洲 4, "2" 1, 号 2, the blank 1, "100.5" 5 and the degree sign 2 make 15.
    QTest::newRow("catalogue row") << QByteArray("亚洲2号 100.5°") << 15;
    QTest::newRow("full-width comma") << QByteArray("，") << 2;
    QTest::newRow("not in GBK: emoji") << QByteArray("a😀b") << 3;
    // The literal is split because "b" is a hexadecimal digit and would join the escape. The
    // broken byte counts as one.
    QTest::newRow("broken UTF-8") << QByteArray("a\xff" "b") << 3;
}

void TextRulesTest::gbkByteLength()
{
    QFETCH(QByteArray, text);
    QFETCH(int, bytes);
    QCOMPARE(calculator::gbkByteLength(text.toStdString()), static_cast<std::size_t>(bytes));
}

void TextRulesTest::gbkByteLengthAsTheConverterCounts()
{
    // Every code point (surrogates too, as three bytes), one at a time and between ASCII.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        std::string text = "a";
        text.append(encodeUtf8(c)).push_back('1');
        const std::size_t expected = gbkLengthByConverter(text);
        // Compared by hand so that a failure can name the code point. The first mismatch ends the
        // test.
        if (calculator::gbkByteLength(text) != expected)
            QFAIL(qPrintable(QStringLiteral("U+%1: %2 bytes, the converter says %3")
                                 .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                                 .arg(calculator::gbkByteLength(text))
                                 .arg(expected)));
    }
    // Overlong forms, bytes that never start a character, truncated sequences and random
    // bytes, heavy in lead and continuation bytes.
    const std::string_view fixed[] = {"\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF",
                                      "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8\x88\x80\x80\x80",
                                      "\xE4\xB8", "\xE4\xB8" "a", "\x80\x80\xE4\xB8\xAD", "\xFE\xFF"};
    // A truncated E4 B8 counts as one "?" for both bytes. In 80 80 E4 B8 AD the two leading bytes
    // share one "?" and the character adds 2, which gives 3.
    for (const std::string_view text : fixed)
        QCOMPARE(calculator::gbkByteLength(text), gbkLengthByConverter(std::string(text)));
    // A fixed seed makes the byte strings the same in each run, so a failure can be repeated.
    std::mt19937 random(20261215);
    const unsigned char alphabet[] = {'a', '1', 0x80, 0x8F, 0xA0, 0xBF, 0xC2, 0xC3, 0xDF, 0xE0, 0xE4,
                                      0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF, 0xB8, 0xAD};
    for (int round = 0; round < 200000; ++round) {
        std::string text;
        // Lengths run from 0 to 8, so the empty string is covered.
        const int size = static_cast<int>(random() % 9);
        for (int i = 0; i < size; ++i)
            text += static_cast<char>(random() % 3 == 0 ? random() % 256 : alphabet[random() % sizeof alphabet]);
        if (calculator::gbkByteLength(text) != gbkLengthByConverter(text))
            QFAIL(qPrintable(QStringLiteral("bytes %1: %2, the converter says %3")
                                 .arg(QString::fromLatin1(QByteArray::fromStdString(text).toHex(' ')))
                                 .arg(calculator::gbkByteLength(text))
                                 .arg(gbkLengthByConverter(text))));
    }
}

void TextRulesTest::applicationTitle_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("title");

    QTest::newRow("plain") << QByteArray("/usr/bin/diexiangtong") << QByteArray("diexiangtong");
    QTest::newRow("upper case after the first") << QByteArray("/opt/DieXiangTong") << QByteArray("Diexiangtong");
    // The folder goes first, then everything from the first dot on: "SDI.App.exe" leaves "SDI".
    // The letters after the first become lower case.
    QTest::newRow("cut at first dot") << QByteArray("./SDI.App.exe") << QByteArray("Sdi");
    QTest::newRow("no folder") << QByteArray("PROJECT1") << QByteArray("Project1");
    // Cutting at the dot before removing the folder would leave "/a".
    QTest::newRow("dot in folder only") << QByteArray("/a.b/Tool") << QByteArray("Tool");
    QTest::newRow("Chinese name") << QByteArray("/x/碟向通.EXE") << QByteArray("碟向通");
}

void TextRulesTest::applicationTitle()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, title);
    QCOMPARE(QByteArray::fromStdString(calculator::applicationTitle(path.toStdString())), title);
}

void TextRulesTest::errorBoxText_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("letter gains a period") << QByteArray("Floating point overflow")
                                           << QByteArray("Floating point overflow.");
    QTest::newRow("conversion of a blank") << QByteArray("' ' is not a valid floating point value")
                                           << QByteArray("' ' is not a valid floating point value.");
    QTest::newRow("period kept") << QByteArray("Done.") << QByteArray("Done.");
    // "!" (0x21) sorts below "." (0x2E) and gains no period. The last byte of a Chinese character
    // must count as above it, although it is negative where char is signed.
    QTest::newRow("below the period") << QByteArray("Why!") << QByteArray("Why!");
    QTest::newRow("Chinese last") << QByteArray("错误") << QByteArray("错误.");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
}

void TextRulesTest::errorBoxText()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(calculator::errorBoxText(message.toStdString())), text);
}

void TextRulesTest::localeDecimalSeparator()
{
    // LC_ALL outranks LC_NUMERIC and LANG, so it alone decides here. The reader must look at the
    // environment on each call, since the expected answer changes with it.
    qputenv("LC_ALL", "C");
    QCOMPARE(QString::fromStdString(readLocaleDecimalSeparator()), QString("."));
    // A locale that does not exist cannot be read.
    qputenv("LC_ALL", "xx_NOWHERE.UTF-8");
    QCOMPARE(QString::fromStdString(readLocaleDecimalSeparator()), QString("."));

    // A comma locale, compiled into a scratch folder; read again after the change.
    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    // A negative status means that the program could not be started or crashed. An exit code above
    // 0 does not skip the test; the comparison below then shows whether the locale is usable.
    const int status = QProcess::execute("localedef", {"-i", "de_DE", "-f", "UTF-8",
                                                       locales.filePath("de_DE.UTF-8")});
    if (status < 0)
        QSKIP("localedef is not installed");
    // glibc looks in LOCPATH for folders named after locales, so it gets the parent folder and
    // LC_ALL the name inside it.
    qputenv("LOCPATH", locales.path().toLocal8Bit());
    qputenv("LC_ALL", "de_DE.UTF-8");
    QCOMPARE(QString::fromStdString(readLocaleDecimalSeparator()), QString(","));
    // The variables belong to the process and LOCPATH names a folder that is deleted when this
    // slot ends.
    qunsetenv("LC_ALL");
    qunsetenv("LOCPATH");
}

// No application object is created. On Unix QCoreApplication would adopt the user's locale, and
// under a comma locale strtold in cValue would stop at the dot.
QTEST_APPLESS_MAIN(TextRulesTest)
#include "test_text_rules.moc"
