#pragma once
// The main window SDIAppForm: the fields on real widgets, laid out in design units
// scaled to the window font, with the user's events wired to the actions.

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "program_look.h"
#include "calculator/fields.h"
#include "calculator/main_window_view.h"
#include "calculator/sdimain_actions.h"

class QGroupBox;
class QLabel;
class QStatusBar;
class MessageDialogs;
class DiagramWindow;
namespace calculator {
struct Answer;
}

class TSDIAppForm : public QWidget, public calculator::MainWindowView {
    Q_OBJECT

public:
    // Positions and sizes are designed for a font whose text height is this.
    static constexpr int kDesignTextHeight = 16;
    static const QString kStatusText;

    explicit TSDIAppForm(MessageDialogs& dialogs, const QFont& font = sdiMainFont(), QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    std::string text(calculator::Field field) const override;
    void setText(calculator::Field field, std::string_view text) override;
    void setColour(calculator::Field field, calculator::FieldColour colour) override;
    void setEnabled(calculator::Field field, bool enabled) override;
    bool isWeizhiChecked() const override;
    using QWidget::setEnabled;
    void showInformation(std::string_view text) override;
    void showError(std::string_view text) override;
    void alertSound() override;
    void showAboutBox() override;

    QWidget* fieldWidget(calculator::Field field) const { return fields_[index(field)]; }
    calculator::SdiMainActions& actions() { return actions_; }
    // The window font's text height: the height of "0" as text, like the line it sits on.
    int textHeight() const { return textHeight_; }
    // Design units to pixels at this window's text height, rounded half up.
    int scaled(int designUnits) const;
    QRect scaled(const QRect& design) const;

    static QColor systemColour(calculator::FieldColour colour);

    // F1: the companion window 图示, created on first use, then raised.
    void showDiagram();
    DiagramWindow* diagramWindow() const { return diagram_; }
    // The date of the answer's magnetic model (and the Sun's), as a decimal year; today's
    // in 北京时间 unless set.
    void setDiagramDate(double decimalYear);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::size_t index(calculator::Field field) { return static_cast<std::size_t>(field); }
    void createControls();
    void placeStatusLine();
    void orderTabStops();
    void keepOnlyCheckedRadioButtonAStop();
    void wireEvents();
    // After a calculation that wrote all its results: the picture and the azimuth hints.
    void calculated(bool pair);

    MessageDialogs& dialogs_;
    int textHeight_;
    std::array<QWidget*, calculator::kFieldCount> fields_{};
    // What was set into `address`: its label shows it with carriage returns as breaks.
    std::string addressText_;
    QGroupBox* radioGroup_ = nullptr;
    QStatusBar* statusLine_ = nullptr;
    calculator::SdiMainActions actions_;
    DiagramWindow* diagram_ = nullptr;
    // The last successful 计算's answer, for the picture.
    std::unique_ptr<calculator::Answer> diagramAnswer_;
};
