#include "pages/Pages.h"

#include "controls/NumberEdit.h"

#include <QWidget>

void wireCrossPageHandlers(QWidget *window, const std::function<void()> &octetCommitted)
{
    // The address octets run the curve editor's dead-zone handler on every
    // change, as the game's own configuration tool always did. The handler
    // reads only the dead-zone box, so an octet never changes a curve value.
    for (int i = 0; i < 4; ++i) {
        if (auto *octet = window->findChild<NumberEdit *>(QStringLiteral("IP%1").arg(i)))
            QObject::connect(octet, &NumberEdit::valueCommitted, window, [octetCommitted] { octetCommitted(); });
    }
}
