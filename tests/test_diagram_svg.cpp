// The 图示 picture as SVG, without any window: written from the main window's actions on
// a text-only view, read back with an XML reader, and its directions checked against
// the independent vector model in reference/.

#include <QtTest>

#include <QLineF>
#include <QRectF>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <variant>

#include "diagram/svg.h"
#include "diagram/mount_view.h"
#include "guide/wording.h"
#include "magnetic/world_magnetic_model.h"
#include "reference/vector_model.h"
#include "calculator/answer.h"
#include "calculator/dish_answer.h"
#include "calculator/dish_input.h"
#include "calculator/sdimain_actions.h"
#include "calculator/text_only_view.h"

using calculator::Field;

namespace {

const double kMidsummer2026 = magnetic::decimalYear(2026, 7, 2);

struct Case {
    QString main, offset;  // typed into the selectors; offset empty: the upper 计算
    QString place;         // looked up with Enter, or "longitude;latitude"
    QString diameter, depth, focalLength;  // 未知 mode unless focalLength is set
    QString separator = QStringLiteral(".");
    // An offset dish's rim "W;H;d" in place of the window's dish, as the 图示 window sets it.
    QString offsetRim = QString();
};

}  // namespace
Q_DECLARE_METATYPE(Case)
Q_DECLARE_METATYPE(diagram::Panel)
namespace {

const Case kFirstWorkedCase{"110.5", "115.5", "北京", "150", "15", ""};

struct Calculated {
    calculator::Answer content;
    reference::Station station;
    double mainLongitude = 0, offsetLongitude = 0, focalLength = 0;
};

double number(const std::string& text, const QString& separator)
{
    QString plain = QString::fromStdString(text);
    plain.remove(QStringLiteral("度")).remove(QStringLiteral("cm")).replace(separator, QStringLiteral("."));
    return plain.toDouble();
}

// The case through the window's own actions, as the 图示 window reads it afterwards.
std::optional<Calculated> calculate(const Case& c)
{
    calculator::TextOnlyView view;
    calculator::SdiMainActions actions(view, c.separator.toStdString());
    actions.setAnswerDate(guide::calendarDay(kMidsummer2026));
    view.setText(Field::ComboBox1, c.main.toStdString());
    actions.newstarz();
    const bool pair = !c.offset.isEmpty();
    if (pair) {
        view.setText(Field::ComboBox2, c.offset.toStdString());
        actions.newstarp();
    }
    const QStringList coordinates = c.place.split(QLatin1Char(';'));
    if (coordinates.size() == 2) {
        view.setText(Field::bendijingdu, coordinates[0].toStdString());
        view.setText(Field::bendiweidu, coordinates[1].toStdString());
    } else {
        view.setText(Field::bendijingdu, c.place.toStdString());
        actions.enter(calculator::kEnterKey);
    }
    if (c.focalLength.isEmpty()) {
        view.setText(Field::tianxiankoujing, c.diameter.toStdString());
        view.setText(Field::tianxianshendu, c.depth.toStdString());
    } else {
        view.setWeizhiChecked(false);
        actions.jiaojuyizhi();
        view.setText(Field::tianxianjiaoju, c.focalLength.toStdString());
    }
    if (!(pair ? actions.sxjsClick() : actions.dxjsClick()))
        return std::nullopt;
    calculator::Answer content = actions.lastAnswer();
    if (!content.guide)
        return std::nullopt;
    if (!c.offsetRim.isEmpty()) {
        const QStringList sizes = c.offsetRim.split(QLatin1Char(';'));
        const calculator::DishOrProblem dish = calculator::offsetDishFromTexts(
            calculator::OffsetDishSizes::rim,
            {sizes[0].toStdString(), sizes[1].toStdString(), sizes[2].toStdString(), {}, {}, {}},
            c.separator.toStdString());
        if (!std::holds_alternative<optics::Dish>(dish))
            return std::nullopt;
        content = calculator::withDish(content, std::get<optics::Dish>(dish));
    }
    Calculated result{content, {}, 0, 0, 0};
    result.station = {number(view.text(Field::bendijingdu), c.separator),
                      number(view.text(Field::bendiweidu), c.separator)};
    result.mainLongitude = number(view.text(Field::zhuxingjingdu), c.separator);
    if (pair) {
        result.offsetLongitude = number(view.text(Field::pianxingjingdu), c.separator);
        result.focalLength = number(view.text(Field::tianxianjiaoju), c.separator);
    }
    return result;
}

// ---------------------------------------------------------------------------------
// The SVG read back: shapes as drawn (outside rotated groups), texts, patches.

struct Shape {
    QString element, fill, stroke, group;
    QString dash;  // stroke-dasharray, empty for a solid line
    QList<QPointF> points;  // line ends, polyline/polygon corners, arc start/middle/end
    QPointF centre;
    double radius = 0;
};

struct TextItem {
    QString text, fill, anchor, group;
    QPointF at;
    double fontSize = 0;  // its own, or the document's
};

struct Parsed {
    QString error;
    double width = 0, height = 0;  // as shown, CSS px
    double viewBoxWidth = 0;       // in picture units
    double fontSize = 0;
    QString title, description;
    QStringList imageGroups;    // ids of groups with role img
    QStringList untitledImages; // such groups without a title or a description
    QList<Shape> shapes;
    QList<TextItem> texts;
    QList<QRectF> patches;
    QMap<QString, double> turns;  // rotate() of a group, by the enclosing panel's id
    QMap<QString, QPointF> origins;
};

QList<QPointF> pointList(const QString& text)
{
    QList<QPointF> points;
    for (const QString& pair : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        points << QPointF(xy.value(0).toDouble(), xy.value(1).toDouble());
    }
    return points;
}

double attribute(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toDouble();
}

Parsed parse(const std::string& svg)
{
    Parsed parsed;
    QXmlStreamReader reader(QByteArray::fromStdString(svg));
    QStringList groups;       // the id of each open group ("" without one)
    QList<bool> rotated;      // whether each open group turns its content
    bool inRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("g")) {
            groups.removeLast();
            rotated.removeLast();
        }
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        const QStringView name = reader.name();
        QString group;
        for (const QString& id : groups)
            if (!id.isEmpty())
                group = id;
        const bool turned = rotated.contains(true);
        if (name == QLatin1String("svg")) {
            if (inRoot)
                parsed.error = QStringLiteral("nested svg");
            inRoot = true;
            parsed.width = attribute(a, "width");
            parsed.height = attribute(a, "height");
            parsed.viewBoxWidth = a.value(QLatin1String("viewBox")).toString().split(QLatin1Char(' ')).value(2).toDouble();
            parsed.fontSize = attribute(a, "font-size");
        } else if (name == QLatin1String("g")) {
            const QString id = a.value(QLatin1String("id")).toString();
            const QString transform = a.value(QLatin1String("transform")).toString();
            groups << id;
            rotated << transform.contains(QLatin1String("rotate("));
            const QRegularExpressionMatch turn
                = QRegularExpression(QStringLiteral("rotate\\(([-0-9.]+)\\)")).match(transform);
            if (turn.hasMatch())
                parsed.turns[group] = turn.captured(1).toDouble();
            const QRegularExpressionMatch shift
                = QRegularExpression(QStringLiteral("^translate\\(([-0-9.]+) ([-0-9.]+)\\)$")).match(transform);
            if (shift.hasMatch())
                parsed.origins[id] = QPointF(shift.captured(1).toDouble(), shift.captured(2).toDouble());
            if (a.value(QLatin1String("role")) == QLatin1String("img"))
                parsed.imageGroups << id;
        } else if (name == QLatin1String("title") || name == QLatin1String("desc")) {
            const bool title = name == QLatin1String("title");
            const QString text = reader.readElementText();
            if (group.isEmpty())
                (title ? parsed.title : parsed.description) = text;
            else if (text.isEmpty())
                parsed.untitledImages << group;
        } else if (name == QLatin1String("text")) {
            TextItem item;
            item.at = QPointF(attribute(a, "x"), attribute(a, "y"));
            item.fill = a.value(QLatin1String("fill")).toString();
            item.anchor = a.value(QLatin1String("text-anchor")).toString();
            item.group = group;
            item.fontSize = a.hasAttribute(QLatin1String("font-size")) ? attribute(a, "font-size") : parsed.fontSize;
            item.text = reader.readElementText();
            parsed.texts << item;
        } else if (!turned) {
            Shape shape;
            shape.element = name.toString();
            shape.fill = a.value(QLatin1String("fill")).toString();
            shape.stroke = a.value(QLatin1String("stroke")).toString();
            shape.dash = a.value(QLatin1String("stroke-dasharray")).toString();
            shape.group = group;
            if (name == QLatin1String("line")) {
                shape.points << QPointF(attribute(a, "x1"), attribute(a, "y1"))
                             << QPointF(attribute(a, "x2"), attribute(a, "y2"));
            } else if (name == QLatin1String("polyline") || name == QLatin1String("polygon")) {
                shape.points = pointList(a.value(QLatin1String("points")).toString());
            } else if (name == QLatin1String("circle")) {
                shape.centre = QPointF(attribute(a, "cx"), attribute(a, "cy"));
                shape.radius = attribute(a, "r");
            } else if (name == QLatin1String("rect")) {
                const QRectF rect(attribute(a, "x"), attribute(a, "y"), attribute(a, "width"), attribute(a, "height"));
                if (a.hasAttribute(QLatin1String("fill-opacity"))) {
                    parsed.patches << rect;
                    continue;
                }
                shape.element = QStringLiteral("polygon");
                shape.points << rect.topLeft() << rect.topRight() << rect.bottomRight() << rect.bottomLeft();
            } else if (name == QLatin1String("path")) {
                // "M x y A r r 0 0 1 x y A r r 0 0 1 x y": an arc through three points.
                const QStringList parts = a.value(QLatin1String("d"))
                                              .toString()
                                              .remove(QLatin1Char('M'))
                                              .replace(QLatin1Char('A'), QLatin1Char(' '))
                                              .split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (parts.size() != 16) {
                    parsed.error = QStringLiteral("unexpected path");
                    continue;
                }
                shape.element = QStringLiteral("arc");
                shape.radius = parts[2].toDouble();
                shape.points << QPointF(parts[0].toDouble(), parts[1].toDouble())
                             << QPointF(parts[7].toDouble(), parts[8].toDouble())
                             << QPointF(parts[14].toDouble(), parts[15].toDouble());
            } else {
                continue;
            }
            parsed.shapes << shape;
        }
    }
    if (reader.hasError())
        parsed.error = reader.errorString();
    return parsed;
}

