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

namespace {

// The sizes Qt's X11 platform gives the window system a scalable icon at, and the About
// box's, drawn by tools/window-icon: rendering the SVG at each around the first frame
// was the largest part of start-up beyond the window's own widgets.
constexpr QSize kDrawnAheadSizes[] = {QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128), QSize(74, 66)};

// Null for a size not drawn ahead.
QPixmap drawnAhead(QSize size)
{
    static const QByteArray pixels = QResource(QStringLiteral(":/diexiangtong-pixels.rgba")).uncompressedData();
    qsizetype offset = 0;
    for (const QSize ahead : kDrawnAheadSizes) {
        const qsizetype bytes = qsizetype(ahead.width()) * ahead.height() * 4;
        if (ahead == size && offset + bytes <= pixels.size())
            return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData() + offset), size.width(),
                                             size.height(), size.width() * 4, QImage::Format_RGBA8888_Premultiplied));
        offset += bytes;
    }
    return {};
}

}  // namespace

QPixmap programPicture(QSize size)
{
    QPixmap ahead = drawnAhead(size);
    return ahead.isNull() ? programPictureFromSvg(size) : ahead;
}

QPixmap programPictureFromSvg(QSize size)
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
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override { return programPicture(size); }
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
