#pragma once
// The boxes and sounds the main window's actions ask for, behind an interface so that
// tests can record them instead of blocking on modal dialogs.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class TAboutBox;

class MessageDialogs {
public:
    virtual ~MessageDialogs() = default;
    // Modal; each returns when its box is closed.
    virtual void information(QWidget* parent, const QString& text) = 0;
    virtual void error(QWidget* parent, const QString& text) = 0;
    virtual void alert() = 0;
    virtual void about(QWidget* parent) = 0;
};

// The caption of every message box: the executable's file name, cut and cased.
QString programTitle();

// A message in the system's message font, no icon, one "OK" that Enter and Esc press,
// wrapped at half the width of the screen it opens on and centred on that screen.
class InformationDialog : public QDialog {
    Q_OBJECT

public:
    InformationDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const { return text_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* text_;
    QPushButton* ok_;
};

// The real boxes: the information dialog, the error box with the stop icon, the
// toolkit's beep and the About box.
class SystemDialogs final : public MessageDialogs {
public:
    explicit SystemDialogs(TAboutBox& aboutBox, QString title = programTitle());
    // The About box comes later, with setAboutBox, before the first input arrives.
    explicit SystemDialogs(QString title = programTitle());
    void setAboutBox(TAboutBox& aboutBox) { aboutBox_ = &aboutBox; }

    void information(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void alert() override;
    void about(QWidget* parent) override;

private:
    TAboutBox* aboutBox_ = nullptr;
    QString title_;
};
