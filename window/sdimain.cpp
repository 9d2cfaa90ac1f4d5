#include "sdimain.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <cmath>

#include "accessibility.h"
#include "data/gazetteer.h"
#include "diagram_window.h"
#include "gazetteer_list_model.h"
#include "guide/calendar.h"
#include "message_dialogs.h"
#include "satellite_combo_box.h"

using calculator::Field;
using calculator::FieldColour;
using calculator::FieldKind;

const QString TSDIAppForm::kStatusText
    = QStringLiteral("方位角、偏焦平移:") + QChar(10) + QStringLiteral("正南偏东为正，垂移上为正，极化角顺时针为正。");

namespace {

struct DesignBox {
    int left, top, width, height;
};

struct LabelRow {
    const char* name;
    DesignBox box;
    const char* caption;
    Field labelled;  // tells screen readers which field the caption names
};

constexpr LabelRow kLabelRows[] = {
    {"Label1", {26, 24, 64, 16}, "主星经度", Field::ComboBox1},
    {"Label2", {26, 54, 64, 16}, "本地经度", Field::bendijingdu},
    {"Label3", {26, 84, 64, 16}, "本地纬度", Field::bendiweidu},
    {"Label6", {194, 54, 48, 16}, "方位角", Field::fangweijiao},
    {"Label5", {194, 84, 32, 16}, "仰角", Field::yangjiao},
    {"Label4", {194, 114, 48, 16}, "极化角", Field::jihuajiao},
    {"Label7", {26, 197, 64, 16}, "偏星经度", Field::ComboBox2},
    {"Label9", {26, 227, 64, 16}, "天线口径", Field::tianxiankoujing},
    {"Label16", {195, 227, 48, 16}, "方位角", Field::fangweijiao2},
    {"Label10", {26, 257, 64, 16}, "天线深度", Field::tianxianshendu},
    {"Label15", {195, 257, 32, 16}, "仰角", Field::yangjiao2},
    {"Label14", {195, 287, 48, 16}, "极化角", Field::jihuajiao2},
    {"Label17", {26, 327, 64, 16}, "天线焦距", Field::tianxianjiaoju},
    {"Label8", {26, 378, 64, 16}, "两星夹角", Field::liangxingjiajiao},
    {"Label12", {194, 378, 64, 16}, "偏焦平移", Field::pianjiaopingyi},
    {"Label11", {26, 408, 64, 16}, "双焦距离", Field::shuangjiaojuli},
    {"Label13", {195, 408, 64, 16}, "偏焦垂移", Field::pianjiaochuiyi},
};

struct FieldRow {
    Field field;
    DesignBox box;
    // For screen readers: the label beside it, with the satellite it belongs to.
    const char* accessibleName;
};

constexpr DesignBox kNowhere = {0, 0, 0, 0};

constexpr FieldRow kFieldRows[] = {
    {Field::ComboBox1, {96, 16, 242, 24}, "主星经度"},
    {Field::bendijingdu, {96, 46, 74, 24}, "本地经度"},
    {Field::bendiweidu, {96, 76, 74, 24}, "本地纬度"},
    {Field::fangweijiao, {264, 46, 76, 24}, "主星方位角"},
    {Field::yangjiao, {264, 76, 74, 24}, "主星仰角"},
    {Field::jihuajiao, {264, 106, 74, 24}, "主星极化角"},
    {Field::address, {26, 153, 224, 16}, nullptr},  // read out as its text
    {Field::dxjs, {262, 150, 75, 32}, "计算主星"},
    {Field::ComboBox2, {96, 190, 242, 24}, "偏星经度"},
    {Field::tianxiankoujing, {96, 224, 74, 24}, "天线口径"},
    {Field::fangweijiao2, {265, 219, 74, 24}, "偏星方位角"},
    {Field::tianxianshendu, {96, 254, 74, 24}, "天线深度"},
    {Field::yangjiao2, {265, 249, 74, 24}, "偏星仰角"},
    {Field::jihuajiao2, {265, 279, 74, 24}, "偏星极化角"},
    {Field::RB_yizhi, {205, 328, 56, 17}, "焦距已知"},
    {Field::RB_weizhi, {273, 328, 56, 17}, "焦距未知"},
    {Field::tianxianjiaoju, {96, 324, 74, 24}, "天线焦距"},
    {Field::liangxingjiajiao, {96, 375, 74, 24}, "两星夹角"},
    {Field::pianjiaopingyi, {264, 375, 74, 24}, "偏焦平移"},
    {Field::shuangjiaojuli, {96, 405, 74, 24}, "双焦距离"},
    {Field::pianjiaochuiyi, {265, 405, 74, 24}, "偏焦垂移"},
    {Field::sxjs, {264, 442, 75, 32}, "计算双星"},
    {Field::zhuxingjingdu, kNowhere, "主星经度数值"},
    {Field::pianxingjingdu, kNowhere, "偏星经度数值"},
    {Field::ListBox1, kNowhere, "县市经纬度表"},
};

constexpr DesignBox kRadioGroupBox = {193, 309, 144, 43};
constexpr DesignBox kClientArea = {0, 0, 360, 500};
constexpr int kStatusLineHeight = 16;
const QColor kLegibleGreyText(0x6D, 0x6D, 0x6D);
const QString kDiagramHint = QStringLiteral("F1: 图示");
constexpr Field kFieldsWithDiagramHint[] = {
    Field::fangweijiao,      Field::yangjiao,       Field::jihuajiao,      Field::fangweijiao2,   Field::yangjiao2,
    Field::jihuajiao2,       Field::liangxingjiajiao, Field::shuangjiaojuli, Field::pianjiaopingyi, Field::pianjiaochuiyi,
};

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A carriage return starts a new line on screen; a CR LF pair is one break.
QString addressDisplayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QChar(u'\r'), QChar(u'\n'));
    return shown;
}

}  // namespace

