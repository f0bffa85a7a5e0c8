/*
 * Takes the window to one setting. reveal switches the page control to the page, which builds it
 * on first showing, finds the named control among the sheet's descendants, focuses it and flashes
 * a frame around it. revealOwner first maps a control name to its page through the catalogue. For
 * a control inside the joystick page, it also asks that page to show the curve for the given key.
 */
#include "controller/PageNavigator.h"

#include "controller/PageControl.h"
#include "joystick/JoystickPage.h"
#include "settings/SettingCatalogue.h"

#include <QFrame>
#include <QTimer>

namespace {
constexpr int kFlashMs = 1500;
constexpr int kFlashMargin = 3;
} // namespace

PageNavigator::PageNavigator(PageControl *pages, const SettingCatalogue &catalogue, JoystickPage *joystick)
    : pages_(pages), catalogue_(catalogue), joystick_(joystick)
{
}

QWidget *PageNavigator::reveal(int page, const QString &name)
{
    pages_->setCurrentIndex(page);  // builds the page when it is first shown
    QWidget *sheet = pages_->widget(page);
    QWidget *control = sheet ? sheet->findChild<QWidget *>(name) : nullptr;
    // The page has already been switched even when the control is not found.
    if (!control)
        return nullptr;
    control->setFocus(Qt::ShortcutFocusReason);
    flash(control);
    return control;
}

QWidget *PageNavigator::revealOwner(const QString &owner, const QString &key)
{
    const CatalogueEntry *e = catalogue_.find(owner);
    QWidget *control = e ? reveal(e->page, owner) : nullptr;
    // A curve key: the axis list shows that axis' curve.
    if (control && joystick_ && joystick_->isAncestorOf(control))
        joystick_->showCurveOf(key);
    return control;
}

void PageNavigator::flash(QWidget *control)
{
    QWidget *parent = control->parentWidget();
    if (!parent)
        return;
    // The frame is a sibling of the control, placed in the parent's coordinates kFlashMargin
    // pixels outside it, and lets clicks through. It deletes itself after kFlashMs, 1500 ms.
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Highlight));
    frame->setPalette(palette);
    frame->setGeometry(control->geometry().adjusted(-kFlashMargin, -kFlashMargin, kFlashMargin, kFlashMargin));
    frame->show();
    frame->raise();
    QTimer::singleShot(kFlashMs, frame, &QObject::deleteLater);
}
