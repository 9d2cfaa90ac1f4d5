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
#include "calculator/sun_answer.h"

class QLabel;
class QRadioButton;
class QVBoxLayout;
class SvgPicture;

// "磁罗盘方位 196.8°（真北方位 189.24°，磁偏角 -7.6°）" for the main or offset satellite.
QString compassBearingText(const calculator::Answer& answer, bool offset);

class DiagramWindow : public QWidget {
    Q_OBJECT
    // False in 已知 mode, where the diameter is unknown, and without a second feed.
    Q_PROPERTY(bool rimDrawn READ rimDrawn)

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

private:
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
    QWidget* picture_ = nullptr;
    QWidget* sunBand_ = nullptr;
    QRadioButton* sunKu_ = nullptr;
    QRadioButton* sunC_ = nullptr;
};
