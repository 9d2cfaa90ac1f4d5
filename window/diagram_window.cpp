#include "diagram_window.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <variant>

#include "calculator/dish_input.h"
#include "diagram/mount_view.h"
#include "diagram/sun_extras.h"
#include "mount/mount_text.h"
#include "diagram/words.h"

namespace {

// The main window's 计算 buttons, as this window's waiting lines name them.
constexpr std::string_view kUpperButton = "主窗口上方的“计算”";
constexpr std::string_view kLowerButton = "主窗口下方的“计算”";
constexpr std::string_view kLowerButtonAfterUpper = "下方的“计算”";

const QColor kCautionColour(QLatin1String(diagram::colour::magnetic));

QString qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString lines(const std::vector<std::string>& texts, const char* separator = "\n")
{
    QStringList joined;
    for (const std::string& text : texts)
        joined << qs(text);
    return joined.join(QString::fromUtf8(separator));
}

}  // namespace

const QString DiagramWindow::kWaitingText = qs(diagram::waitingSentence(kUpperButton, kLowerButtonAfterUpper));

// One picture of the 图示 as diagram/ writes it, `side` picture units wide (square, or
// `height` high), scaled so that its text has the window font's size: it grows with the
// font.
class SvgPicture : public QWidget {
public:
    SvgPicture(QWidget* parent, double side, double height = 0)
        : QWidget(parent), side_(side), height_(height > 0 ? height : side)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const double perUnit = QFontInfo(font()).pixelSize() / diagram::kFontSize;
        return {static_cast<int>(std::lround(perUnit * side_)), static_cast<int>(std::lround(perUnit * height_))};
    }
    void setHeight(double height)
    {
        height_ = height;
        updateGeometry();
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void setSvg(std::string svg)
    {
        svg_ = std::move(svg);
        renderer_.load(QByteArray::fromStdString(svg_));
        update();
    }
    const std::string& svg() const { return svg_; }
    // Screen pixels per picture unit.
    double scale() const { return sizeHint().width() / side_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!renderer_.isValid())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer_.render(&painter, QRectF(rect()));
    }

private:
    double side_, height_;
    std::string svg_;
    QSvgRenderer renderer_;
};

