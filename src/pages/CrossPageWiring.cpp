#include "pages/Pages.h"

#include "controls/NumberEdit.h"

#include <QWidget>

void wireCrossPageHandlers(QWidget *window, QObject *handlerOwner, const std::function<void()> &octetCommitted)
{
    // The address octets run the curve editor's dead-zone handler on every
    // change, as the game's own configuration tool always did. The handler
    // reads only the dead-zone box, so an octet never changes a curve value.
    // The connection ends with the handler's owner (the curve editor), also
    // while the window is being taken down and a box gives up its focus.
    for (int i = 0; i < 4; ++i) {
        if (auto *octet = window->findChild<NumberEdit *>(QStringLiteral("IP%1").arg(i)))
            QObject::connect(octet, &NumberEdit::valueCommitted, handlerOwner, [octetCommitted] { octetCommitted(); });
    }
}
