// The least a Qt Widgets program does to show a window: the reference for the program's
// start-up in bench/startup.sh, built by that script with the same Qt.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Vantrel"));
    window.resize(200, 120);
    window.show();
    return application.exec();
}