TSDIAppForm::TSDIAppForm(MessageDialogs& dialogs, const QFont& font, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs),
      textHeight_(QFontMetrics(font).boundingRect(QStringLiteral("0")).height()), actions_(*this)
{
    installAccessibleInterfaces();
    setObjectName(QStringLiteral("SDIAppForm"));
    setWindowTitle(QStringLiteral("碟向通"));
    setWindowIcon(programIcon());
    setFont(font);
    QPalette background = palette();
    background.setColor(QPalette::Window, systemColour(FieldColour::ButtonFace));
    setPalette(background);
    setAutoFillBackground(true);

    createControls();
    orderTabStops();
    keepOnlyCheckedRadioButtonAStop();
    wireEvents();

    resize(scaled(kClientArea.width), scaled(kClientArea.height));
    placeStatusLine();
    fieldWidget(Field::dxjs)->setFocus();
}

TSDIAppForm::~TSDIAppForm() = default;

int TSDIAppForm::scaled(int designUnits) const
{
    return static_cast<int>(std::lround(static_cast<double>(designUnits) * textHeight_ / kDesignTextHeight));
}

QRect TSDIAppForm::scaled(const QRect& design) const
{
    return QRect(scaled(design.left()), scaled(design.top()), scaled(design.width()), scaled(design.height()));
}

QColor TSDIAppForm::systemColour(FieldColour colour)
{
    const QPalette system = QApplication::palette();
    switch (colour) {
    case FieldColour::Window:
        return system.color(QPalette::Active, QPalette::Base);
    case FieldColour::ButtonFace:
        return system.color(QPalette::Active, QPalette::Button);
    case FieldColour::Fuchsia:
        return QColor(255, 0, 255);
    case FieldColour::Red:
        return QColor(255, 0, 0);
    }
    return {};
}

