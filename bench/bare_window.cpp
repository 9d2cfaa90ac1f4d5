// The baseline for start-up: a bare Qt window showing one CJK label.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label(QString::fromUtf8("碟向通"));
    label.setWindowTitle(QString::fromUtf8("碟向通"));
    label.show();
    return QApplication::exec();
}