// Degrees clockwise from up of a vector on screen (y down), in [0, 360).
double screenBearing(QPointF v)
{
    const double degrees = std::atan2(v.x(), -v.y()) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

double angleBetween(double a, double b) { return std::abs(std::remainder(a - b, 360.0)); }

// Every drawn line as straight pieces; circles and arcs as chords of at most 2°.
QList<QLineF> segments(const QList<Shape>& shapes)
{
    QList<QLineF> lines;
    for (const Shape& shape : shapes) {
        const QList<QPointF>& p = shape.points;
        if (shape.element == QLatin1String("circle")) {
            for (int i = 0; i < 180; ++i) {
                const double a = i * std::numbers::pi / 90, b = (i + 1) * std::numbers::pi / 90;
                lines << QLineF(shape.centre + shape.radius * QPointF(std::sin(a), -std::cos(a)),
                                shape.centre + shape.radius * QPointF(std::sin(b), -std::cos(b)));
            }
        } else if (shape.element == QLatin1String("arc")) {
            // Two clockwise pieces (start to middle, middle to end), each under a half
            // turn: its centre lies right of its chord on screen.
            for (int piece = 0; piece < 2; ++piece) {
                const QPointF from = p[piece], to = p[piece + 1];
                const QPointF chord = to - from;
                const double length = std::hypot(chord.x(), chord.y());
                if (length < 1e-9)
                    continue;
                const double h = std::sqrt(std::max(0.0, shape.radius * shape.radius - length * length / 4));
                const QPointF centre = (from + to) / 2 + QPointF(-chord.y(), chord.x()) * (h / length);
                const double start = screenBearing(from - centre);
                const double span = std::fmod(screenBearing(to - centre) - start + 360, 360);
                const int steps = std::max(1, static_cast<int>(std::ceil(span / 2)));
                for (int i = 0; i < steps; ++i) {
                    const double a = (start + span * i / steps) * std::numbers::pi / 180;
                    const double b = (start + span * (i + 1) / steps) * std::numbers::pi / 180;
                    lines << QLineF(centre + shape.radius * QPointF(std::sin(a), -std::cos(a)),
                                    centre + shape.radius * QPointF(std::sin(b), -std::cos(b)));
                }
            }
        } else {
            for (int i = 1; i < p.size(); ++i)
                lines << QLineF(p[i - 1], p[i]);
            if (shape.element == QLatin1String("polygon") && p.size() > 2)
                lines << QLineF(p.last(), p.first());
        }
    }
    return lines;
}

bool touches(const QRectF& box, const QLineF& line)
{
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& edge : edges)
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// The box a label takes: its light patch, or for a bare label its estimated text box.
QList<QPair<QString, QRectF>> labelBoxes(const Parsed& parsed)
{
    QList<QPair<QString, QRectF>> boxes;
    for (const TextItem& text : parsed.texts) {
        const auto patch = std::find_if(parsed.patches.begin(), parsed.patches.end(),
                                        [&](const QRectF& rect) { return rect.contains(text.at); });
        if (patch != parsed.patches.end()) {
            boxes << qMakePair(text.text, *patch);
            continue;
        }
        const diagram::Box box = diagram::textBox(text.text.toStdString(), {text.at.x(), text.at.y() - 0.35 * 12});
        boxes << qMakePair(text.text, QRectF(box.left, box.top, box.width, box.height));
    }
    return boxes;
}

// What is wrong with the labels of one panel: one that leaves the panel, sits on a
// line or on another label.
// Texts shown smaller than 14 px once the document is drawn parsed.width px wide, with
// their size: what a phone could not read.
QStringList textsBelow14Px(const Parsed& parsed)
{
    QStringList small;
    for (const TextItem& text : parsed.texts) {
        const double shown = text.fontSize * parsed.width / parsed.viewBoxWidth;
        if (!(shown >= 14 - 1e-9))
            small << QStringLiteral("%1 at %2 px").arg(text.text).arg(shown);
    }
    return small;
}

QStringList labelFaults(const std::string& panelSvg)
{
    const Parsed parsed = parse(panelSvg);
    const QList<QLineF> lines = segments(parsed.shapes);
    const QList<QPair<QString, QRectF>> boxes = labelBoxes(parsed);
    QStringList faults;
    const QRectF panel(0, 0, parsed.width, parsed.height);
    for (int i = 0; i < boxes.size(); ++i) {
        const auto& [text, box] = boxes[i];
        if (!panel.contains(box))
            faults << text + QStringLiteral(" leaves the panel");
        for (const QLineF& line : lines)
            if (touches(box, line)) {
                faults << text + QStringLiteral(" on the line %1,%2-%3,%4")
                                     .arg(line.x1())
                                     .arg(line.y1())
                                     .arg(line.x2())
                                     .arg(line.y2());
                break;
            }
        for (int j = i + 1; j < boxes.size(); ++j)
            if (box.intersects(boxes[j].second))
                faults << text + QStringLiteral(" on ") + boxes[j].first;
    }
    return faults;
}

// The label faults of an offset dish's panel, and what is wrong with its arrangement.
QStringList offsetPanelFaults(const std::string& panelSvg)
{
    QStringList faults = labelFaults(panelSvg);
    const Parsed parsed = parse(panelSvg);
    QRectF rim, side;
    std::optional<QLineF> beam, normal;
    for (const Shape& shape : parsed.shapes) {
        QPolygonF polygon;
        for (const QPointF& p : shape.points)
            polygon << p;
        if (shape.element == QLatin1String("polygon") && shape.fill == QLatin1String(diagram::colour::wholeDish))
            rim = polygon.boundingRect();
        else if (shape.group == QLatin1String("dxt-dish-side") && shape.element == QLatin1String("polygon")
                 && shape.fill == QLatin1String(diagram::colour::dial))
            side = polygon.boundingRect();
        else if (shape.group == QLatin1String("dxt-dish-side") && shape.element == QLatin1String("line")) {
            if (shape.stroke == QLatin1String(diagram::colour::satellite))
                beam = QLineF(shape.points[0], shape.points[1]);
            else if (shape.stroke == QLatin1String(diagram::colour::magnetic))
                normal = QLineF(shape.points[0], shape.points[1]);
            // Told apart by more than their colours: the normal dashed, the beam solid.
            if (shape.stroke == QLatin1String(diagram::colour::satellite) && !shape.dash.isEmpty())
                faults << QStringLiteral("the beam dashed");
            if (shape.stroke == QLatin1String(diagram::colour::magnetic) && shape.dash.isEmpty())
                faults << QStringLiteral("the normal solid");
        }
    }
    if (rim.isEmpty() || side.isEmpty() || !beam || !normal)
        return faults << QStringLiteral("no oval, side view or arrows");
    if (std::abs(rim.center().x() - parsed.width / 2) > 0.5)
        faults << QStringLiteral("the oval at %1 in %2").arg(rim.center().x()).arg(parsed.width);
    if (rim.intersects(side))
        faults << QStringLiteral("the side view on the oval");
    const auto distance = [](const QRectF& box, QPointF p) {
        return std::hypot(std::max({box.left() - p.x(), 0.0, p.x() - box.right()}),
                          std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()}));
    };
    int named = 0;
    for (const auto& [text, box] : labelBoxes(parsed)) {
        const bool beamWords = text.startsWith(QStringLiteral("波束"));
        const bool faceWords = text.startsWith(QStringLiteral("锅面"));
        if (beamWords || faceWords) {
            ++named;
            const QPointF own = (beamWords ? beam : normal)->p2(), other = (beamWords ? normal : beam)->p2();
            if (!side.contains(box) || distance(box, own) >= distance(box, other) || distance(box, own) > 20)
                faults << text + QStringLiteral(" not at its arrow's tip");
        } else if (text != QStringLiteral("侧视") && box.intersects(side)) {
            faults << text + QStringLiteral(" in the side view");
        }
    }
    if (named != 2)
        faults << QStringLiteral("%1 arrows named").arg(named);
    return faults;
}

