// The yardstick for bench/startup.sh: a Qt program that shows one empty
// window of the main window's size and nothing else.
//   --caption  puts one label with a Russian caption on it: the least any
//              window with text pays (the font database, fontconfig, a font)
//   --quit     ends as soon as the window has been shown (the baseline of
//              the automation mode)
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.setFixedSize(602, 587);
    if (args.contains(QStringLiteral("--caption")))
        (new QLabel(QStringLiteral("Видео: общие"), &window))->move(8, 8);
    window.show();
    if (args.contains(QStringLiteral("--quit")))
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
