#pragma once
#include <QSize>
#include <QString>
#include <vector>

// The screen sizes players' screens have (the game's own 4:3 sizes and
// today's wide ones), and this computer's screen: a width and a height that
// form none of them are most likely a slip of one list.
class CommonScreenSizes {
public:
    // Widest last, each once; this computer's screen among them.
    static std::vector<QSize> all();
    static bool contains(int width, int height);
    // "640x480; 800x600; …" of the sizes both lists offer.
    static QString listed(const std::vector<int> &widths, const std::vector<int> &heights);
};