QString allText(const Parsed& parsed)
{
    QString text;
    for (const TextItem& item : parsed.texts)
        text += item.text;
    return text;
}

const diagram::Panel kPanels[] = {diagram::Panel::mainRose, diagram::Panel::mainFeed, diagram::Panel::offsetRose,
                                  diagram::Panel::offsetFeed, diagram::Panel::dish};

QString panelName(diagram::Panel panel)
{
    switch (panel) {
    case diagram::Panel::mainRose: return QStringLiteral("main rose");
    case diagram::Panel::mainFeed: return QStringLiteral("main feed");
    case diagram::Panel::offsetRose: return QStringLiteral("offset rose");
    case diagram::Panel::offsetFeed: return QStringLiteral("offset feed");
    case diagram::Panel::dish: return QStringLiteral("dish");
    case diagram::Panel::sideView: return QStringLiteral("side view");
    }
    return {};
}

// The elevation of an offset dish's face (its rim plane's normal) where the vector model
// puts it: the beam to the main satellite turned by α down toward the feed arm about the
// horizontal across it.
double modelFaceElevation(const Calculated& calculated, long double alpha)
{
    const reference::Look look = reference::look(calculated.station, calculated.mainLongitude);
    const reference::LocalFrame frame = reference::localFrame(calculated.station);
    const reference::Vector3 beam = look.direction;
    const reference::Vector3 acrossBeam = reference::normalised(reference::cross(beam, frame.up));
    const reference::Vector3 lowered = reference::normalised(reference::cross(acrossBeam, beam));  // up, square to the beam
    const reference::Vector3 normal = std::cos(alpha) * beam - std::sin(alpha) * lowered;
    return static_cast<double>(std::asin(reference::dot(normal, frame.up)) * 180 / std::numbers::pi);
}

// The side view's lines as drawn, degrees above the horizon toward the satellite.
struct DrawnSideView {
    std::optional<double> normal, beam, rim;
};
DrawnSideView drawnSideView(const Parsed& parsed)
{
    DrawnSideView drawn;
    for (const Shape& shape : parsed.shapes) {
        if (shape.group != QLatin1String("dxt-dish-side") || shape.element != QLatin1String("line"))
            continue;
        const QPointF v = shape.points[1] - shape.points[0];
        const double aboveHorizon = std::atan2(-v.y(), v.x()) * 180 / std::numbers::pi;
        if (shape.stroke == QLatin1String(diagram::colour::magnetic))
            drawn.normal = aboveHorizon;
        else if (shape.stroke == QLatin1String(diagram::colour::satellite))
            drawn.beam = aboveHorizon;
        else if (shape.stroke == QLatin1String(diagram::colour::trueNorth))
            drawn.rim = aboveHorizon;
    }
    return drawn;
}

// The angle a drawn label names after "波束" or "锅面": "波束（仰角 43.4°）".
std::optional<double> namedAngle(const Parsed& parsed, const QString& name)
{
    for (const TextItem& item : parsed.texts)
        if (item.text.startsWith(name + QStringLiteral("（仰角 ")) && item.text.endsWith(QStringLiteral("°）")))
            return item.text.mid(name.size() + 4).chopped(2).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return std::nullopt;
}

void addCases()
{
    QTest::addColumn<Case>("c");
    QTest::newRow("北京, first worked case") << kFirstWorkedCase;
    QTest::newRow("北京, 已知 93.75") << Case{"110.5", "115.5", "北京", "", "", "93.75"};
    QTest::newRow("北京, satellites swapped") << Case{"115.5", "110.5", "北京", "150", "15", ""};
    QTest::newRow("北京, upper 计算") << Case{"110.5", "", "北京", "", "", ""};
    QTest::newRow("北京, coincident satellites") << Case{"110.0", "110.0", "北京", "150", "15", ""};
    QTest::newRow("上海, 已知 45") << Case{"100.5", "105.5", "上海", "", "", "45"};
    QTest::newRow("三亚, 已知, either side of south") << Case{"105.5", "115.5", "109.51;18.25", "", "", "60"};
    QTest::newRow("三亚, 180 x 25") << Case{"105.5", "115.5", "109.51;18.25", "180", "25", ""};
    QTest::newRow("漠河, third worked case") << Case{"125.0", "122.0", "122.37;53.48", "300", "40", ""};
    QTest::newRow("喀什, offset below the horizon") << Case{"76.5", "172", "喀什", "150", "15", ""};
    QTest::newRow("喀什, main below the horizon") << Case{"172", "76.5", "喀什", "150", "15", ""};
    QTest::newRow("Perth, satellites to the north") << Case{"110.5", "115.5", "115.86;-31.95", "150", "15", ""};
    QTest::newRow("北京, decimal comma") << Case{"110,5", "115,5", "116,46;39,92", "150", "15", "", ","};
}

// The picture with the lock lines of one band ("Ku", "C").
diagram::Layout layoutInBand(const calculator::Answer& answer, const QString& band)
{
    diagram::Options options;
    options.lockBand = band.toStdString();
    return diagram::layout(answer, options);
}

// A text without its spaces: lines wrap at them.
QString squeezed(QString text) { return text.remove(QLatin1Char(' ')); }

}  // namespace

class DiagramSvgTest : public QObject {
    Q_OBJECT

private slots:
    void wellFormed_data() { addCases(); }
    void wellFormed();
    void workedCaseTexts_data();
    void workedCaseTexts();
    void directionsAgreeWithVectorModel_data() { addCases(); }
    void directionsAgreeWithVectorModel();
    void labelsClearOfLines_data() { addCases(); }
    void labelsClearOfLines();
    void labelsClearOfLinesAcrossChina();
    void extraRaysAndLines();
    void narrowWidthStacksColumns_data();
    void narrowWidthStacksColumns();
    void phoneTextLargeEnough_data();
    void phoneTextLargeEnough();
    void lockLinesUnderEachColumn_data();
    void lockLinesUnderEachColumn();
    void circularLnbNotTurned_data();
    void circularLnbNotTurned();
    void offsetDishFromBehind_data();
    void offsetDishFromBehind();
    void offsetDishSideViewAlone_data();
    void offsetDishSideViewAlone();
    void sizesNoDishHas_data();
    void sizesNoDishHas();
    void mountSideView_data();
    void mountSideView();
};

void DiagramSvgTest::wellFormed()
{
    QFETCH(Case, c);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    const calculator::Answer& content = calculated->content;
    const diagram::Layout layout = diagram::layout(content);
    const std::string whole = diagram::svg(layout);
    QCOMPARE(whole, diagram::svg(content));

    const Parsed parsed = parse(whole);
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(parsed.title, QStringLiteral("碟向通 图示"));
    QVERIFY(parsed.description.contains(QString::fromStdString(guide::dateText(kMidsummer2026))));
    QVERIFY2(parsed.untitledImages.isEmpty(), qPrintable(parsed.untitledImages.join(QLatin1Char(' '))));
    for (const TextItem& text : parsed.texts)
        QVERIFY(!text.text.trimmed().isEmpty());
    QVERIFY(parsed.width > 0 && parsed.height > 0);
    QSvgRenderer wholeRenderer(QByteArray::fromStdString(whole));
    QVERIFY(wholeRenderer.isValid());

    // Each picture is there exactly when the calculation has it, alone and in the whole.
    const bool mainUp = !guide::isBelowHorizon(content.guide->main);
    const bool offsetUp = content.guide->offset && !guide::isBelowHorizon(*content.guide->offset);
    const QMap<diagram::Panel, bool> expected{{diagram::Panel::mainRose, true},
                                              {diagram::Panel::mainFeed, mainUp},
                                              {diagram::Panel::offsetRose, content.guide->offset.has_value()},
                                              {diagram::Panel::offsetFeed, offsetUp},
                                              {diagram::Panel::dish, content.pair && mainUp && offsetUp}};
    const QStringList ids = {"dxt-main-rose", "dxt-main-feed", "dxt-offset-rose", "dxt-offset-feed", "dxt-dish"};
    for (int i = 0; i < 5; ++i) {
        const diagram::Panel panel = kPanels[i];
        const std::string alone = diagram::panelSvg(layout, panel);
        QCOMPARE(!alone.empty(), expected[panel]);
        QCOMPARE(parsed.imageGroups.contains(ids[i]), expected[panel]);
        if (alone.empty())
            continue;
        const Parsed parsedAlone = parse(alone);
        QVERIFY2(parsedAlone.error.isEmpty(), qPrintable(panelName(panel) + parsedAlone.error));
        QVERIFY2(!parsedAlone.title.isEmpty() && !parsedAlone.description.isEmpty(), qPrintable(panelName(panel)));
        QSvgRenderer renderer(QByteArray::fromStdString(alone));
        QVERIFY2(renderer.isValid(), qPrintable(panelName(panel)));
        // Inside the document, within its width.
        const QPointF origin = parsed.origins.value(ids[i]);
        QVERIFY(origin.x() >= 0 && origin.x() + parsedAlone.width <= parsed.width);
        QVERIFY(origin.y() >= 0 && origin.y() + parsedAlone.height <= parsed.height);
    }
}

