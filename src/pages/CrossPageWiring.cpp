#include "pages/Pages.h"

#include "controls/NumberEdit.h"

#include <QWidget>

void wireCrossPageHandlers(QWidget *window)
{
    // The address octets run the curve editor's dead-zone handler on every
    // change, as the game's own configuration tool always did. The handler
    // reads only the dead-zone box, so an octet never changes a curve value.
    // The pages know each other only by name: the handler is the joystick
    // page's slot deadZoneCommitted.
    QObject *joystick = window->findChild<QObject *>(QStringLiteral("JoystickPage"));
    if (!joystick)
        return;
    for (int i = 0; i < 4; ++i) {
        if (auto *octet = window->findChild<NumberEdit *>(QStringLiteral("IP%1").arg(i)))
            QObject::connect(octet, &NumberEdit::valueCommitted, joystick,
                             [joystick] { QMetaObject::invokeMethod(joystick, "deadZoneCommitted"); });
    }
}
