/*
 * Sets hint timing for the whole application in two parts: a proxy style answers zero for both
 * tooltip delays, and an application-wide event filter gives each widget a 10 s hint duration when
 * its hint is asked for.
 */
#include "look/HintTiming.h"

#include <QApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QWidget>

namespace {

class HintTimingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay || hint == SH_ToolTip_FallAsleepDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Every widget's hint stays visible for 10000 ms.
class HintDuration : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->toolTipDuration() != 10000)
                w->setToolTipDuration(10000);
        // Returns false so the ToolTip event still reaches the widget and its hint is shown.
        return false;
    }
};

} // namespace

void installHintTiming(QApplication &app)
{
    app.setStyle(new HintTimingStyle);
    app.installEventFilter(new HintDuration(&app));
}