void DiagramSvgTest::workedCaseTexts_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("北京, first worked case")
        << kFirstWorkedCase
        << QStringList{"主星（东经 110.5°）", "偏星（东经 115.5°）", "两星夹角 5.74度，焦距 93.75",
                       "双焦距离 9.38cm", "偏焦平移 -9.36cm：向西 9.36cm", "偏焦垂移 -0.66cm：向下 0.66cm",
                       "锅面上第二馈源：向右 10.05cm，向下 1.19cm（从锅后看，对主高频头）", "向右 10.05cm", "向下 1.19cm",
                       "极化角 -7.07度", "高频头顺时针转 7.07°（从锅后看）", "仰角 43.40度", "日期 2026-07-02",
                       "角上小图是整面锅（口径 150）。", "整面锅", "主星馈源", "偏星馈源", "磁北", "卫星", "铅垂",
                       "北", "东", "南", "西"}
        << QStringList{"注意：", "不画锅边", "后画出"};
    QTest::newRow("北京, 已知: no rim")
        << Case{"110.5", "115.5", "北京", "", "", "93.75"}
        << QStringList{"焦距已知、口径未知：不画锅边。", "向西 9.36cm", "向右 11.17cm"}
        << QStringList{"整面锅", "注意："};
    QTest::newRow("北京, upper 计算")
        << Case{"110.5", "", "北京", "", "", ""}
        << QStringList{"主星（东经 110.5°）", "偏星按下方的“计算”后画出。", "从锅后看：第二馈源的位置（按比例）"
                                                                                 "按下方的“计算”后画出。"}
        << QStringList{"双焦距离", "偏星馈源", "窗口"};
    QTest::newRow("上海, 已知 45: feeds too close")
        << Case{"100.5", "105.5", "上海", "", "", "45"}
        << QStringList{"双焦距离 4.52cm", "注意：第二馈源离主馈源 5.44cm，小于馈源外径 6cm，两个馈源并排装不下。"}
        << QStringList{};
    QTest::newRow("三亚: the window's vertical shift the other way")
        << Case{"105.5", "115.5", "109.51;18.25", "180", "25", ""}
        << QStringList{"注意：偏焦垂移按仰角差分解，在锅面上方向相反；按图中位置装。"} << QStringList{};
    QTest::newRow("喀什, 172 below the horizon")
        << Case{"76.5", "172", "喀什", "150", "15", ""}
        << QStringList{"注意：偏星：卫星在地平线以下，收不到（仰角", "卫星在地平线以下，收不到，不装高频头。",
                       "卫星在地平线以下，收不到，不画第二馈源。", "双焦距离"}
        << QStringList{"偏星馈源", "锅面上第二馈源", "整面锅"};
    QTest::newRow("decimal comma")
        << Case{"110,5", "115,5", "116,46;39,92", "150", "15", "", ","}
        << QStringList{"双焦距离 9,38cm", "向西 9,36cm", "向右 10,05cm", "高频头顺时针转 7,07°（从锅后看）"}
        << QStringList{"9.36"};
}

void DiagramSvgTest::workedCaseTexts()
{
    QFETCH(Case, c);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    const Parsed parsed = parse(diagram::svg(calculated->content));
    // Wrapped lines read on: the texts in document order, joined.
    const QString text = allText(parsed);
    for (const QString& words : present)
        QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not in ") + text));
    for (const QString& words : absent)
        QVERIFY2(!text.contains(words), qPrintable(words + QStringLiteral(" in ") + text));
    // Cautions read as the picture's own words and in its description.
    for (const calculator::Warning& caution : calculator::allWarnings(calculated->content))
        QVERIFY(parsed.description.contains(QStringLiteral("注意：") + QString::fromStdString(caution.sentence)));
}

void DiagramSvgTest::directionsAgreeWithVectorModel()
{
    QFETCH(Case, c);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    const calculator::Answer& content = calculated->content;
    const diagram::Layout layout = diagram::layout(content);
    const reference::Station station = calculated->station;
    const double declination
        = magnetic::declination(static_cast<double>(station.latitude), static_cast<double>(station.longitude), 0,
                                kMidsummer2026);

    for (const bool offset : {false, true}) {
        if (offset && !content.guide->offset)
            continue;
        const double longitude = offset ? calculated->offsetLongitude : calculated->mainLongitude;
        const reference::Look look = reference::look(station, longitude);
        const Parsed rose
            = parse(diagram::panelSvg(layout, offset ? diagram::Panel::offsetRose : diagram::Panel::mainRose));
        // The satellite's line, the needle toward magnetic north, and the arc the compass
        // reads from the needle clockwise to the satellite.
        QPointF centre;
        for (const Shape& shape : rose.shapes)
            if (shape.element == QLatin1String("circle") && shape.radius > 20)
                centre = shape.centre;
        int checked = 0;
        for (const Shape& shape : rose.shapes) {
            if (shape.element == QLatin1String("line") && shape.stroke == QLatin1String("#1565C0")) {
                QVERIFY(QLineF(shape.points[0], centre).length() < 0.02);
                QVERIFY2(angleBetween(screenBearing(shape.points[1] - centre), look.bearing) < 0.05,
                         qPrintable(QString::number(screenBearing(shape.points[1] - centre))));
                ++checked;
            } else if (shape.element == QLatin1String("polygon") && shape.fill == QLatin1String("#C62828")) {
                QVERIFY(angleBetween(screenBearing(shape.points[0] - centre), declination) < 0.05);
                ++checked;
            } else if (shape.element == QLatin1String("arc")) {
                QVERIFY(angleBetween(screenBearing(shape.points[0] - centre), declination) < 0.05);
                QVERIFY(angleBetween(screenBearing(shape.points[2] - centre), look.bearing) < 0.05);
                // Clockwise: the middle lies half the compass bearing on from the needle.
                const double compass = std::fmod(look.bearing - declination + 360, 360);
                QVERIFY(angleBetween(screenBearing(shape.points[1] - centre), declination + compass / 2) < 0.1);
                ++checked;
            }
        }
        QCOMPARE(checked, 3);

        // The feed turned the way the vector model turns the polarisation seen from behind.
        const diagram::SatelliteColumn& column = offset ? *layout.offset : layout.main;
        if (look.elevation < 0) {
            QVERIFY(!column.feed);
            continue;
        }
        const double skew = reference::skewFromBehind(station, longitude);
        const Parsed feed
            = parse(diagram::panelSvg(layout, offset ? diagram::Panel::offsetFeed : diagram::Panel::mainFeed));
        QVERIFY(feed.turns.contains(QString()));
        const double drawn = feed.turns.value(QString());
        QVERIFY2(std::abs(drawn - skew) < 0.35, qPrintable(QStringLiteral("%1 / %2").arg(drawn).arg(skew)));
        QCOMPARE(drawn > 0, skew > 0);
        QVERIFY(std::abs(column.feed->turn - drawn) <= 0.005);
    }

    if (!layout.dish)
        return;
    // The second feed where the model images the offset satellite, seen from behind.
    const reference::FeedOffset model
        = reference::feedOffset(station, calculated->mainLongitude, calculated->offsetLongitude,
                                calculated->focalLength);
    const Parsed dish = parse(diagram::panelSvg(layout, diagram::Panel::dish));
    QPointF mainFeed, secondFeed;
    for (const Shape& shape : dish.shapes)
        if (shape.element == QLatin1String("circle") && shape.radius == 5)
            (shape.fill == QLatin1String("#1565C0") ? secondFeed : mainFeed) = shape.centre;
    const QPointF drawn = secondFeed - mainFeed;
    QVERIFY(std::abs(drawn.x() - layout.dish->secondFeed.x) < 0.01);
    QVERIFY(std::abs(drawn.y() - layout.dish->secondFeed.y) < 0.01);
    if (model.distance < 0.01) {
        QCOMPARE(drawn, QPointF());
        return;
    }
    const double modelDirection = std::atan2(model.right, model.up) * 180 / std::numbers::pi;
    QVERIFY2(angleBetween(screenBearing(drawn), modelDirection) < 0.1,
             qPrintable(QStringLiteral("%1 / %2").arg(screenBearing(drawn)).arg(modelDirection)));
    const QString text = allText(dish);
    QVERIFY(text.contains(model.right > 0 ? QStringLiteral("向右 ") : QStringLiteral("向左 ")));
    QVERIFY(text.contains(model.up > 0 ? QStringLiteral("向上 ") : QStringLiteral("向下 ")));
    // The rim with the diameter only.
    QCOMPARE(layout.dish->rimDrawn, !c.diameter.isEmpty() && c.focalLength.isEmpty());
}