QString azimuthHint(const calculator::Answer& answer, bool offset)
{
    QStringList lines;
    for (const std::string& line : diagram::azimuthHintLines(answer, offset))
        lines << qs(line);
    return lines.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------------------------

DiagramWindow::DiagramWindow(const QFont& font, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DiagramWindow"));
    setWindowTitle(QStringLiteral("碟向通 图示"));
    setFont(font);
    options_.fontFamily = QFontInfo(font).family().toStdString();

    auto* outer = new QVBoxLayout(this);
    const int spacing = QFontMetrics(font).height();
    outer->setContentsMargins(spacing, spacing, spacing, spacing);
    outer->setSpacing(spacing / 2);
    header_ = new QLabel(kWaitingText, this);
    header_->setObjectName(QStringLiteral("header"));
    header_->setWordWrap(true);
    outer->addWidget(header_);
    cautions_ = new QLabel(this);
    cautions_->setObjectName(QStringLiteral("cautions"));
    cautions_->setWordWrap(true);
    QPalette caution = cautions_->palette();
    caution.setColor(QPalette::WindowText, kCautionColour);
    cautions_->setPalette(caution);
    cautions_->hide();
    outer->addWidget(cautions_);

    picture_ = new QWidget(this);
    auto* columns = new QHBoxLayout(picture_);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(spacing * 3 / 2);
    auto* mainColumn = new QVBoxLayout;
    auto* offsetColumn = new QVBoxLayout;
    auto* dishColumn = new QVBoxLayout;
    columns->addLayout(mainColumn);
    columns->addLayout(offsetColumn);
    columns->addLayout(dishColumn);
    main_ = createSatelliteColumn(mainColumn, QStringLiteral("主星"));
    offset_ = createSatelliteColumn(offsetColumn, QStringLiteral("偏星"));

    QFont bold = font;
    bold.setBold(true);
    dishTitle_ = new QLabel(qs(diagram::kDishHeading), picture_);
    dishTitle_->setFont(bold);
    dishColumn->addWidget(dishTitle_);
    dish_ = new SvgPicture(picture_, diagram::kDishSide);
    dish_->setObjectName(QStringLiteral("dishPicture"));
    dishColumn->addWidget(dish_);
    dishTexts_ = new QLabel(picture_);
    dishTexts_->setObjectName(QStringLiteral("dishTexts"));
    dishColumn->addWidget(dishTexts_);
    dishWaiting_ = new QLabel(qs(diagram::afterLowerCalculationSentence(kLowerButton)), picture_);
    dishColumn->addWidget(dishWaiting_);
    sideView_ = new SvgPicture(picture_, diagram::kDishSide);
    sideView_->setObjectName(QStringLiteral("sideViewPicture"));
    sideView_->hide();
    dishColumn->addWidget(sideView_);
    faceTiltTexts_ = new QLabel(picture_);
    faceTiltTexts_->setObjectName(QStringLiteral("faceTiltTexts"));
    faceTiltTexts_->hide();
    dishColumn->addWidget(faceTiltTexts_);
    dishColumn->addWidget(createDishChoice());
    dishColumn->addStretch(1);

    for (QLabel* label : findChildren<QLabel*>())
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(picture_);
    picture_->hide();

    // The 太阳 section's band: Ku unless the installer picks C.
    sunBand_ = new QWidget(this);
    auto* band = new QHBoxLayout(sunBand_);
    band->setContentsMargins(0, 0, 0, 0);
    band->addWidget(new QLabel(QStringLiteral("日凌和锁星参考按："), sunBand_));
    sunKu_ = new QRadioButton(QStringLiteral("Ku 波段"), sunBand_);
    sunKu_->setObjectName(QStringLiteral("sunBandKu"));
    sunKu_->setChecked(true);
    sunC_ = new QRadioButton(QStringLiteral("C 波段"), sunBand_);
    sunC_->setObjectName(QStringLiteral("sunBandC"));
    band->addWidget(sunKu_);
    band->addWidget(sunC_);
    band->addStretch(1);
    outer->addWidget(sunBand_);
    sunBand_->hide();
    outer->addWidget(createMountChoice());
    connect(sunC_, &QRadioButton::toggled, this, [this] {
        sun_.reset();
        if (answer_)
            redraw();
    });
}

DiagramWindow::~DiagramWindow() = default;

QWidget* DiagramWindow::createMountChoice()
{
    mountChoice_ = new QWidget(this);
    mountChoice_->setObjectName(QStringLiteral("mountChoice"));
    auto* layout = new QVBoxLayout(mountChoice_);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("天线架："), mountChoice_));
    fixedMount_ = new QRadioButton(QStringLiteral("固定"), mountChoice_);
    fixedMount_->setObjectName(QStringLiteral("mountFixed"));
    fixedMount_->setChecked(true);
    polarMount_ = new QRadioButton(QStringLiteral("极轴座或马达"), mountChoice_);
    polarMount_->setObjectName(QStringLiteral("mountPolar"));
    row->addWidget(fixedMount_);
    row->addWidget(polarMount_);
    row->addStretch(1);
    layout->addLayout(row);
    auto* shown = new QHBoxLayout;
    mountView_ = new SvgPicture(mountChoice_, diagram::kMountViewWidth, diagram::kMountViewHeight);
    mountView_->setObjectName(QStringLiteral("mountPicture"));
    mountView_->hide();
    shown->addWidget(mountView_, 0, Qt::AlignTop);
    mountTexts_ = new QLabel(mountChoice_);
    mountTexts_->setObjectName(QStringLiteral("mountTexts"));
    mountTexts_->setWordWrap(true);
    mountTexts_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mountTexts_->hide();
    shown->addWidget(mountTexts_, 1, Qt::AlignTop);
    layout->addLayout(shown);
    mountChoice_->hide();
    connect(polarMount_, &QRadioButton::toggled, this, [this] {
        if (answer_)
            redraw();
    });
    return mountChoice_;
}

void DiagramWindow::showMount(const calculator::Answer& answer)
{
    mountChoice_->show();
    const std::optional<calculator::MountRequest> request
        = polarMount_->isChecked() ? calculator::mountRequestFor(answer) : std::nullopt;
    const std::optional<calculator::MountAnswer> mount
        = request ? calculator::mountAnswer(*request) : std::nullopt;
    if (!mount) {
        mountView_->setSvg({});
        mountView_->hide();
        mountTexts_->setText(request ? qs(mount::noArcSentence()) : QString());
        mountTexts_->setVisible(request.has_value());
        return;
    }
    diagram::Options options;
    options.fontFamily = options_.fontFamily;
    mountView_->setSvg(diagram::mountSideViewSvg(*mount, options));
    const diagram::MountViewWords words = diagram::mountViewWords(*mount);
    mountView_->setAccessibleName(qs(words.title));
    std::vector<std::string> texts = mount->lines;
    for (const calculator::MountSatellite& satellite : mount->satellites)
        texts.push_back(satellite.line);
    mountView_->setAccessibleDescription(lines(texts, ""));
    mountTexts_->setText(lines(texts));
    mountView_->show();
    mountTexts_->show();
}

