#pragma once
// The companion window 图示: the last successful calculation as a person behind the
// dish on a roof sees it. The pictures are the SVG that diagram/ writes (the page shows
// the same), rendered by Qt SVG; every word is on a label or in its picture's accessible
// description, for screen readers.

#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "diagram/layout.h"
#include "diagram/svg.h"
#include "calculator/answer.h"
#include "calculator/frequency.h"
#include "calculator/mount_answer.h"
#include "calculator/sun_answer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class SvgPicture;

// diagram::azimuthHintLines, one a line: "磁罗盘方位 196.8°（真北方位 189.24°，磁偏角 -7.6°）"
// for the main or offset satellite, and the magnetic model's caution where it has one.
QString azimuthHint(const calculator::Answer& answer, bool offset);

class DiagramWindow : public QWidget {
    Q_OBJECT
    // False in 已知 mode, where the diameter is unknown, and without a second feed.
    Q_PROPERTY(bool rimDrawn READ rimDrawn)
    // An offset dish's oval, drawn from behind (偏馈 chosen with good sizes).
    Q_PROPERTY(bool offsetDishDrawn READ offsetDishDrawn)
    // Why the offset dish's sizes make no dish, as shown beside them; empty when they do.
    Q_PROPERTY(QString dishProblem READ dishProblem)

public:
    static const QString kWaitingText;

    explicit DiagramWindow(const QFont& font, QWidget* parent = nullptr);
    ~DiagramWindow() override;

    // Redraws the whole picture from one answer (one with a guide: a successful 计算),
    // with what other parts of the program add to each satellite's column
    // (diagram/words.h), and the 太阳 section: the Sun's answer, asked for here at the
    // answer's date for the band chosen in this window.
    void showAnswer(const calculator::Answer& answer, const diagram::Extras& extras = {});
    // Top-level beside the given window: to its right when the screen has room, else left.
    void placeBeside(const QWidget* window);

    bool rimDrawn() const;
    bool offsetDishDrawn() const;
    QString dishProblem() const;
    // The answer the picture shows: the main window's, or with 偏馈 the same 计算 for the
    // offset dish (calculator::withDish). Empty before the first answer.
    std::optional<calculator::Answer> shownAnswer() const;
    // Where the second feed is drawn relative to the main one, in pixels of the
    // picture (x right, y down); null when none is drawn.
    QPointF secondFeedOnScreen() const;
    // The turn of the main (or offset) feed as drawn, degrees clockwise on screen.
    double feedTurnOnScreen(bool offset) const;
    // The SVG document a picture shows; empty when it shows none.
    std::string pictureSvg(diagram::Panel panel) const;
    // The directions of the rays drawn on a rose after the satellite's, as on screen:
    // degrees clockwise from up.
    std::vector<double> extraRaysOnScreen(bool offset) const;
    // The frequency the 太阳 section's 日凌 is worked out for (its Ku/C choice).
    double sunBandGhz() const;
    // With 极轴座 chosen: the mount's side view and its lines (the core's), for the shown
    // answer's station and satellites; empty with 固定, before an answer, and where no
    // satellite stands 5° up (then the lines say so).
    std::string mountSvg() const;
    QString mountTexts() const;

private:
    // The 太阳 section's Ku/C choice, also the lock references' band.
    calculator::Band sunBand() const;
    struct SatelliteColumn {
        QLabel* title = nullptr;
        SvgPicture* rose = nullptr;
        QLabel* bearings = nullptr;
        SvgPicture* feed = nullptr;
        QLabel* skew = nullptr;
        QLabel* lock = nullptr;  // the lock reference in the band chosen
        QLabel* extra = nullptr;
        QLabel* waiting = nullptr;
    };
    SatelliteColumn createSatelliteColumn(QVBoxLayout* layout, const QString& title);
    void showSatellite(SatelliteColumn& column, const diagram::SatelliteWords& words, diagram::Panel rose,
                       diagram::Panel feed);
    void showSatelliteMissing(SatelliteColumn& column);
    void redraw();
    SvgPicture* picture(diagram::Panel panel) const;
    QWidget* createDishChoice();
    QWidget* createMountChoice();
    void showMount(const calculator::Answer& answer);
    // The fields of the sizes chosen, and the redraw for the dish they make (or the
    // sentence why they make none, the picture left as it was).
    void showSizeFields();
    void applyDish();

    std::optional<calculator::Answer> answer_;
    // The Sun for answer_ and the band chosen; asked for again when either changes.
    std::optional<calculator::SunAnswer> sun_;
    diagram::Extras givenExtras_;
    std::optional<diagram::Layout> layout_;
    diagram::Options options_;
    QLabel* header_ = nullptr;
    QLabel* cautions_ = nullptr;
    SatelliteColumn main_;
    SatelliteColumn offset_;
    QLabel* dishTitle_ = nullptr;
    SvgPicture* dish_ = nullptr;
    QLabel* dishTexts_ = nullptr;
    QLabel* dishWaiting_ = nullptr;
    // An offset dish's side view and face tilt after the upper 计算.
    SvgPicture* sideView_ = nullptr;
    QLabel* faceTiltTexts_ = nullptr;
    QWidget* picture_ = nullptr;
    QWidget* sunBand_ = nullptr;
    QRadioButton* sunKu_ = nullptr;
    QRadioButton* sunC_ = nullptr;
    // The dish the picture is drawn for: 正馈 is the main window's own; 偏馈 the last
    // offset dish its sizes made, kept for the session with the choice and the texts.
    QRadioButton* primeDish_ = nullptr;
    QRadioButton* offsetDish_ = nullptr;
    QWidget* offsetForm_ = nullptr;
    QComboBox* offsetSizes_ = nullptr;
    struct SizeField {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
    };
    SizeField width_, height_, depth_, offsetAngle_, focusToCentre_, focalLength_;
    QLabel* dishProblem_ = nullptr;
    std::optional<optics::Dish> offsetDishApplied_;
    // 固定 or 极轴座 (a polar mount or a motor), and the mount's side view and lines.
    QWidget* mountChoice_ = nullptr;
    QRadioButton* fixedMount_ = nullptr;
    QRadioButton* polarMount_ = nullptr;
    SvgPicture* mountView_ = nullptr;
    QLabel* mountTexts_ = nullptr;
};
