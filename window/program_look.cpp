#include "program_look.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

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

namespace {

// The sizes Qt's X11 platform gives the window system a scalable icon at, already drawn
// by tools/window-icon: rendering the SVG four times before the first frame was the
// largest part of start-up beyond the window's own widgets.
constexpr int kDrawnAheadSides[] = {16, 32, 64, 128};

// Null for a size not drawn ahead.
QPixmap drawnAhead(const QSize& size)
{
    static const QByteArray pixels = QResource(QStringLiteral(":/diexiangtong-icon.rgba")).uncompressedData();
    if (size.width() != size.height())
        return {};
    qsizetype offset = 0;
    for (const int side : kDrawnAheadSides) {
        const qsizetype bytes = qsizetype(side) * side * 4;
        if (side == size.width() && offset + bytes <= pixels.size())
            return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData() + offset), side, side,
                                             side * 4, QImage::Format_RGBA8888_Premultiplied));
        offset += bytes;
    }
    return {};
}

// Draws the picture only at the sizes asked for, when they are asked for: rendering
// every size up front cost a noticeable part of start-up.
class ProgramIconEngine : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        QSvgRenderer renderer(QStringLiteral(":/diexiangtong.svg"));
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QPixmap ahead = drawnAhead(size);
        return ahead.isNull() ? programPicture(size) : ahead;
    }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
};

}  // namespace

QIcon programIcon()
{
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

void centreOnScreen(QWidget& window, const QScreen* screen)
{
    if (screen == nullptr)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
