// The fair baseline for start-up: the main window's own widgets written with Qt alone,
// nothing of the program linked. The same 17 captions, 16 line edits (two hidden), two
// editable selectors of 50 rows, the address label, the framed pair of radio buttons,
// two buttons, the hidden list, the status line with its size grip, placed at the same
// design boxes scaled to the same Song/Ming 12-pixel font, with the same colours,
// enabled states, tab order, tooltips and accessible names. What it leaves out is what
// only the program has: its icon, its actions, its About box and its 图示 window.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStringListModel>
#include <QWidget>
#include <array>
#include <cmath>

namespace {

struct Box {
    int left, top, width, height;
};

enum class Kind { Selector, Edit, Result, HiddenEdit, Address, Radio, Button, HiddenList };

struct Control {
    const char* name;
    Kind kind;
    Box box;
    const char* text;  // caption, or the address label's prompt
    const char* accessibleName;
};

// In the main window's creation order.
constexpr std::array kControls = {
    Control{"ComboBox1", Kind::Selector, {96, 16, 242, 24}, "", "主星经度"},
    Control{"bendijingdu", Kind::Edit, {96, 46, 74, 24}, "", "本地经度"},
    Control{"bendiweidu", Kind::Edit, {96, 76, 74, 24}, "", "本地纬度"},
    Control{"fangweijiao", Kind::Result, {264, 46, 76, 24}, "", "主星方位角"},
    Control{"yangjiao", Kind::Result, {264, 76, 74, 24}, "", "主星仰角"},
    Control{"jihuajiao", Kind::Result, {264, 106, 74, 24}, "", "主星极化角"},
    Control{"address", Kind::Address, {26, 153, 224, 16}, "本地经度栏中输入县市名并回车", nullptr},
    Control{"dxjs", Kind::Button, {262, 150, 75, 32}, "计算", "计算主星"},
    Control{"ComboBox2", Kind::Selector, {96, 190, 242, 24}, "", "偏星经度"},
    Control{"tianxiankoujing", Kind::Edit, {96, 224, 74, 24}, "", "天线口径"},
    Control{"fangweijiao2", Kind::Result, {265, 219, 74, 24}, "", "偏星方位角"},
    Control{"tianxianshendu", Kind::Edit, {96, 254, 74, 24}, "", "天线深度"},
    Control{"yangjiao2", Kind::Result, {265, 249, 74, 24}, "", "偏星仰角"},
    Control{"jihuajiao2", Kind::Result, {265, 279, 74, 24}, "", "偏星极化角"},
    Control{"RB_yizhi", Kind::Radio, {205, 328, 56, 17}, "已知", "焦距已知"},
    Control{"RB_weizhi", Kind::Radio, {273, 328, 56, 17}, "未知", "焦距未知"},
    // Greyed until 已知 is chosen.
    Control{"tianxianjiaoju", Kind::Result, {96, 324, 74, 24}, "", "天线焦距"},
    Control{"liangxingjiajiao", Kind::Result, {96, 375, 74, 24}, "", "两星夹角"},
    Control{"pianjiaopingyi", Kind::Result, {264, 375, 74, 24}, "", "偏焦平移"},
    Control{"shuangjiaojuli", Kind::Result, {96, 405, 74, 24}, "", "双焦距离"},
    Control{"pianjiaochuiyi", Kind::Result, {265, 405, 74, 24}, "", "偏焦垂移"},
    Control{"sxjs", Kind::Button, {264, 442, 75, 32}, "计算", "计算双星"},
    Control{"zhuxingjingdu", Kind::HiddenEdit, {}, "", "主星经度数值"},
    Control{"pianxingjingdu", Kind::HiddenEdit, {}, "", "偏星经度数值"},
    Control{"ListBox1", Kind::HiddenList, {}, "", "县市经纬度表"},
};

struct Caption {
    Box box;
    const char* text;
    const char* buddy;
};

constexpr std::array kCaptions = {
    Caption{{26, 24, 64, 16}, "主星经度", "ComboBox1"},     Caption{{26, 54, 64, 16}, "本地经度", "bendijingdu"},
    Caption{{26, 84, 64, 16}, "本地纬度", "bendiweidu"},    Caption{{194, 54, 48, 16}, "方位角", "fangweijiao"},
    Caption{{194, 84, 32, 16}, "仰角", "yangjiao"},         Caption{{194, 114, 48, 16}, "极化角", "jihuajiao"},
    Caption{{26, 197, 64, 16}, "偏星经度", "ComboBox2"},    Caption{{26, 227, 64, 16}, "天线口径", "tianxiankoujing"},
    Caption{{195, 227, 48, 16}, "方位角", "fangweijiao2"},  Caption{{26, 257, 64, 16}, "天线深度", "tianxianshendu"},
    Caption{{195, 257, 32, 16}, "仰角", "yangjiao2"},       Caption{{195, 287, 48, 16}, "极化角", "jihuajiao2"},
    Caption{{26, 327, 64, 16}, "天线焦距", "tianxianjiaoju"}, Caption{{26, 378, 64, 16}, "两星夹角", "liangxingjiajiao"},
    Caption{{194, 378, 64, 16}, "偏焦平移", "pianjiaopingyi"}, Caption{{26, 408, 64, 16}, "双焦距离", "shuangjiaojuli"},
    Caption{{195, 408, 64, 16}, "偏焦垂移", "pianjiaochuiyi"},
};

constexpr std::array kTabOrder = {
    "fangweijiao",    "jihuajiao",     "yangjiao",       "liangxingjiajiao", "dxjs",        "sxjs",
    "shuangjiaojuli", "pianjiaopingyi", "pianjiaochuiyi", "fangweijiao2",     "jihuajiao2",  "yangjiao2",
    "tianxianjiaoju", "zhuxingjingdu", "bendijingdu",    "bendiweidu",       "pianxingjingdu", "tianxiankoujing",
    "tianxianshendu", "RadioGroup1",   "RB_weizhi",      "RB_yizhi",         "ListBox1",    "ComboBox1",
    "ComboBox2",
};

constexpr std::array kWithHint = {"fangweijiao", "yangjiao",         "jihuajiao",      "fangweijiao2",   "yangjiao2",
                                  "jihuajiao2",  "liangxingjiajiao", "shuangjiaojuli", "pianjiaopingyi", "pianjiaochuiyi"};

QFont songFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                      QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                      QStringLiteral("AR PL SungtiL GB"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Source Han Serif SC"), QStringLiteral("Noto Serif CJK")});
    font.setPixelSize(12);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// 50 rows shaped like a satellite list: a CJK name and a longitude.
QStringList selectorRows()
{
    QStringList rows;
    for (int row = 0; row < 50; ++row)
        rows << QStringLiteral("卫星%1号 %2°").arg(row + 1).arg(172.0 - 2.5 * row, 0, 'f', 1);
    return rows;
}

class ReferenceWindow : public QWidget {
public:
    ReferenceWindow()
    {
        const QFont font = songFont();
        textHeight_ = QFontMetrics(font).boundingRect(QStringLiteral("0")).height();
        setObjectName(QStringLiteral("SDIAppForm"));
        setWindowTitle(QStringLiteral("碟向通"));
        setFont(font);
        const QPalette system = QApplication::palette();
        const QColor buttonFace = system.color(QPalette::Active, QPalette::Button);
        const QColor window = system.color(QPalette::Active, QPalette::Base);
        QPalette background = palette();
        background.setColor(QPalette::Window, buttonFace);
        setPalette(background);
        setAutoFillBackground(true);

        auto* group = new QGroupBox(QStringLiteral("焦距"), this);
        group->setObjectName(QStringLiteral("RadioGroup1"));
        group->setGeometry(scaled({193, 309, 144, 43}));
        group->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 2px;"
                                            " margin-top: %1px; }"
                                            "QGroupBox::title { subcontrol-origin: margin; left: %2px;"
                                            " padding: 0px 2px; }")
                                 .arg(textHeight_ / 2)
                                 .arg(scaled(8)));

        const QStringList rows = selectorRows();
        QRadioButton* checked = nullptr;
        for (const Control& control : kControls) {
            QWidget* widget = nullptr;
            QColor colour = window;
            bool enabled = true;
            switch (control.kind) {
            case Kind::Selector: {
                auto* selector = new QComboBox(this);
                selector->setEditable(true);
                selector->setCompleter(nullptr);
                selector->setInsertPolicy(QComboBox::NoInsert);
                selector->setMaxVisibleItems(8);
                for (const QString& row : rows)
                    selector->addItem(row);
                selector->setCurrentIndex(-1);
                selector->setEditText(QString());
                widget = selector;
                break;
            }
            case Kind::Edit:
            case Kind::Result:
            case Kind::HiddenEdit: {
                auto* edit = new QLineEdit(this);
                QPalette palette = edit->palette();
                palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6D, 0x6D, 0x6D));
                edit->setPalette(palette);
                if (control.kind == Kind::Result) {
                    colour = buttonFace;
                    enabled = false;
                }
                widget = edit;
                break;
            }
            case Kind::Address: {
                auto* label = new QLabel(this);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                label->setAutoFillBackground(true);
                colour = buttonFace;
                widget = label;
                break;
            }
            case Kind::Radio:
                widget = new QRadioButton(QString::fromUtf8(control.text), this);
                colour = buttonFace;
                break;
            case Kind::Button: {
                auto* button = new QPushButton(QString::fromUtf8(control.text), this);
                button->setAutoDefault(true);
                colour = buttonFace;
                widget = button;
                break;
            }
            case Kind::HiddenList: {
                auto* list = new QListView(this);
                list->setModel(new QStringListModel(list));
                widget = list;
                break;
            }
            }
            widget->setObjectName(QString::fromUtf8(control.name));
            if (control.accessibleName != nullptr)
                widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
            if (control.kind == Kind::HiddenEdit || control.kind == Kind::HiddenList)
                widget->hide();
            else
                widget->setGeometry(scaled(control.box));
            if (control.kind == Kind::Radio && widget->width() < widget->sizeHint().width())
                widget->resize(widget->sizeHint().width(), widget->height());
            if (control.kind == Kind::Address) {
                auto* label = static_cast<QLabel*>(widget);
                label->setText(QString::fromUtf8(control.text));
                label->adjustSize();
            }
            QPalette palette = widget->palette();
            if (control.kind == Kind::Address) {
                palette.setColor(QPalette::Window, colour);
                palette.setColor(QPalette::WindowText, Qt::black);
            } else {
                palette.setColor(QPalette::Base, colour);
                palette.setColor(QPalette::Button, colour);
            }
            widget->setPalette(palette);
            widget->setEnabled(enabled);
            if (control.kind == Kind::Radio && checked == nullptr && qstrcmp(control.name, "RB_weizhi") == 0)
                checked = static_cast<QRadioButton*>(widget);
        }

        for (const Caption& caption : kCaptions) {
            auto* label = new QLabel(QString::fromUtf8(caption.text), this);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(scaled(caption.box));
            label->setBuddy(child(caption.buddy));
        }
        checked->setChecked(true);
        // Only the checked radio button is a tab stop.
        QWidget* unchecked = child("RB_yizhi");
        unchecked->setFocusPolicy(Qt::FocusPolicy(unchecked->focusPolicy() & ~Qt::TabFocus));

        for (std::size_t i = 1; i < kTabOrder.size(); ++i)
            QWidget::setTabOrder(child(kTabOrder[i - 1]), child(kTabOrder[i]));
        for (const char* name : kWithHint)
            child(name)->setToolTip(QStringLiteral("F1: 图示"));

        const QString status = QStringLiteral("方位角、偏焦平移:") + QChar(10)
            + QStringLiteral("正南偏东为正，垂移上为正，极化角顺时针为正。");
        statusLine_ = new QStatusBar(this);
        statusLine_->setSizeGripEnabled(true);
        statusLine_->showMessage(status);
        statusLine_->setAccessibleName(QString(status).replace(QChar(10), QChar(u' ')));

        resize(scaled(360), scaled(500));
        child("dxjs")->setFocus();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        statusLine_->setGeometry(0, height() - scaled(16), width(), scaled(16));
    }

private:
    int scaled(int design) const
    {
        return static_cast<int>(std::lround(static_cast<double>(design) * textHeight_ / 16));
    }
    QRect scaled(Box box) const { return {scaled(box.left), scaled(box.top), scaled(box.width), scaled(box.height)}; }
    QWidget* child(const char* name) const
    {
        return findChild<QWidget*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
    }

    int textHeight_ = 16;
    QStatusBar* statusLine_ = nullptr;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ReferenceWindow window;
    window.show();
    return QApplication::exec();
}
