#pragma once
// The companion window 图示: the last successful calculation as a person behind the
// dish on a roof sees it. A compass rose for each satellite (true and compass bearing,
// declination, date, elevation), each feed seen from behind turned by its skew, and the
// dish seen from behind with the second feed at its shift, to scale. Every painted word
// is also in a label or in its panel's accessible description, for screen readers.

#include <QPointF>
#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>

#include "guide/installer_guide.h"
#include "window/main_window_view.h"

class QLabel;
class QVBoxLayout;
class CompassRosePanel;
class FeedSkewPanel;
class DishBackPanel;

// What a successful calculation left in the main window: its guide and the window's
// own texts, shown unchanged.
struct DiagramContent {
    guide::Guide guide;
    QString decimalSeparator;
    QString mainLongitude, offsetLongitude;  // the hidden longitude fields
    QString elevation, elevation2;
    QString polarisation, polarisation2;
    QString separation, feedDistance, horizontalShift, verticalShift, focalLength;
    QString diameter;  // empty in 已知 mode
};

// Reads the fields after a successful upper (pair = false) or lower 计算 with the
// window's number rule and separator, and computes the guide for the date (a decimal
// year). Empty when a text does not read, which a successful calculation rules out.
std::optional<DiagramContent> readDiagramContent(const window::MainWindowView& view, bool pair,
                                                 std::string_view decimalSeparator, double decimalYear);

// "磁罗盘方位 196.8°（真北方位 189.24°，磁偏角 -7.6°）" for the main or offset satellite.
QString compassBearingText(const DiagramContent& content, bool offset);

// Decimal year to a calendar date "2026-07-02".
QString dateText(double decimalYear);

class DiagramWindow : public QWidget {
    Q_OBJECT
    // False in 已知 mode, where the diameter is unknown, and before a lower 计算.
    Q_PROPERTY(bool rimDrawn READ rimDrawn)

public:
    static const QString kWaitingText;

    explicit DiagramWindow(const QFont& font, QWidget* parent = nullptr);
    ~DiagramWindow() override;

    // Redraws the whole picture from one calculation.
    void showContent(const DiagramContent& content);
    // Top-level beside the given window: to its right when the screen has room, else left.
    void placeBeside(const QWidget* window);

    bool rimDrawn() const;
    // Where the second feed is drawn relative to the main one, in pixels of the
    // picture (x right, y down); null before a lower 计算.
    QPointF secondFeedOnScreen() const;
    // The turn of the main (or offset) feed as drawn, degrees clockwise on screen.
    double feedTurnOnScreen(bool offset) const;

private:
    struct SatelliteColumn {
        QLabel* title = nullptr;
        CompassRosePanel* rose = nullptr;
        QLabel* bearings = nullptr;
        FeedSkewPanel* feed = nullptr;
        QLabel* skew = nullptr;
        QLabel* waiting = nullptr;
    };
    SatelliteColumn createSatelliteColumn(QVBoxLayout* layout, const QString& title);
    void showSatellite(SatelliteColumn& column, const DiagramContent& content, bool offset);
    void showSatelliteMissing(SatelliteColumn& column);

    QLabel* header_ = nullptr;
    QLabel* validity_ = nullptr;
    SatelliteColumn main_;
    SatelliteColumn offset_;
    QLabel* dishTitle_ = nullptr;
    DishBackPanel* dish_ = nullptr;
    QLabel* dishTexts_ = nullptr;
    QLabel* dishWaiting_ = nullptr;
    QWidget* picture_ = nullptr;
};
