#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <string>

class GameStartPlan;
class QPushButton;
class QRect;

// "Записать и запустить игру": the usual confirmed save, then the game
// started the way its folder tells (GameStartPlan) and the editor ended.
// The way is worked out when the button is first pointed at, focused or
// pressed, never at start; where none fits, the button's hint says why and
// it is off. A start that fails says what was tried; the save stays done
// and the editor stays open.
class SaveAndStart : public QObject {
    Q_OBJECT
public:
    // What the window does for it.
    struct Window {
        std::function<bool()> save;           // the confirmed save; false: go no further
        std::function<void(bool)> holdHotKey;  // false: let the game have the Escape key
        std::function<void()> end;            // ends the editor
    };

    // The button, in parent, with this object as its child.
    static QPushButton *makeButton(QWidget *parent, const std::string &gameFolder, Window window);
    // "Записать" and this button share the row: this one as wide as its caption needs.
    static void placeRow(QPushButton *save, QPushButton *start, const QRect &row);

    // The game's program, as if the player had chosen it (the automation's --game-program).
    void chooseGameProgram(const QString &program);
    // Whether the last press started the game.
    bool started() const { return started_; }
    void run();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SaveAndStart(QPushButton *button, const std::string &gameFolder, Window window);
    GameStartPlan plan() const;
    void showPlan();
    QString hintFor(const GameStartPlan &plan) const;
    QString commandText(const GameStartPlan &plan) const;

    QPushButton *button_;
    std::string folder_;  // the system's bytes
    QString gameFolder_;  // the same, as text
    Window window_;
    bool planned_ = false;
    bool started_ = false;
};
