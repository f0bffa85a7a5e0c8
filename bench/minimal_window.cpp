// The yardstick for bench/startup.sh: a Qt program that shows one empty
// window of the main window's size and nothing else. With --quit it ends as
// soon as the window has been shown (the baseline of the automation mode).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setFixedSize(602, 587);
    window.show();
    if (argc > 1 && std::strcmp(argv[1], "--quit") == 0)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