void DiagramSvgTest::labelsClearOfLines()
{
    QFETCH(Case, c);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    const diagram::Layout layout = diagram::layout(calculated->content);
    for (const diagram::Panel panel : kPanels) {
        const std::string svg = diagram::panelSvg(layout, panel);
        if (svg.empty())
            continue;
        const QStringList faults = labelFaults(svg);
        QVERIFY2(faults.isEmpty(), qPrintable(panelName(panel) + QStringLiteral(": ") + faults.join(QLatin1Char(';'))));
    }
}

void DiagramSvgTest::labelsClearOfLinesAcrossChina()
{
    // Stations over China and around it, with satellites east and west: every label
    // clear. (Far south, with a satellite well west of north and the compass arc round
    // most of the dial, a rose can have no clear place left.)
    QStringList faults;
    int pictures = 0;
    for (int latitude = 5; latitude <= 55; latitude += 5)
        for (int longitude = 75; longitude <= 135; longitude += 15)
            for (const auto& [main, offset] : {std::pair{"110.5", "115.5"}, std::pair{"76.5", "87.5"},
                                               std::pair{"134", "125"}, std::pair{"87.5", "105.5"}}) {
                const Case c{main, offset, QStringLiteral("%1;%2").arg(longitude).arg(latitude), "120", "12", ""};
                const std::optional<Calculated> calculated = calculate(c);
                if (!calculated)
                    continue;
                const diagram::Layout layout = diagram::layout(calculated->content);
                for (const diagram::Panel panel : kPanels) {
                    const std::string svg = diagram::panelSvg(layout, panel);
                    if (svg.empty())
                        continue;
                    ++pictures;
                    for (const QString& fault : labelFaults(svg))
                        faults << QStringLiteral("%1 %2 at %3: %4 %5").arg(main, offset, c.place, panelName(panel), fault);
                }
            }
    QVERIFY(pictures > 200);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void DiagramSvgTest::extraRaysAndLines()
{
    // Another part of the program adds a ray and sentences to one satellite's column.
    const std::optional<Calculated> calculated = calculate(kFirstWorkedCase);
    QVERIFY(calculated);
    diagram::Extras extras;
    extras.main.rays.push_back({135.0, "#E66A00", "影子", "橙线指影子，方位 135°"});
    extras.main.lines = {"太阳：第一句。", "第二句写得很长，长到一行放不下，要折成两行才能放进这一栏里。"};
    const diagram::Layout layout = diagram::layout(calculated->content, {}, extras);
    const Parsed rose = parse(diagram::panelSvg(layout, diagram::Panel::mainRose));
    QVERIFY(rose.description.endsWith(QStringLiteral("；橙线指影子，方位 135°")));
    int rays = 0;
    for (const Shape& shape : rose.shapes)
        if (shape.element == QLatin1String("line") && shape.stroke == QLatin1String("#E66A00")) {
            ++rays;
            QVERIFY(angleBetween(screenBearing(shape.points[1] - shape.points[0]), 135) < 0.05);
        }
    QCOMPARE(rays, 1);
    QVERIFY(allText(rose).contains(QStringLiteral("影子")));
    QVERIFY(allText(rose).contains(QStringLiteral("卫星")));
    const QStringList faults = labelFaults(diagram::panelSvg(layout, diagram::Panel::mainRose));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char(';'))));
    // The lines at the foot of the main column only, wrapped to it.
    const Parsed whole = parse(diagram::svg(layout));
    QVERIFY(allText(whole).contains(QStringLiteral("太阳：第一句。第二句写得很长")));
    const Parsed offsetRose = parse(diagram::panelSvg(layout, diagram::Panel::offsetRose));
    QVERIFY(!allText(offsetRose).contains(QStringLiteral("影子")));
    double lowest = 0;
    for (const TextItem& text : whole.texts)
        if (text.group.isEmpty() && text.at.x() < diagram::kRoseSide)
            lowest = std::max(lowest, text.at.y());
    for (const TextItem& text : whole.texts)
        if (text.text.startsWith(QStringLiteral("第二句")))
            QCOMPARE(text.at.y() < lowest, true);
}

void DiagramSvgTest::narrowWidthStacksColumns_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("rows");
    QTest::newRow("natural") << 0.0 << 1;
    QTest::newRow("phone, 360") << 360.0 << 3;
    QTest::newRow("two columns fit, 560") << 560.0 << 2;
}

void DiagramSvgTest::narrowWidthStacksColumns()
{
    QFETCH(double, width);
    QFETCH(int, rows);
    const std::optional<Calculated> calculated = calculate(kFirstWorkedCase);
    QVERIFY(calculated);
    diagram::Options options;
    options.widthPx = width;
    const Parsed parsed = parse(diagram::svg(calculated->content, options));
    if (width > 0)
        QCOMPARE(parsed.width, width);
    QSet<double> tops;
    for (const char* id : {"dxt-main-rose", "dxt-offset-rose", "dxt-dish"})
        tops << parsed.origins.value(QLatin1String(id)).y();
    QCOMPARE(tops.size(), rows);
    // Every text line within the width by the estimate that placed it.
    for (const TextItem& text : parsed.texts) {
        const double right = text.anchor.isEmpty()
            ? text.at.x() + diagram::textWidth(text.text.toStdString())
            : parsed.origins.value(text.group).x() + text.at.x() + diagram::textWidth(text.text.toStdString()) / 2;
        QVERIFY2(right <= parsed.width, qPrintable(text.text));
    }
}

void DiagramSvgTest::phoneTextLargeEnough_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<double>("width");
    const QList<QPair<const char*, Case>> cases{
        {"first worked case", kFirstWorkedCase},
        {"已知 93.75", Case{"110.5", "115.5", "北京", "", "", "93.75"}},
        {"upper 计算", Case{"110.5", "", "北京", "", "", ""}},
        {"三亚, 180 x 25", Case{"105.5", "115.5", "109.51;18.25", "180", "25", ""}},
        {"漠河", Case{"125.0", "122.0", "122.37;53.48", "300", "40", ""}},
        {"喀什, offset below", Case{"76.5", "172", "喀什", "150", "15", ""}},
        {"Perth", Case{"110.5", "115.5", "115.86;-31.95", "150", "15", ""}}};
    // 360: the phone's width; 328 and 300: the picture's place on it inside the page's padding.
    for (const double width : {360.0, 328.0, 300.0})
        for (const auto& [name, c] : cases)
            QTest::addRow("%s, %g px", name, width) << c << width;
}

void DiagramSvgTest::phoneTextLargeEnough()
{
    QFETCH(Case, c);
    QFETCH(double, width);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    diagram::Options options;
    options.widthPx = width;
    const diagram::Layout layout = diagram::layout(calculated->content, options);
    const Parsed parsed = parse(diagram::svg(layout));
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    // Shown `width` px wide, as the page does: every text at least 14 px.
    QCOMPARE(parsed.width, width);
    QVERIFY(parsed.viewBoxWidth > 0 && !parsed.texts.isEmpty());
    const QStringList small = textsBelow14Px(parsed);
    QVERIFY2(small.isEmpty(), qPrintable(small.join(QLatin1Char(';'))));
    // Everything inside the viewBox, each panel's labels off its lines.
    for (const TextItem& text : parsed.texts) {
        const double half = diagram::textWidth(text.text.toStdString()) / 2;
        const double left = text.anchor.isEmpty() ? text.at.x() : parsed.origins.value(text.group).x() + text.at.x() - half;
        QVERIFY2(left >= 0 && left + 2 * half <= parsed.viewBoxWidth + 1e-6, qPrintable(text.text));
    }
    for (const diagram::Panel panel : kPanels) {
        const std::string alone = diagram::panelSvg(layout, panel);
        if (alone.empty())
            continue;
        const Parsed panelParsed = parse(alone);
        const QStringList faults = labelFaults(alone);
        QVERIFY2(faults.isEmpty(), qPrintable(panelName(panel) + QStringLiteral(": ") + faults.join(QLatin1Char(';'))));
        QVERIFY2(panelParsed.width <= parsed.viewBoxWidth, qPrintable(panelName(panel)));
    }
    // The desktop's picture is left as it was: no width, no scaling.
    const Parsed natural = parse(diagram::svg(calculated->content));
    QCOMPARE(natural.width, natural.viewBoxWidth);
    QCOMPARE(natural.fontSize, diagram::kFontSize);
}

void DiagramSvgTest::lockLinesUnderEachColumn_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<QString>("band");
    QTest::newRow("110.5 (two rows) and 115.5, Ku") << kFirstWorkedCase << QStringLiteral("Ku");
    QTest::newRow("110.5 and 115.5, C") << kFirstWorkedCase << QStringLiteral("C");
    QTest::newRow("an empty slot, upper 计算") << Case{"101.3", "", "北京", "", "", ""} << QStringLiteral("Ku");
    QTest::newRow("decimal comma") << Case{"110,5", "115,5", "116,46;39,92", "150", "15", "", ","} << QStringLiteral("Ku");
}

