/*
 * Supplies the program's title and its message boxes. SystemDialogs answers each request with a
 * modal dialog that runs until the user closes it: an InformationDialog for plain messages, a
 * QMessageBox for errors and the shared About box. InformationDialog sizes its label to the text
 * and centres itself twice, before and after its frame is known.
 */
#include "message_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "about.h"
#include "program_look.h"
#include "calculator/application_title.h"

QString programTitle()
{
    return QString::fromStdString(calculator::applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

namespace {

QScreen* screenFor(const QWidget* widget)
{
    // Both a missing widget and a window without a screen fall back to the primary screen, which
    // can itself be null.
    if (widget != nullptr && widget->window()->screen() != nullptr)
        return widget->window()->screen();
    return QGuiApplication::primaryScreen();
}

}  // namespace

InformationDialog::InformationDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InformationDialog"));
    setWindowTitle(title);

    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("informationText"));
    text_->setFont(QApplication::font("QMessageBoxLabel"));
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setText(text);
    text_->setWordWrap(true);

    // Wrap at half the screen: the label is as wide as the text needs, up to that.
    const QScreen* screen = screenFor(parent);
    const int wrapWidth = screen != nullptr ? screen->availableGeometry().width() / 2 : 400;
    const QRect needed = QFontMetrics(text_->font()).boundingRect(QRect(0, 0, wrapWidth, 100000),
                                                                  Qt::TextWordWrap | Qt::TextExpandTabs, text);
    // A short text measured at 200 pixels gets a label 202 wide; a long one stops at the wrapping
    // width. Without a screen that limit is 400.
    text_->setFixedWidth(std::min(wrapWidth, needed.width() + 2));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(text_);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    // Placed before it shows so that Qt does not centre it over the main window.
    adjustSize();
    centreOnScreen(*this, screenFor(parentWidget()));
}

void InformationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The frame is known now: centre the whole window, not only its client area.
    centreOnScreen(*this, screenFor(parentWidget()));
    // Puts the keyboard on the button each time the dialog shows, since the selectable text could
    // otherwise take the focus.
    ok_->setFocus();
}

// The About box is only pointed to, so it has to outlive this object.
SystemDialogs::SystemDialogs(TAboutBox& aboutBox, QString title) : aboutBox_(&aboutBox), title_(std::move(title)) {}
SystemDialogs::SystemDialogs(QString title) : title_(std::move(title)) {}

void SystemDialogs::information(QWidget* parent, const QString& text)
{
    // Lives on the stack: exec() blocks until the dialog closes, and then it is destroyed.
    InformationDialog dialog(title_, text, parent);
    dialog.exec();
}

void SystemDialogs::error(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // The text may hold what the user typed; never read it as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void SystemDialogs::alert() { QApplication::beep(); }

void SystemDialogs::about(QWidget*)
{
    // Without an About box the request does nothing.
    if (aboutBox_ != nullptr)
        aboutBox_->exec();
}
