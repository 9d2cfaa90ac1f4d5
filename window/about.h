#pragma once
// The About box: created once at start, then only shown modally and hidden again.

#include <QDialog>
#include <QPoint>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QPushButton* okButton() const { return okButton_; }
    QFrame* panel() const { return panel_; }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QFrame* panel_;
    QPushButton* okButton_;
    // Where the user left it; empty until it has been shown once.
    std::optional<QPoint> lastPosition_;
};