void DiagramSvgTest::lockLinesUnderEachColumn()
{
    QFETCH(Case, c);
    QFETCH(QString, band);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    const calculator::Answer& answer = calculated->content;
    const diagram::Layout layout = layoutInBand(answer, band);
    // Lines wrap at spaces, so compared without them (squeezed).
    const Parsed parsed = parse(diagram::svg(layout));
    for (const bool offset : {false, true}) {
        if (offset && !answer.offset)
            continue;
        const calculator::SatelliteAnswer& satellite = offset ? *answer.offset : answer.main;
        const diagram::SatelliteWords& words = offset ? *layout.words.offset : layout.words.main;
        QCOMPARE(words.lockLines.size(), std::max<std::size_t>(1, satellite.current.size()));
        for (std::size_t i = 0; i < satellite.current.size(); ++i) {
            const calculator::CurrentSatelliteRow& row = satellite.current[i];
            const QString line = QString::fromStdString(words.lockLines[i]);
            QVERIFY2(line.contains(QString::fromStdString(calculator::lockLine(row, band.toStdString(), answer.decimalSeparator))), qPrintable(line));
            QVERIFY2(line.endsWith(QStringLiteral("（%1 整理）").arg(QString::fromStdString(row.checked))), qPrintable(line));
            QCOMPARE(line.startsWith(QString::fromStdString(row.name)), satellite.current.size() > 1);
        }
        if (satellite.current.empty())
            QCOMPARE(words.lockLines.front(), calculator::lockLine({}, band.toStdString()));
        // Drawn in the satellite's column, below its pictures.
        const diagram::SatelliteColumn& column = offset ? *layout.offset : layout.main;
        const diagram::Placed& lowest = column.feed ? column.feedPlace : column.rosePlace;
        for (const std::string& line : words.lockLines) {
            const QString wanted = squeezed(QString::fromStdString(line));
            QVERIFY2(squeezed(allText(parsed)).contains(wanted), qPrintable(wanted));
            const auto first = std::find_if(parsed.texts.begin(), parsed.texts.end(), [&](const TextItem& text) {
                return text.group.isEmpty() && text.text.size() > 3 && wanted.startsWith(squeezed(text.text));
            });
            QVERIFY2(first != parsed.texts.end(), qPrintable(wanted));
            const auto heading = std::find_if(parsed.texts.begin(), parsed.texts.end(), [&](const TextItem& text) {
                return text.group.isEmpty() && text.text == QString::fromStdString(words.heading);
            });
            QVERIFY(heading != parsed.texts.end());
            QCOMPARE(first->at.x(), heading->at.x());
            QVERIFY(first->at.y() > lowest.origin.y + lowest.side);
        }
    }
    // The table's own rows for the first worked case: 中星10R (which replaced 中星10号; no
    // source gives its carriers yet) and 中星16号 share 110.5°.
    if (c.main == QLatin1String("110.5")) {
        QVERIFY(layout.words.main.lockLines.size() >= 2);
        QVERIFY2(layout.words.main.lockLines.front().starts_with("中星10R 暂无锁星参考（"),
                 layout.words.main.lockLines.front().c_str());
    }
}

// A satellite whose row is circular in the band chosen: the LNB part says it is not turned
// (the core's sentence) and draws it upright; in another band, or beside it, the turn.
void DiagramSvgTest::circularLnbNotTurned_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<QString>("band");
    QTest::addColumn<bool>("mainCircular");
    QTest::addColumn<bool>("offsetCircular");
    QTest::addColumn<QString>("circular");  // the sentence, where a block is circular
    const QString ku = QStringLiteral("圆极化：高频头不用转（本振 10750 的圆极化高频头）");
    const Case directToHome{"92.2", "", "北京", "", "", ""};
    QTest::newRow("户户通 alone, Ku: circular by its notes") << directToHome << "Ku" << true << false << ku;
    QTest::newRow("户户通 beside 中星10R")
        << Case{"110.5", "92.2", "北京", "150", "15", ""} << "Ku" << false << true << ku;
    QTest::newRow("户户通 with the C band chosen: the turn") << directToHome << "C" << false << false << QString();
    // 140°E: the slot's first row, 快车AM5号, names the block: right-hand C, one vertical Ku.
    const Case express{"140.0", "", "北京", "", "", ""};
    QTest::newRow("快车AM5号, C: by its right-hand carriers")
        << express << "C" << true << false << QStringLiteral("圆极化：高频头不用转（本振 5150 的圆极化高频头）");
    QTest::newRow("快车AM5号, Ku: its vertical carrier, the turn") << express << "Ku" << false << false << QString();
}

void DiagramSvgTest::circularLnbNotTurned()
{
    QFETCH(Case, c);
    QFETCH(QString, band);
    QFETCH(bool, mainCircular);
    QFETCH(bool, offsetCircular);
    QFETCH(QString, circular);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    const calculator::Answer& answer = calculated->content;
    const diagram::Layout layout = layoutInBand(answer, band);
    const QString text = squeezed(allText(parse(diagram::svg(layout))));
    for (const bool offset : {false, true}) {
        if (offset && !answer.offset)
            continue;
        const bool expected = offset ? offsetCircular : mainCircular;
        const diagram::SatelliteWords& words = offset ? *layout.words.offset : layout.words.main;
        const calculator::SatelliteAnswer& satellite = offset ? *answer.offset : answer.main;
        QCOMPARE(words.skewLines.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(words.skewLines[0]),
                 QStringLiteral("极化角 ") + QString::fromStdString(satellite.polarisation.text));
        const QString lnb = QString::fromStdString(words.skewLines[1]);
        QCOMPARE(lnb == circular, expected);
        QCOMPARE(lnb.startsWith(QStringLiteral("高频头顺时针转 ")) || lnb.startsWith(QStringLiteral("高频头逆时针转 ")),
                 !expected);
        const QString description = QString::fromStdString(words.feedDescription);
        QCOMPARE(description.contains(QStringLiteral("圆极化")), expected);
        QVERIFY(!expected || description.endsWith(circular));
        const Parsed feed = parse(diagram::panelSvg(layout, offset ? diagram::Panel::offsetFeed : diagram::Panel::mainFeed));
        QVERIFY(feed.turns.contains(QString()));
        if (expected)
            QCOMPARE(feed.turns.value(QString()), 0.0);
        else
            QVERIFY(feed.turns.value(QString()) != 0);
    }
    QCOMPARE(text.contains(squeezed(QStringLiteral("圆极化：高频头不用转"))), mainCircular || offsetCircular);
    const bool anyTurn = !mainCircular || (answer.offset && !offsetCircular);
    QCOMPARE(text.contains(QStringLiteral("顺时针")) || text.contains(QStringLiteral("逆时针")), anyTurn);
}

void DiagramSvgTest::offsetDishFromBehind_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<QString>("faceTiltWords");  // empty: as the core words it
    // W 60, H 66.2 (α 25.0°), d 4.97: r0 50 cm, the README's offset dish.
    const QString rim = QStringLiteral("60;66.2;4.97");
    Case first = kFirstWorkedCase;
    first.offsetRim = rim;
    QTest::newRow("北京, first worked case: right and down") << first << QString();
    Case swapped{"115.5", "110.5", "北京", "150", "15", ""};
    swapped.offsetRim = rim;
    QTest::newRow("北京, 115.5 and 110.5: left and up") << swapped << QStringLiteral("锅面仰角 18.8°（比卫星仰角低 25.0°）");
    Case far{"110.5", "125", "北京", "150", "15", ""};
    far.offsetRim = rim;
    QTest::newRow("北京, 110.5 and 125") << far << QString();
    Case perth{"110.5", "115.5", "115.86;-31.95", "150", "15", ""};
    perth.offsetRim = rim;
    QTest::newRow("Perth, satellites to the north") << perth << QString();
    Case low{"130", "134", "75.99;39.47", "150", "15", ""};
    low.offsetRim = rim;
    QTest::newRow("喀什, 130 and 134: the face below the horizon") << low << QString();
    Case high{"105.5", "110.5", "103.8;1.3", "150", "15", ""};
    high.offsetRim = rim;
    QTest::newRow("新加坡, the beam near the zenith") << high << QString();
    Case comma{"110,5", "115,5", "116,46;39,92", "150", "15", "", ","};
    comma.offsetRim = QStringLiteral("60;66,2;4,97");
    QTest::newRow("decimal comma") << comma << QString();
}

