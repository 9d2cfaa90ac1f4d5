#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

#include "diagram_window.h"
#include "satellite_combo_box.h"
#include "sdimain.h"

namespace {

// Qt's own interface for an editable combo box names it by its text on Linux, so once a
// row is chosen 主星经度 could no longer be found by name. This one is the same combo
// box with its accessible name kept; the text is its value.
class SelectorInterface : public QAccessibleWidget {
public:
    explicit SelectorInterface(SatelliteComboBox* selector) : QAccessibleWidget(selector, QAccessible::ComboBox) {}

    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == kList)
            return QAccessible::queryAccessibleInterface(selector()->view());
        if (index == kEdit)
            return QAccessible::queryAccessibleInterface(selector()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child->object() == selector()->view())
            return kList;
        if (child->object() == selector()->lineEdit())
            return kEdit;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QLineEdit* edit = selector()->lineEdit();
        if (QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(kEdit);
        return nullptr;
    }
    // The edit part holds the keyboard focus on the selector's behalf.
    QAccessibleInterface* focusChild() const override { return child(kEdit); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return selector()->lineEdit()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (selector()->view()->isVisible())
            selector()->hidePopup();
        else
            selector()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    static constexpr int kList = 0;
    static constexpr int kEdit = 1;
    SatelliteComboBox* selector() const { return static_cast<SatelliteComboBox*>(widget()); }
};

QAccessibleInterface* programInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(TSDIAppForm::staticMetaObject.className())
        || className == QLatin1String(DiagramWindow::staticMetaObject.className()))
        // A plain top-level widget is a "filler" to Qt; the program's windows are
        // frames, named by their captions.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String(SatelliteComboBox::staticMetaObject.className()))
        return new SelectorInterface(static_cast<SatelliteComboBox*>(object));
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces() { QAccessible::installFactory(programInterface); }
