#include "program_look.h"

#include <QPainter>
#include <QSvgRenderer>

const QStringList& songMingFamilies()
{
    static const QStringList families = {
        QStringLiteral("宋体"),          QStringLiteral("SimSun"),
        QStringLiteral("NSimSun"),       QStringLiteral("AR PL UMing CN"),
        QStringLiteral("AR PL UMing TW"), QStringLiteral("AR PL SungtiL GB"),
        QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
        QStringLiteral("Noto Serif CJK"),
    };
    return families;
}

QFont sdiMainFont(int pixelSize)
{
    QFont font;
    font.setFamilies(songMingFamilies());
    font.setPixelSize(pixelSize);
    // Bitmap-like CJK strokes at 12 pixels blur when hinting is off.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont aboutBoxFont(int pixelSize)
{
    QStringList families = {QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                            QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    families += songMingFamilies();
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    return font;
}

QPixmap programPicture(QSize size)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/diexiangtong.svg"));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

QIcon programIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(programPicture(QSize(side, side)));
    return icon;
}