void DiagramSvgTest::offsetDishFromBehind()
{
    QFETCH(Case, c);
    QFETCH(QString, faceTiltWords);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    const calculator::Answer& answer = calculated->content;
    QVERIFY(answer.dish && answer.dish->type == optics::DishType::offset);
    const diagram::Layout layout = diagram::layout(answer);
    QVERIFY(layout.dish && layout.dish->offsetDish);
    const std::string panel = diagram::panelSvg(layout, diagram::Panel::dish);
    const Parsed dish = parse(panel);
    QVERIFY2(dish.error.isEmpty(), qPrintable(dish.error));
    QVERIFY(QSvgRenderer(QByteArray::fromStdString(panel)).isValid());
    const double unitsPerCm = layout.dish->unitsPerLength;

    // The oval rim, W wide and H tall to scale.
    QRectF rim;
    QPointF mainFeed, secondFeed;
    double mainRadius = 0, secondRadius = 0;
    QLineF arm;
    for (const Shape& shape : dish.shapes) {
        if (shape.element == QLatin1String("polygon") && shape.fill == QLatin1String(diagram::colour::wholeDish)) {
            QPolygonF polygon;
            for (const QPointF& p : shape.points)
                polygon << p;
            rim = polygon.boundingRect();
        } else if (shape.element == QLatin1String("circle") && shape.stroke == QLatin1String("#000000")) {
            const bool second = shape.fill == QLatin1String(diagram::colour::satellite);
            (second ? secondFeed : mainFeed) = shape.centre;
            (second ? secondRadius : mainRadius) = shape.radius;
        } else if (shape.element == QLatin1String("line") && shape.group.isEmpty() && shape.stroke == QLatin1String(diagram::colour::outline)
                   && shape.points[0].y() > shape.points[1].y() && std::abs(shape.points[0].x() - shape.points[1].x()) < 0.01) {
            arm = QLineF(shape.points[0], shape.points[1]);
        }
    }
    QVERIFY(!rim.isEmpty());
    QVERIFY2(std::abs(rim.width() - 60 * unitsPerCm) < 0.5, qPrintable(QString::number(rim.width())));
    QVERIFY2(std::abs(rim.height() - 66.2 * unitsPerCm) < 0.5, qPrintable(QString::number(rim.height())));
    // The arm from the rim's lowest point up to the main feed, which sits inside the oval.
    QVERIFY(!arm.isNull());
    QVERIFY(std::abs(arm.p1().y() - rim.bottom()) < 0.5 && std::abs(arm.p1().x() - rim.center().x()) < 0.5);
    QVERIFY(QLineF(arm.p2(), mainFeed).length() < 0.01);
    QVERIFY(mainFeed.y() < rim.bottom() && mainFeed.y() > rim.center().y());
    // The feeds as wide as the dish's default feed, to the same scale.
    QCOMPARE(mainRadius, std::round(answer.feedWidthCm / 2 * unitsPerCm * 100) / 100);
    QCOMPARE(secondRadius, mainRadius);

    // The second feed at the answer's place, on the side the vector model images the
    // offset satellite, as seen from behind.
    const QPointF drawn = secondFeed - mainFeed;
    const calculator::FeedPlace& place = *answer.feed->place;
    QVERIFY(std::abs(drawn.x() - place.right * unitsPerCm) < 0.1);
    QVERIFY(std::abs(-drawn.y() - place.up * unitsPerCm) < 0.1);
    const reference::FeedOffset model = reference::feedOffset(calculated->station, calculated->mainLongitude,
                                                              calculated->offsetLongitude, answer.dish->focusToCentre);
    QVERIFY(std::abs(model.up) > 0.05);
    QCOMPARE(drawn.x() > 0, model.right > 0);
    QCOMPARE(drawn.y() < 0, model.up > 0);
    const QString text = allText(dish);
    QVERIFY(text.contains(model.right > 0 ? QStringLiteral("向右 ") : QStringLiteral("向左 ")));
    QVERIFY(text.contains(model.up > 0 ? QStringLiteral("向上 ") : QStringLiteral("向下 ")));

    // The side view: the beam at the main satellite's elevation, the rim plane's normal
    // where the vector model puts it (the beam turned by α down toward the feed arm about
    // the horizontal across it), the rim square to the normal.
    const reference::Look look = reference::look(calculated->station, calculated->mainLongitude);
    const double normalElevation = modelFaceElevation(*calculated, std::acos(60 / 66.2L));
    const DrawnSideView drawnSide = drawnSideView(dish);
    const std::optional<double> drawnNormal = drawnSide.normal, drawnBeam = drawnSide.beam, drawnRim = drawnSide.rim;
    QVERIFY(drawnNormal && drawnBeam && drawnRim);
    // Named in the picture with the model's angles: as near as the drawn ones, and half
    // a tenth for the rounding of the words.
    const std::optional<double> namedBeam = namedAngle(dish, QStringLiteral("波束")),
                                namedFace = namedAngle(dish, QStringLiteral("锅面"));
    QVERIFY2(namedBeam && namedFace, qPrintable(allText(dish)));
    QVERIFY2(std::abs(*namedBeam - static_cast<double>(look.elevation)) < 0.1, qPrintable(QStringLiteral("%1 / %2").arg(*namedBeam).arg(double(look.elevation), 0, 'f', 4)));
    QVERIFY2(std::abs(*namedFace - normalElevation) < 0.15, qPrintable(QString::number(*namedFace)));
    QVERIFY2(std::abs(*drawnBeam - static_cast<double>(look.elevation)) < 0.05,
             qPrintable(QStringLiteral("%1 / %2").arg(*drawnBeam).arg(double(look.elevation))));
    QVERIFY2(std::abs(*drawnNormal - normalElevation) < 0.1,
             qPrintable(QStringLiteral("%1 / %2").arg(*drawnNormal).arg(normalElevation)));
    QVERIFY(std::abs(std::remainder(*drawnRim - *drawnNormal, 180.0)) > 89.9);
    // The words under the picture, the core's own.
    const QString whole = allText(parse(diagram::svg(layout)));
    const QString words = QString::fromStdString(
        calculator::faceTiltSentence(*answer.dish, answer.main.faceTilt->text, answer.decimalSeparator));
    QVERIFY2(whole.contains(words), qPrintable(whole));
    if (!faceTiltWords.isEmpty())
        QCOMPARE(words, faceTiltWords);
    QVERIFY(!whole.contains(QStringLiteral("偏焦平移")));
    QVERIFY(whole.contains(QString::fromStdString(calculator::dishLine(*answer.dish, answer.decimalSeparator))));

    // Labels off the lines, at the desktop's size and on a phone with text of 14 px; the
    // oval centred, the side view apart from it, each arrow's words at its own tip and
    // the feeds' words outside the side view.
    QStringList faults = offsetPanelFaults(panel);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char(';'))));
    for (const double width : {360.0, 328.0, 300.0}) {
        diagram::Options options;
        options.widthPx = width;
        const diagram::Layout phone = diagram::layout(answer, options);
        const Parsed parsed = parse(diagram::svg(phone));
        const QStringList small = textsBelow14Px(parsed);
        QVERIFY2(small.isEmpty(), qPrintable(small.join(QLatin1Char(';'))));
        faults = offsetPanelFaults(diagram::panelSvg(phone, diagram::Panel::dish));
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(width) + QStringLiteral(": ") + faults.join(QLatin1Char(';'))));
    }
}

void DiagramSvgTest::offsetDishSideViewAlone_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<bool>("drawn");
    const QString rim = QStringLiteral("60;66.2;4.97");
    Case beijing{"110.5", "", "北京", "150", "15", ""};
    QTest::newRow("北京, 正馈") << beijing << false;
    beijing.offsetRim = rim;
    QTest::newRow("北京, 偏馈") << beijing << true;
    Case perth{"110.5", "", "115.86;-31.95", "150", "15", ""};
    perth.offsetRim = rim;
    QTest::newRow("Perth, the satellite to the north") << perth << true;
    Case high{"105.5", "", "103.8;1.3", "150", "15", ""};
    high.offsetRim = rim;
    QTest::newRow("新加坡, the beam near the zenith") << high << true;
    Case below{"172", "", "喀什", "150", "15", ""};
    below.offsetRim = rim;
    QTest::newRow("喀什, 172 below the horizon: nothing to aim") << below << false;
    Case comma{"110,5", "", "116,46;39,92", "150", "15", "", ","};
    comma.offsetRim = QStringLiteral("60;66,2;4,97");
    QTest::newRow("decimal comma") << comma << true;
}

