#include "about.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "program_look.h"

namespace {

QLabel* addLine(QWidget* panel, const char* name, const QString& text, QRect geometry, bool wrapped)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(wrapped);
    label->setGeometry(geometry);
    return label;
}

// Lines beside the picture stop short of it.
constexpr int kTextWidthBesidePicture = 166;
constexpr int kTextWidthAbovePicture = 265;

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("关于本产品"));
    setFont(aboutBoxFont());
    setFixedSize(298, 218);
    setModal(true);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setLineWidth(1);
    panel_->setGeometry(9, 11, 281, 161);

    auto* picture = new QLabel(panel_);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setGeometry(176, 73, 74, 66);
    picture->setPixmap(programPicture(QSize(74, 66)));
    picture->setAccessibleName(QStringLiteral("碟向通图标"));

    addLine(panel_, "ProductName", QStringLiteral("碟向通") + QString(14, QLatin1Char(' ')),
            QRect(8, 8, kTextWidthAbovePicture, 13), false);
    addLine(panel_, "Version", QStringLiteral("Version  2.0"), QRect(8, 27, kTextWidthAbovePicture, 13), false);
    QLabel* rights = addLine(panel_, "Copyright", QStringLiteral("© 2026 碟向通开发组  保留所有权利"),
                             QRect(8, 46, kTextWidthAbovePicture, 13), false);
    QFont small = font();
    small.setPixelSize(8);
    rights->setFont(small);
    addLine(panel_, "Author", QStringLiteral("作者：碟向通开发组"),
            QRect(8, 65, kTextWidthBesidePicture, 26), true);
    addLine(panel_, "BuiltInData", QStringLiteral("本次内置了县市经纬度及各星经度。") + QString(9, QLatin1Char(' ')),
            QRect(8, 89, kTextWidthBesidePicture, 26), true);
    addLine(panel_, "Notice", QStringLiteral("注：本产品所得参数仅供参考。help@diexiangtong.example"),
            QRect(8, 121, kTextWidthBesidePicture, 26), true);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setGeometry(120, 178, 65, 33);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // Esc leaves the box open: only OK, Enter, Space on OK and the close box close it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::setVisible(bool visible)
{
    // Placed before it maps, so that the window system never shows it elsewhere first.
    if (visible && !isVisible()) {
        if (lastPosition_)
            move(*lastPosition_);
        else
            centreOnScreen(*this, QGuiApplication::primaryScreen());
    }
    QDialog::setVisible(visible);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first time, centre again now that the frame around it is known.
    if (!lastPosition_)
        centreOnScreen(*this, QGuiApplication::primaryScreen());
    okButton_->setFocus();
}

void TAboutBox::hideEvent(QHideEvent* event)
{
    lastPosition_ = pos();
    QDialog::hideEvent(event);
}