std::string DiagramWindow::mountSvg() const
{
    return mountView_->isVisibleTo(this) ? mountView_->svg() : std::string();
}

QString DiagramWindow::mountTexts() const { return mountTexts_->isVisibleTo(this) ? mountTexts_->text() : QString(); }

QWidget* DiagramWindow::createDishChoice()
{
    auto* choice = new QWidget(picture_);
    choice->setObjectName(QStringLiteral("dishChoice"));
    auto* layout = new QVBoxLayout(choice);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("天线："), choice));
    primeDish_ = new QRadioButton(QStringLiteral("正馈"), choice);
    primeDish_->setObjectName(QStringLiteral("dishPrime"));
    primeDish_->setChecked(true);
    offsetDish_ = new QRadioButton(QStringLiteral("偏馈"), choice);
    offsetDish_->setObjectName(QStringLiteral("dishOffset"));
    row->addWidget(primeDish_);
    row->addWidget(offsetDish_);
    row->addStretch(1);
    layout->addLayout(row);

    offsetForm_ = new QWidget(choice);
    offsetForm_->setObjectName(QStringLiteral("offsetDishForm"));
    auto* form = new QGridLayout(offsetForm_);
    form->setContentsMargins(0, 0, 0, 0);
    // In the order of calculator::OffsetDishSizes.
    offsetSizes_ = new QComboBox(offsetForm_);
    offsetSizes_->setObjectName(QStringLiteral("offsetDishSizes"));
    offsetSizes_->addItems({QStringLiteral("量锅沿：宽 W、高 H、深 d"),
                            QStringLiteral("厂家参数：宽 W、偏馈角 α、焦点到锅心 r0"),
                            QStringLiteral("厂家参数：宽 W、偏馈角 α、母抛物面焦距 f")});
    offsetSizes_->setAccessibleName(QStringLiteral("偏馈天线的尺寸"));
    form->addWidget(offsetSizes_, 0, 0, 1, 2);
    int line = 1;
    const auto field = [&](SizeField& size, const QString& caption, const char* name) {
        size.label = new QLabel(caption, offsetForm_);
        size.edit = new QLineEdit(offsetForm_);
        size.edit->setObjectName(QLatin1String(name));
        size.label->setBuddy(size.edit);
        form->addWidget(size.label, line, 0);
        form->addWidget(size.edit, line, 1);
        ++line;
        connect(size.edit, &QLineEdit::returnPressed, this, &DiagramWindow::applyDish);
    };
    field(width_, QStringLiteral("宽 W (cm)"), "offsetWidth");
    field(height_, QStringLiteral("高 H (cm)"), "offsetHeight");
    field(depth_, QStringLiteral("深 d (cm)"), "offsetDepth");
    field(offsetAngle_, QStringLiteral("偏馈角 α (°)"), "offsetAngle");
    field(focusToCentre_, QStringLiteral("焦点到锅心 r0 (cm)"), "focusToCentre");
    field(focalLength_, QStringLiteral("母抛物面焦距 f (cm)"), "focalLength");
    auto* apply = new QPushButton(QStringLiteral("应用"), offsetForm_);
    apply->setObjectName(QStringLiteral("applyDish"));
    form->addWidget(apply, line++, 1, Qt::AlignLeft);
    dishProblem_ = new QLabel(offsetForm_);
    dishProblem_->setObjectName(QStringLiteral("dishProblem"));
    dishProblem_->setWordWrap(true);
    QPalette caution = dishProblem_->palette();
    caution.setColor(QPalette::WindowText, kCautionColour);
    dishProblem_->setPalette(caution);
    dishProblem_->hide();
    form->addWidget(dishProblem_, line, 0, 1, 2);
    layout->addWidget(offsetForm_);
    showSizeFields();

    connect(offsetSizes_, &QComboBox::currentIndexChanged, this, &DiagramWindow::showSizeFields);
    connect(apply, &QPushButton::clicked, this, &DiagramWindow::applyDish);
    connect(offsetDish_, &QRadioButton::toggled, this, [this](bool offset) {
        showSizeFields();
        if (!offset) {
            dishProblem_->clear();
            dishProblem_->hide();
        }
        sun_.reset();
        // Sizes typed before count at once; an empty form waits for them.
        const bool typed = !width_.edit->text().isEmpty();
        if (offset && typed)
            applyDish();
        else if (answer_)
            redraw();
    });
    return choice;
}