void DiagramSvgTest::offsetDishSideViewAlone()
{
    QFETCH(Case, c);
    QFETCH(bool, drawn);
    const std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    const calculator::Answer& answer = calculated->content;
    const diagram::Layout layout = diagram::layout(answer);
    QVERIFY(!layout.dish);
    const std::string panel = diagram::panelSvg(layout, diagram::Panel::sideView);
    const QString whole = allText(parse(diagram::svg(layout)));
    QCOMPARE(!panel.empty(), drawn);
    QCOMPARE(whole.contains(QStringLiteral("锅面仰角")), drawn);
    if (!drawn)
        return;
    const Parsed side = parse(panel);
    QVERIFY2(side.error.isEmpty(), qPrintable(side.error));
    QVERIFY(QSvgRenderer(QByteArray::fromStdString(panel)).isValid());
    QVERIFY(side.height < side.width);

    // The same side view as with a pair: the beam at the main satellite's elevation, the
    // face where the vector model puts it, each named; the core's sentence beneath.
    const reference::Look look = reference::look(calculated->station, calculated->mainLongitude);
    const double normalElevation = modelFaceElevation(*calculated, std::acos(60 / 66.2L));
    const DrawnSideView lines = drawnSideView(side);
    QVERIFY(lines.normal && lines.beam && lines.rim);
    QVERIFY2(std::abs(*lines.beam - static_cast<double>(look.elevation)) < 0.05, qPrintable(QString::number(*lines.beam)));
    QVERIFY2(std::abs(*lines.normal - normalElevation) < 0.1, qPrintable(QString::number(*lines.normal)));
    QVERIFY(std::abs(std::remainder(*lines.rim - *lines.normal, 180.0)) > 89.9);
    const std::optional<double> namedBeam = namedAngle(side, QStringLiteral("波束")),
                                namedFace = namedAngle(side, QStringLiteral("锅面"));
    QVERIFY2(namedBeam && namedFace, qPrintable(allText(side)));
    QVERIFY(std::abs(*namedBeam - static_cast<double>(look.elevation)) < 0.1);
    QVERIFY(std::abs(*namedFace - normalElevation) < 0.15);
    QVERIFY2(whole.contains(QString::fromStdString(
                 calculator::faceTiltSentence(*answer.dish, answer.main.faceTilt->text, answer.decimalSeparator))),
             qPrintable(whole));
    QVERIFY(whole.contains(QString::fromStdString(calculator::dishLine(*answer.dish, answer.decimalSeparator))));
    QStringList faults = labelFaults(panel);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char(';'))));

    // On a phone: text of 14 px, the view inside the picture, its labels off its lines.
    for (const double width : {360.0, 328.0, 300.0}) {
        diagram::Options options;
        options.widthPx = width;
        const diagram::Layout phone = diagram::layout(answer, options);
        const Parsed parsed = parse(diagram::svg(phone));
        const QStringList small = textsBelow14Px(parsed);
        QVERIFY2(small.isEmpty(), qPrintable(small.join(QLatin1Char(';'))));
        const QPointF origin = parsed.origins.value(QStringLiteral("dxt-side-view"), QPointF(-1, -1));
        const std::string alone = diagram::panelSvg(phone, diagram::Panel::sideView);
        const Parsed phoneSide = parse(alone);
        QVERIFY(origin.x() >= 0 && origin.x() + phoneSide.width <= parsed.viewBoxWidth + 1e-6);
        QVERIFY(origin.y() >= 0 && origin.y() + phoneSide.height <= parsed.height * parsed.viewBoxWidth / parsed.width + 1e-6);
        faults = labelFaults(alone);
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(width) + QStringLiteral(": ") + faults.join(QLatin1Char(';'))));
    }
}

void DiagramSvgTest::sizesNoDishHas_data()
{
    QTest::addColumn<bool>("offsetDish");
    QTest::addColumn<double>("size");
    for (const bool offset : {false, true})
        for (const auto& [name, size] : {std::pair{"1e-300", 1e-300}, {"1e300", 1e300},
                                         {"inf", std::numeric_limits<double>::infinity()},
                                         {"nan", std::numeric_limits<double>::quiet_NaN()}})
            QTest::addRow("%s, %s", offset ? "offset dish" : "prime focus", name) << offset << size;
}

// The optics model keeps such sizes away from the picture (Dish::pastLimit); should any
// reach it, the writer leaves out what it cannot place rather than write the number.
void DiagramSvgTest::sizesNoDishHas()
{
    QFETCH(bool, offsetDish);
    QFETCH(double, size);
    Case c = kFirstWorkedCase;
    if (offsetDish)
        c.offsetRim = QStringLiteral("60;66.2;4.97");
    std::optional<Calculated> calculated = calculate(c);
    QVERIFY(calculated);
    calculator::Answer answer = calculated->content;
    QVERIFY(answer.dish && answer.feed && answer.feed->place && answer.guide && answer.guide->feed);
    answer.dish->width = answer.dish->height = answer.dish->focalLength = answer.dish->focusToCentre = size;
    answer.feed->place->right = answer.feed->place->up = size;
    answer.guide->feed->right = answer.guide->feed->up = size;
    answer.guide->feed->diameter = size;
    const diagram::Layout layout = diagram::layout(answer);
    QVERIFY(layout.dish);
    for (const std::string& svg : {diagram::svg(layout), diagram::panelSvg(layout, diagram::Panel::dish)}) {
        const Parsed parsed = parse(svg);
        QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
        QXmlStreamReader xml(QByteArray::fromStdString(svg));
        const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?"));
        int numbers = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                const QString value = attribute.value().toString();
                QVERIFY2(!value.contains(QStringLiteral("nan"), Qt::CaseInsensitive)
                             && !value.contains(QStringLiteral("inf"), Qt::CaseInsensitive),
                         qPrintable(attribute.name().toString() + "=" + value));
                for (const QRegularExpressionMatch& match : number.globalMatch(value)) {
                    ++numbers;
                    QVERIFY2(std::abs(match.captured().toDouble()) <= 1e6, qPrintable(attribute.name().toString() + "=" + value));
                }
            }
        }
        QVERIFY(!xml.hasError());
        QVERIFY(numbers > 20);
    }
}

void DiagramSvgTest::mountSideView_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("key");
    QTest::newRow("北京") << 116.46 << 39.92 << QStringLiteral("南") << QStringLiteral("极轴仰角 40.6°，下倾角 5.5°");
    QTest::newRow("漠河") << 122.54 << 52.97 << QStringLiteral("南") << QStringLiteral("极轴仰角 53.6°，下倾角 6.9°");
    QTest::newRow("悉尼") << 151.21 << -33.87 << QStringLiteral("北") << QStringLiteral("极轴仰角 34.5°，下倾角 4.8°");
    QTest::newRow("赤道") << 100.0 << 0.0 << QStringLiteral("南") << QStringLiteral("极轴仰角 0.0°，下倾角 0.0°");
}

void DiagramSvgTest::mountSideView()
{
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(QString, left);
    QFETCH(QString, key);
    const std::optional<calculator::MountAnswer> answer = calculator::mountAnswer({{longitude, latitude}, {}, false, {}, "."});
    QVERIFY(answer);
    // A 360 px phone, and the page's picture inside its card.
    for (const double shown : {308.0, 320.0}) {
        diagram::Options narrow;
        narrow.widthPx = shown;
        const Parsed inCard = parse(diagram::mountSideViewSvg(*answer, narrow));
        QCOMPARE(inCard.width, shown);
        QVERIFY2(textsBelow14Px(inCard).isEmpty(), qPrintable(textsBelow14Px(inCard).join(QLatin1Char(';'))));
    }
    diagram::Options phone;
    phone.widthPx = 360;
    const std::string document = diagram::mountSideViewSvg(*answer, phone);
    QVERIFY(QSvgRenderer(QByteArray::fromStdString(document)).isValid());
    const Parsed parsed = parse(document);
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(parsed.width, 360.0);
    const QStringList small = textsBelow14Px(parsed);
    QVERIFY2(small.isEmpty(), qPrintable(small.join(QLatin1Char(';'))));
    QVERIFY(parsed.description.contains(QString::fromStdString(answer->lines[1])));
    QStringList texts;
    for (const TextItem& text : parsed.texts) {
        texts << text.text;
        // Inside the picture: textWidth is at the picture's 12-unit font.
        const double width = diagram::textWidth(text.text.toStdString()) * text.fontSize / diagram::kFontSize;
        const double start = text.anchor == QLatin1String("middle") ? text.at.x() - width / 2
            : text.anchor == QLatin1String("end")                 ? text.at.x() - width
                                                                   : text.at.x();
        QVERIFY2(start >= 0 && start + width <= parsed.viewBoxWidth + 1e-6, qPrintable(text.text));
    }
    QVERIFY(texts.contains(QStringLiteral("极轴")) && texts.contains(QStringLiteral("波束")));
    QVERIFY(texts.contains(QStringLiteral("地平线")));
    QVERIFY(texts.contains(left));
    QVERIFY2(texts.contains(key), qPrintable(texts.join(QLatin1Char('|'))));
    // The drawn angles: the axis from the right, the beam from the left, against the
    // horizon; the beam at the elevation of the meridian satellite in the vector model
    // (the modified mount misses it by under 0.002°).
    const auto elevationOf = [](const Shape& line, bool fromLeft) {
        const QPointF a = line.points[0], b = line.points[1];
        const double angle = std::atan2(-(b.y() - a.y()), b.x() - a.x()) * 180 / std::numbers::pi;
        return fromLeft ? 180 - angle : angle;
    };
    std::optional<double> axis, beam, square;
    for (const Shape& shape : parsed.shapes) {
        if (shape.element != QLatin1String("line"))
            continue;
        if (!shape.dash.isEmpty())
            square = elevationOf(shape, true);
        else if (shape.stroke == QLatin1String(diagram::colour::satellite))
            beam = elevationOf(shape, true);
        else if (shape.points[0].y() != shape.points[1].y() || latitude == 0)
            axis = elevationOf(shape, false);
    }
    QVERIFY(axis && beam && square);
    const mount::Mount& m = answer->modified.mount;
    QCOMPARE_LT(std::abs(*axis - m.axisElevation), 0.02);
    QCOMPARE_LT(std::abs(*square - (90 - m.axisElevation)), 0.02);
    QCOMPARE_LT(std::abs(*beam - (90 - m.axisElevation - m.declination)), 0.02);
    const long double meridian = reference::look({longitude, latitude}, longitude).elevation;
    QCOMPARE_LT(std::abs(*beam - double(meridian)), 0.02);
}

QTEST_MAIN(DiagramSvgTest)
#include "test_diagram_svg.moc"
