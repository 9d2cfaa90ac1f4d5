// The baseline for start-up: a bare Qt window showing one CJK label. With --song it
// asks for the program's window font (the Song/Ming families at 12 pixels, full
// hinting), to tell the font's share from the rest.
#include <QApplication>
#include <QLabel>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label(QString::fromUtf8("碟向通"));
    label.setWindowTitle(QString::fromUtf8("碟向通"));
    if (argc > 1 && std::strcmp(argv[1], "--song") == 0) {
        QFont font;
        font.setFamilies({QString::fromUtf8("宋体"), "SimSun", "NSimSun", "AR PL UMing CN", "AR PL UMing TW",
                          "AR PL SungtiL GB", "Noto Serif CJK SC", "Source Han Serif SC", "Noto Serif CJK"});
        font.setPixelSize(12);
        font.setHintingPreference(QFont::PreferFullHinting);
        label.setFont(font);
    }
    label.show();
    return QApplication::exec();
}