void DiagramWindow::showSizeFields()
{
    offsetForm_->setVisible(offsetDish_->isChecked());
    const auto sizes = static_cast<calculator::OffsetDishSizes>(offsetSizes_->currentIndex());
    const auto show = [&](SizeField& size, calculator::DishField field) {
        const bool shown = calculator::offsetDishTakes(sizes, field);
        size.label->setVisible(shown);
        size.edit->setVisible(shown);
    };
    using calculator::DishField;
    show(width_, DishField::width);
    show(height_, DishField::height);
    show(depth_, DishField::depth);
    show(offsetAngle_, DishField::offsetAngle);
    show(focusToCentre_, DishField::focusToCentre);
    show(focalLength_, DishField::focalLength);
}

void DiagramWindow::applyDish()
{
    const auto text = [](const SizeField& size) { return size.edit->text().toStdString(); };
    const calculator::OffsetDishTexts texts{text(width_),       text(height_),        text(depth_),
                                            text(offsetAngle_), text(focusToCentre_), text(focalLength_)};
    const std::string separator = answer_ ? answer_->decimalSeparator : std::string(".");
    const calculator::DishOrProblem made = calculator::offsetDishFromTexts(
        static_cast<calculator::OffsetDishSizes>(offsetSizes_->currentIndex()), texts, separator);
    if (const auto* problem = std::get_if<calculator::DishInputProblem>(&made)) {
        dishProblem_->setText(qs(problem->sentence));
        dishProblem_->show();
        return;
    }
    dishProblem_->clear();
    dishProblem_->hide();
    offsetDishApplied_ = std::get<optics::Dish>(made);
    sun_.reset();
    if (answer_)
        redraw();
}

std::optional<calculator::Answer> DiagramWindow::shownAnswer() const
{
    if (!answer_)
        return std::nullopt;
    if (offsetDish_->isChecked() && offsetDishApplied_)
        return calculator::withDish(*answer_, offsetDishApplied_);
    return answer_;
}

DiagramWindow::SatelliteColumn DiagramWindow::createSatelliteColumn(QVBoxLayout* layout, const QString& title)
{
    SatelliteColumn column;
    column.title = new QLabel(title, picture_);
    QFont bold = font();
    bold.setBold(true);
    column.title->setFont(bold);
    layout->addWidget(column.title);
    column.rose = new SvgPicture(picture_, diagram::kRoseSide);
    layout->addWidget(column.rose, 0, Qt::AlignHCenter);
    column.bearings = new QLabel(picture_);
    layout->addWidget(column.bearings);
    column.feed = new SvgPicture(picture_, diagram::kFeedSide);
    layout->addWidget(column.feed, 0, Qt::AlignHCenter);
    column.skew = new QLabel(picture_);
    layout->addWidget(column.skew);
    column.lock = new QLabel(picture_);
    column.lock->setObjectName(QStringLiteral("lockLines"));
    column.lock->setWordWrap(true);
    layout->addWidget(column.lock);
    column.extra = new QLabel(picture_);
    column.extra->setWordWrap(true);
    column.extra->hide();
    layout->addWidget(column.extra);
    column.waiting = new QLabel(qs(diagram::afterLowerCalculationSentence(kLowerButton)), picture_);
    layout->addWidget(column.waiting);
    layout->addStretch(1);
    return column;
}

void DiagramWindow::showSatellite(SatelliteColumn& column, const diagram::SatelliteWords& words, diagram::Panel rose,
                                  diagram::Panel feed)
{
    column.title->setText(qs(words.heading));
    column.bearings->setText(lines(words.bearingLines));
    column.rose->setSvg(diagram::panelSvg(*layout_, rose, options_));
    column.rose->setAccessibleName(qs(words.roseName));
    column.rose->setAccessibleDescription(qs(words.roseDescription));
    column.skew->setText(lines(words.skewLines));
    column.lock->setText(lines(words.lockLines));
    if (words.feedDrawn) {
        column.feed->setSvg(diagram::panelSvg(*layout_, feed, options_));
        column.feed->setAccessibleName(qs(words.feedName));
        column.feed->setAccessibleDescription(qs(words.feedDescription));
    } else {
        column.feed->setSvg({});
    }
    column.feed->setVisible(words.feedDrawn);
    column.extra->setText(lines(words.extraLines));
    column.extra->setVisible(!words.extraLines.empty());
    for (QWidget* part : {static_cast<QWidget*>(column.rose), static_cast<QWidget*>(column.bearings),
                          static_cast<QWidget*>(column.skew), static_cast<QWidget*>(column.lock)})
        part->show();
    column.waiting->hide();
}