void TSDIAppForm::createControls()
{
    // Created before the radio buttons, so that they are drawn over it.
    radioGroup_ = new QGroupBox(QStringLiteral("焦距"), this);
    radioGroup_->setObjectName(QStringLiteral("RadioGroup1"));
    radioGroup_->setGeometry(
        scaled(QRect(kRadioGroupBox.left, kRadioGroupBox.top, kRadioGroupBox.width, kRadioGroupBox.height)));
    // The caption sits in the frame's top line, so the radio buttons fall inside it.
    radioGroup_->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                                              " margin-top: %1px; }"
                                              "QGroupBox::title { subcontrol-origin: margin; left: %2px;"
                                              " padding: 0px 2px; }")
                                   .arg(textHeight_ / 2)
                                   .arg(scaled(8)));

    for (const FieldRow& row : kFieldRows) {
        const calculator::FieldSpec& spec = calculator::fieldSpec(row.field);
        QWidget* widget = nullptr;
        switch (spec.kind) {
        case FieldKind::EditableDropDown:
            // Filled with the satellite list, no row chosen, empty.
            widget = new SatelliteComboBox(this);
            break;
        case FieldKind::HiddenText:
        case FieldKind::Text:
        case FieldKind::ReadOnlyText: {
            auto* edit = new QLineEdit(this);
            // Results are read off disabled fields: their grey must stay legible.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Disabled, QPalette::Text, kLegibleGreyText);
            edit->setPalette(palette);
            widget = edit;
            break;
        }
        case FieldKind::Label: {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setAutoFillBackground(true);
            widget = label;
            break;
        }
        case FieldKind::RadioButton:
            widget = new QRadioButton(qs(spec.initialText), this);
            break;
        case FieldKind::HiddenList: {
            auto* list = new QListView(this);
            list->setModel(new GazetteerListModel(&data::Gazetteer::builtIn, list));
            widget = list;
            break;
        }
        case FieldKind::Button:
            widget = new QPushButton(qs(spec.initialText), this);
            break;
        }
        widget->setObjectName(qs(spec.name));
        if (row.accessibleName != nullptr)
            widget->setAccessibleName(QString::fromUtf8(row.accessibleName));
        fields_[index(row.field)] = widget;

        if (spec.kind == FieldKind::HiddenText || spec.kind == FieldKind::HiddenList)
            widget->hide();
        else
            widget->setGeometry(scaled(QRect(row.box.left, row.box.top, row.box.width, row.box.height)));
        // The toolkit's radio mark is wider than the design allowed for: widen the
        // button rather than clip its caption.
        if (spec.kind == FieldKind::RadioButton && widget->width() < widget->sizeHint().width())
            widget->resize(widget->sizeHint().width(), widget->height());
    }

    for (const LabelRow& row : kLabelRows) {
        auto* label = new QLabel(QString::fromUtf8(row.caption), this);
        label->setObjectName(QLatin1String(row.name));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(scaled(QRect(row.box.left, row.box.top, row.box.width, row.box.height)));
        label->setBuddy(fieldWidget(row.labelled));
    }

    for (const calculator::FieldSpec& spec : calculator::kFieldSpecs) {
        if (spec.kind != FieldKind::Button && spec.kind != FieldKind::RadioButton)
            setText(spec.field, spec.initialText);
        setColour(spec.field, spec.initialColour);
        setEnabled(spec.field, spec.initiallyEnabled);
    }
    qobject_cast<QRadioButton*>(fieldWidget(calculator::kInitiallyCheckedRadioButton))->setChecked(true);

    // Both buttons take Enter while they have the focus, as Space does.
    for (Field button : {Field::dxjs, Field::sxjs})
        qobject_cast<QPushButton*>(fieldWidget(button))->setAutoDefault(true);

    statusLine_ = new QStatusBar(this);
    statusLine_->setObjectName(QStringLiteral("StatusBar"));
    statusLine_->setSizeGripEnabled(true);
    // One line: QStatusBar draws its message as a single line, clipped at the right.
    statusLine_->showMessage(kStatusText);
    statusLine_->setAccessibleName(QString(kStatusText).replace(QChar(10), QChar(u' ')));
}

