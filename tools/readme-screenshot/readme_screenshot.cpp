// Draws the README's pictures: the real main window after a user's session (a place
// looked up, two satellites chosen from the list, the dish's size typed, the lower
// 计算 pressed), grabbed as the screen shows it; and, when a second file is named, the
// 图示 window that F1 then opens, for a fixed date so that the picture stays the same;
// and, with a third file, that window again for an offset dish (W 60, H 66.2, d 4.97 cm).

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "about.h"
#include "diagram_window.h"
#include "magnetic/world_magnetic_model.h"
#include "message_dialogs.h"
#include "program_look.h"
#include "sdimain.h"

using calculator::Field;

namespace {

void typeInto(QWidget* field, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(field);
    edit->setFocus();
    edit->selectAll();
    // Each character as a key event carrying it, as an input method would deliver it.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

void choose(QWidget* selector, const QString& row)
{
    auto* combo = qobject_cast<QComboBox*>(selector);
    combo->setCurrentIndex(combo->findText(row));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: readme_screenshot OUTPUT.png [DIAGRAM.png [DIAGRAM-OFFSET.png]]\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setWindowIcon(programIcon());
    TAboutBox aboutBox;
    SystemDialogs dialogs(aboutBox);
    TSDIAppForm form(dialogs);
    form.setDiagramDate(magnetic::decimalYear(2026, 6, 1));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;

    choose(form.fieldWidget(Field::ComboBox1), QStringLiteral("鑫诺1号 110.5°"));
    typeInto(form.fieldWidget(Field::bendijingdu), QStringLiteral("北京"));
    QTest::keyClick(form.fieldWidget(Field::bendijingdu), Qt::Key_Return);
    choose(form.fieldWidget(Field::ComboBox2), QStringLiteral("中星6B号 115.5°"));
    typeInto(form.fieldWidget(Field::tianxiankoujing), QStringLiteral("150"));
    typeInto(form.fieldWidget(Field::tianxianshendu), QStringLiteral("15"));
    QTest::mouseClick(form.fieldWidget(Field::sxjs), Qt::LeftButton);
    form.fieldWidget(Field::sxjs)->setFocus();
    QTest::qWait(50);

    if (form.text(Field::pianjiaopingyi) != "-9.36cm") {
        std::fprintf(stderr, "readme_screenshot: the session did not give the expected result\n");
        return 1;
    }
    if (!form.grab().save(QString::fromLocal8Bit(argv[1])))
        return 1;
    if (argc == 2)
        return 0;

    QTest::keyClick(form.fieldWidget(Field::sxjs), Qt::Key_F1);
    DiagramWindow* diagram = form.diagramWindow();
    if (diagram == nullptr || !QTest::qWaitForWindowExposed(diagram))
        return 1;
    QTest::qWait(50);
    if (!diagram->grab().save(QString::fromLocal8Bit(argv[2])))
        return 1;
    if (argc == 3)
        return 0;

    QTest::mouseClick(diagram->findChild<QRadioButton*>(QStringLiteral("dishOffset")), Qt::LeftButton);
    typeInto(diagram->findChild<QLineEdit*>(QStringLiteral("offsetWidth")), QStringLiteral("60"));
    typeInto(diagram->findChild<QLineEdit*>(QStringLiteral("offsetHeight")), QStringLiteral("66.2"));
    typeInto(diagram->findChild<QLineEdit*>(QStringLiteral("offsetDepth")), QStringLiteral("4.97"));
    QTest::mouseClick(diagram->findChild<QPushButton*>(QStringLiteral("applyDish")), Qt::LeftButton);
    QTest::qWait(50);
    if (!diagram->property("offsetDishDrawn").toBool()) {
        std::fprintf(stderr, "readme_screenshot: the offset dish was not drawn\n");
        return 1;
    }
    return diagram->grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