void DiagramWindow::showSatelliteMissing(SatelliteColumn& column)
{
    column.title->setText(qs(layout_->words.offsetWaitingHeading));
    column.rose->setSvg({});
    column.feed->setSvg({});
    column.extra->clear();
    column.lock->clear();
    for (QWidget* part : {static_cast<QWidget*>(column.rose), static_cast<QWidget*>(column.bearings),
                          static_cast<QWidget*>(column.feed), static_cast<QWidget*>(column.skew),
                          static_cast<QWidget*>(column.lock), static_cast<QWidget*>(column.extra)})
        part->hide();
    column.waiting->show();
}

void DiagramWindow::showAnswer(const calculator::Answer& answer, const diagram::Extras& extras)
{
    answer_ = answer;
    sun_.reset();
    givenExtras_ = extras;
    redraw();
}

void DiagramWindow::redraw()
{
    // Where it stands before new texts make its layout grow it.
    const QRect before = geometry();
    const bool leftOfMain = parentWidget() != nullptr && testAttribute(Qt::WA_Moved)
        && frameGeometry().right() < parentWidget()->frameGeometry().left();
    const calculator::Answer answer = *shownAnswer();
    diagram::Extras extras = givenExtras_;
    if (!sun_ && answer.magnetic) {
        calculator::SunRequest request;
        request.date = answer.magnetic->date;
        request.ghz = sunBandGhz();
        sun_ = calculator::sunAnswer(answer, request);
    }
    if (sun_)
        diagram::append(extras, diagram::sunExtras(*sun_));
    // One band choice for the 日凌 and the lock references.
    options_.lockBand = calculator::bandName(sunBand());
    layout_ = diagram::layout(answer, options_, extras);
    const diagram::Words& words = layout_->words;
    header_->setText(lines(words.header, ""));
    // Set only when shown, so that no hidden label holds a caution that does not apply.
    cautions_->setText(lines(words.cautions));
    cautions_->setVisible(!words.cautions.empty());

    showSatellite(main_, words.main, diagram::Panel::mainRose, diagram::Panel::mainFeed);
    if (words.offset)
        showSatellite(offset_, *words.offset, diagram::Panel::offsetRose, diagram::Panel::offsetFeed);
    else
        showSatelliteMissing(offset_);

    if (words.dish) {
        dishTitle_->setText(qs(words.dish->heading));
        // An offset dish's sizes make a line longer than its picture is wide: broken as
        // the picture breaks its own lines, at its width, so that they do not widen the
        // column. A prime-focus dish's lines stay as they were.
        std::vector<std::string> dishLines;
        for (const std::string& line : words.dish->lines) {
            if (!layout_->dish || !layout_->dish->offsetDish) {
                dishLines.push_back(line);
                continue;
            }
            for (std::string& part : diagram::wrappedLines(line, diagram::kDishSide))
                dishLines.push_back(std::move(part));
        }
        dishTexts_->setText(lines(dishLines));
        dish_->setSvg(diagram::panelSvg(*layout_, diagram::Panel::dish, options_));
        dish_->setAccessibleName(qs(words.dish->name));
        dish_->setAccessibleDescription(qs(words.dish->description));
        dish_->setVisible(layout_->dish.has_value());
        dishTexts_->show();
        dishWaiting_->hide();
    } else {
        dishTitle_->setText(qs(diagram::kDishHeading));
        dish_->setSvg({});
        dish_->hide();
        dishTexts_->hide();
        dishWaiting_->show();
    }
    // One satellite aimed with an offset dish: the face's tilt until the lower 计算 draws
    // the whole dish. Its lines broken as the picture breaks them, at its width.
    if (layout_->sideView && words.faceTilt) {
        sideView_->setHeight(layout_->sideView->height);
        sideView_->setSvg(diagram::panelSvg(*layout_, diagram::Panel::sideView, options_));
        sideView_->setAccessibleName(qs(words.faceTilt->name));
        sideView_->setAccessibleDescription(qs(words.faceTilt->description));
        std::vector<std::string> faceTiltLines;
        for (const std::string& line : words.faceTilt->lines)
            for (std::string& part : diagram::wrappedLines(line, diagram::kDishSide))
                faceTiltLines.push_back(std::move(part));
        faceTiltTexts_->setText(lines(faceTiltLines));
    } else {
        sideView_->setSvg({});
        faceTiltTexts_->clear();
    }
    sideView_->setVisible(layout_->sideView.has_value());
    faceTiltTexts_->setVisible(layout_->sideView.has_value());
    picture_->show();
    sunBand_->show();
    showMount(answer);
    // Grown to its new content; left of the main window it grows leftward, so as not
    // to cover it (in one request: a resize and a move apart can reach the window
    // system in either order).
    if (!leftOfMain) {
        adjustSize();
        return;
    }
    const QSize grown = sizeHint().expandedTo(minimumSizeHint());
    const int left = std::max(before.right() + 1 - grown.width(), screen()->availableGeometry().left());
    setGeometry(QRect(QPoint(left, before.top()), grown));
}