void TSDIAppForm::orderTabStops()
{
    QWidget* const radioGroup = radioGroup_;
    const std::array<QWidget*, 25> order = {
        fieldWidget(Field::fangweijiao),     fieldWidget(Field::jihuajiao),      fieldWidget(Field::yangjiao),
        fieldWidget(Field::liangxingjiajiao), fieldWidget(Field::dxjs),          fieldWidget(Field::sxjs),
        fieldWidget(Field::shuangjiaojuli),  fieldWidget(Field::pianjiaopingyi), fieldWidget(Field::pianjiaochuiyi),
        fieldWidget(Field::fangweijiao2),    fieldWidget(Field::jihuajiao2),     fieldWidget(Field::yangjiao2),
        fieldWidget(Field::tianxianjiaoju),  fieldWidget(Field::zhuxingjingdu),  fieldWidget(Field::bendijingdu),
        fieldWidget(Field::bendiweidu),      fieldWidget(Field::pianxingjingdu), fieldWidget(Field::tianxiankoujing),
        fieldWidget(Field::tianxianshendu),  radioGroup,                         fieldWidget(Field::RB_weizhi),
        fieldWidget(Field::RB_yizhi),        fieldWidget(Field::ListBox1),       fieldWidget(Field::ComboBox1),
        fieldWidget(Field::ComboBox2),
    };
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TSDIAppForm::keepOnlyCheckedRadioButtonAStop()
{
    // Qt makes both buttons stops until one has had the focus, and then the focused one.
    for (Field button : {Field::RB_weizhi, Field::RB_yizhi}) {
        QWidget* radio = fieldWidget(button);
        const Qt::FocusPolicy policy = radio->focusPolicy();
        radio->setFocusPolicy(qobject_cast<QRadioButton*>(radio)->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                                             : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void TSDIAppForm::wireEvents()
{
    connect(qobject_cast<QPushButton*>(fieldWidget(Field::dxjs)), &QPushButton::clicked, this,
            [this] {
                if (actions_.dxjsClick())
                    calculated(false);
            });
    connect(qobject_cast<QPushButton*>(fieldWidget(Field::sxjs)), &QPushButton::clicked, this,
            [this] {
                if (actions_.sxjsClick())
                    calculated(true);
            });
    connect(qobject_cast<SatelliteComboBox*>(fieldWidget(Field::ComboBox1)), &SatelliteComboBox::textChangedByUser,
            this, [this] { actions_.newstarz(); });
    connect(qobject_cast<SatelliteComboBox*>(fieldWidget(Field::ComboBox2)), &SatelliteComboBox::textChangedByUser,
            this, [this] { actions_.newstarp(); });
    // Only the button that becomes checked runs its handler.
    connect(qobject_cast<QRadioButton*>(fieldWidget(Field::RB_weizhi)), &QRadioButton::toggled, this,
            [this](bool checked) {
                if (checked)
                    actions_.jiaojuweizhi();
            });
    connect(qobject_cast<QRadioButton*>(fieldWidget(Field::RB_yizhi)), &QRadioButton::toggled, this,
            [this](bool checked) {
                if (checked)
                    actions_.jiaojuyizhi();
            });
    for (Field button : {Field::RB_weizhi, Field::RB_yizhi}) {
        connect(qobject_cast<QRadioButton*>(fieldWidget(button)), &QRadioButton::toggled, this,
                &TSDIAppForm::keepOnlyCheckedRadioButtonAStop);
        // A press released off an unchecked button leaves it focused, and Qt then makes it the stop.
        fieldWidget(button)->installEventFilter(this);
    }
    fieldWidget(Field::bendijingdu)->installEventFilter(this);
    fieldWidget(Field::bendiweidu)->installEventFilter(this);
    for (Field result : kFieldsWithDiagramHint)
        fieldWidget(result)->setToolTip(kDiagramHint);
}

void TSDIAppForm::setDiagramDate(double decimalYear) { actions_.setAnswerDate(guide::calendarDay(decimalYear)); }

void TSDIAppForm::calculated(bool pair)
{
    const calculator::Answer& answer = actions_.lastAnswer();
    if (!answer.guide)
        return;
    diagramAnswer_ = std::make_unique<calculator::Answer>(answer);
    fieldWidget(Field::fangweijiao)
        ->setToolTip(azimuthHint(*diagramAnswer_, false) + QLatin1Char('\n') + kDiagramHint);
    if (pair)
        fieldWidget(Field::fangweijiao2)
            ->setToolTip(azimuthHint(*diagramAnswer_, true) + QLatin1Char('\n') + kDiagramHint);
    if (diagram_ != nullptr)
        diagram_->showAnswer(*diagramAnswer_);
}

void TSDIAppForm::showDiagram()
{
    if (diagram_ == nullptr) {
        diagram_ = new DiagramWindow(font(), this);
        if (diagramAnswer_)
            diagram_->showAnswer(*diagramAnswer_);
        diagram_->placeBeside(this);
    }
    diagram_->show();
    diagram_->raise();
    diagram_->activateWindow();
}

void TSDIAppForm::placeStatusLine()
{
    const int height = scaled(kStatusLineHeight);
    statusLine_->setGeometry(0, this->height() - height, width(), height);
}

std::string TSDIAppForm::text(Field field) const
{
    QWidget* widget = fieldWidget(field);
    switch (calculator::fieldSpec(field).kind) {
    case FieldKind::EditableDropDown:
        return qobject_cast<QComboBox*>(widget)->currentText().toStdString();
    case FieldKind::HiddenText:
    case FieldKind::Text:
    case FieldKind::ReadOnlyText:
        return qobject_cast<QLineEdit*>(widget)->text().toStdString();
    case FieldKind::Label:
        return addressText_;
    case FieldKind::RadioButton:
    case FieldKind::Button:
        return qobject_cast<QAbstractButton*>(widget)->text().toStdString();
    case FieldKind::HiddenList:
        return {};
    }
    return {};
}

void TSDIAppForm::setText(Field field, std::string_view text)
{
    QWidget* widget = fieldWidget(field);
    switch (calculator::fieldSpec(field).kind) {
    case FieldKind::EditableDropDown:
        qobject_cast<QComboBox*>(widget)->setEditText(qs(text));
        break;
    case FieldKind::HiddenText:
    case FieldKind::Text:
    case FieldKind::ReadOnlyText:
        qobject_cast<QLineEdit*>(widget)->setText(qs(text));
        break;
    case FieldKind::Label: {
        addressText_ = std::string(text);
        auto* label = qobject_cast<QLabel*>(widget);
        label->setText(addressDisplayText(qs(text)));
        // Sized to its text; adjustSize keeps the left edge where it is.
        label->adjustSize();
        break;
    }
    case FieldKind::RadioButton:
    case FieldKind::Button:
        qobject_cast<QAbstractButton*>(widget)->setText(qs(text));
        break;
    case FieldKind::HiddenList:
        break;
    }
}

void TSDIAppForm::setColour(Field field, FieldColour colour)
{
    QWidget* widget = fieldWidget(field);
    QPalette palette = widget->palette();
    if (calculator::fieldSpec(field).kind == FieldKind::Label) {
        palette.setColor(QPalette::Window, systemColour(colour));
        palette.setColor(QPalette::WindowText, Qt::black);
    } else {
        // In every state: a disabled field keeps the colour it was given.
        palette.setColor(QPalette::Base, systemColour(colour));
        palette.setColor(QPalette::Button, systemColour(colour));
    }
    widget->setPalette(palette);
}

void TSDIAppForm::setEnabled(Field field, bool enabled) { fieldWidget(field)->setEnabled(enabled); }

bool TSDIAppForm::isWeizhiChecked() const
{
    return qobject_cast<QRadioButton*>(fieldWidget(Field::RB_weizhi))->isChecked();
}

void TSDIAppForm::showInformation(std::string_view text) { dialogs_.information(this, qs(text)); }
void TSDIAppForm::showError(std::string_view text) { dialogs_.error(this, qs(text)); }
void TSDIAppForm::alertSound() { dialogs_.alert(); }
void TSDIAppForm::showAboutBox() { dialogs_.about(this); }

void TSDIAppForm::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Presses on the window itself, and those a disabled field passed up, open the
    // About box; labels, the group frame and the status line let theirs through too,
    // but those stay with them.
    const QWidget* under = childAt(event->position().toPoint());
    if (under == nullptr || !under->isEnabled()) {
        event->accept();
        actions_.about();
        return;
    }
    event->ignore();
}

void TSDIAppForm::keyPressEvent(QKeyEvent* event)
{
    // Keys the focused field leaves unused come here: F1 works from any of them.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        showDiagram();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSDIAppForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeStatusLine();
}

void TSDIAppForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        actions_.rereadDecimalSeparator();
    QWidget::changeEvent(event);
}

bool TSDIAppForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut
        && (watched == fieldWidget(Field::RB_weizhi) || watched == fieldWidget(Field::RB_yizhi)))
        keepOnlyCheckedRadioButtonAStop();
    if (event->type() == QEvent::KeyPress
        && (watched == fieldWidget(Field::bendijingdu) || watched == fieldWidget(Field::bendiweidu))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        char32_t typed = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            typed = calculator::kEnterKey;
        else if (!key->text().isEmpty())
            typed = key->text().toUcs4().front();
        // A consumed key (Enter) goes no further, so the field makes no sound of its own.
        if (typed != 0 && actions_.enter(typed))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
