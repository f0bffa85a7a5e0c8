#pragma once
#include <QFont>
#include <QObject>

class QApplication;

// The window is laid out in pixels for one font, so that font must hold
// whatever the desktop says: a platform theme (qt6ct, a desktop's 10-pt
// font) sets the application font at start-up and again whenever its
// settings change. FontPin sets the layout's font and sets it back each
// time anyone changes the application font; palettes and styles still come
// from the theme.
class FontPin : public QObject {
    Q_OBJECT
public:
    // The font every page is laid out for.
    static QFont layoutFont();
    // Sets layoutFont() as the application font and keeps it there.
    static void install(QApplication &app);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FontPin(QApplication &app);
    void restore();

    bool restoring_ = false;
};