void DiagramWindow::placeBeside(const QWidget* window)
{
    adjustSize();
    const QRect beside = window->frameGeometry();
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // The frame this window will get is taken to be the main window's.
    const QSize frame = beside.size() - window->size();
    const QSize outside = size() + frame;
    const int gap = QFontMetrics(font()).height() / 2;
    int left = beside.right() + 1 + gap;
    if (left + outside.width() > available.right() + 1)
        left = std::max(available.left(), beside.left() - gap - outside.width());
    const int top = std::clamp(beside.top(), available.top(),
                               std::max(available.top(), available.bottom() + 1 - outside.height()));
    move(left, top);
}

bool DiagramWindow::rimDrawn() const
{
    return layout_ && layout_->dish && layout_->dish->rimDrawn && dish_->isVisibleTo(this);
}

bool DiagramWindow::offsetDishDrawn() const
{
    return layout_ && layout_->dish && layout_->dish->offsetDish && dish_->isVisibleTo(this);
}

QString DiagramWindow::dishProblem() const { return dishProblem_->text(); }

QPointF DiagramWindow::secondFeedOnScreen() const
{
    if (!layout_ || !layout_->dish || !dish_->isVisibleTo(this))
        return {};
    return QPointF(layout_->dish->secondFeed.x, layout_->dish->secondFeed.y) * dish_->scale();
}

double DiagramWindow::feedTurnOnScreen(bool offset) const
{
    if (!layout_)
        return 0;
    const diagram::SatelliteColumn* column = offset ? (layout_->offset ? &*layout_->offset : nullptr) : &layout_->main;
    return column != nullptr && column->feed ? column->feed->turn : 0;
}

SvgPicture* DiagramWindow::picture(diagram::Panel panel) const
{
    switch (panel) {
    case diagram::Panel::mainRose: return main_.rose;
    case diagram::Panel::mainFeed: return main_.feed;
    case diagram::Panel::offsetRose: return offset_.rose;
    case diagram::Panel::offsetFeed: return offset_.feed;
    case diagram::Panel::dish: return dish_;
    case diagram::Panel::sideView: return sideView_;
    }
    return nullptr;
}

std::string DiagramWindow::pictureSvg(diagram::Panel panel) const
{
    const SvgPicture* shown = picture(panel);
    return shown->isVisibleTo(this) ? shown->svg() : std::string();
}

std::vector<double> DiagramWindow::extraRaysOnScreen(bool offset) const
{
    std::vector<double> bearings;
    if (!layout_ || (offset && !layout_->offset))
        return bearings;
    const diagram::RosePanel& rose = offset ? layout_->offset->rose : layout_->main.rose;
    for (std::size_t i = 1; i < rose.rays.size(); ++i) {
        const diagram::Arrow& arrow = rose.rays[i].arrow;
        const double radians = std::atan2(arrow.to.x - arrow.from.x, arrow.from.y - arrow.to.y);
        const double degrees = radians * 180 / std::numbers::pi;
        bearings.push_back(degrees < 0 ? degrees + 360 : degrees);
    }
    return bearings;
}

calculator::Band DiagramWindow::sunBand() const { return sunC_->isChecked() ? calculator::Band::c : calculator::Band::ku; }

double DiagramWindow::sunBandGhz() const { return calculator::bandGhz(sunBand()); }
