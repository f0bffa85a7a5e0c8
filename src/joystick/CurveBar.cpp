#include "joystick/CurveBar.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOptionSlider>

void CurveBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_SliderHandle;
        option.state |= QStyle::State_Sunken;
    } else if (underMouse()
               && style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this)
                      .contains(mapFromGlobal(QCursor::pos()))) {
        option.activeSubControls = QStyle::SC_SliderHandle;  // the hovered handle lights up as on any bar
    }
    // Styles fill the groove from the minimum's end. Drawn the other way up
    // with the mirrored position, the handle stays where it is and the fill
    // starts at the other end. Mouse and keys still use the real option.
    option.upsideDown = !option.upsideDown;
    option.sliderPosition = option.minimum + option.maximum - option.sliderPosition;
    option.sliderValue = option.minimum + option.maximum - option.sliderValue;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
