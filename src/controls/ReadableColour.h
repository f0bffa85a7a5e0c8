#pragma once
#include <QColor>

// Coloured text that stays readable on light and dark desktops alike: the
// contrast of two colours as accessibility guidelines measure it (1 to 21),
// and a colour's shade that keeps at least 4.5:1 against its background.
namespace ReadableColour {

constexpr double kMinimumContrast = 4.5;

double contrast(const QColor &a, const QColor &b);

// `colour` when it is readable on `background`; otherwise the same hue made
// darker (on a light background) or lighter (on a dark one) until it is.
QColor on(const QColor &colour, const QColor &background);

// Black or white, whichever reads better on `background`.
QColor inkOn(const QColor &background);

} // namespace ReadableColour
