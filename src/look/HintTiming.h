#pragma once

class QApplication;

// Hints show at once, move to the next control at once, and stay 10 s.
void installHintTiming(QApplication &app);
