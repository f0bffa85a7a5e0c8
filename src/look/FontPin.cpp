#include "look/FontPin.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>

QFont FontPin::layoutFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStretch(QFont::Unstretched);
    return font;
}

FontPin::FontPin(QApplication &app) : QObject(&app)
{
    app.installEventFilter(this);
}

bool FontPin::eventFilter(QObject *watched, QEvent *event)
{
    // The application hears of a new font before its widgets do, so the
    // theme's font never reaches a widget: no caption is laid out, cut or
    // fitted in it even for a moment.
    if (event->type() == QEvent::ApplicationFontChange && watched == QCoreApplication::instance())
        restore();
    return QObject::eventFilter(watched, event);
}

void FontPin::install(QApplication &app)
{
    // A build that carries its fonts (the Windows one: the system's fonts
    // differ) has them under :/fonts; elsewhere the system's are used.
    const QDir carried(QStringLiteral(":/fonts"));
    for (const QString &name : carried.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(carried.filePath(name));
    if (!app.findChild<FontPin *>(QString(), Qt::FindDirectChildrenOnly))
        new FontPin(app);
    QApplication::setFont(layoutFont());
}

void FontPin::restore()
{
    const QFont wanted = layoutFont();
    if (restoring_ || QGuiApplication::font() == wanted)
        return;
    restoring_ = true;
    QApplication::setFont(wanted);
    restoring_ = false;
}
