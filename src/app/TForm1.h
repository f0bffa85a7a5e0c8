#pragma once
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class ConfListing;
class QPushButton;
class PageControl;
class HotKey;
class JoystickPage;
class ChangeMarkers;
class WindowSearch;

// The one window: nine pages, the save button and the status bar. It runs the
// load pass when it is created and the save pass on "Записать".
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // gameFolder ends with a path separator.
    explicit TForm1(const QString &gameFolder, QWidget *parent = nullptr);
    ~TForm1() override;  // FormDestroy

    // The creation handler: the load pass, then the hot key and hint timing.
    void FormCreate(bool registerHotKey);

    void Load();
    void VerifyGameFolder();

    QString gameFolder() const { return gameFolder_; }
    QString activeUser() const;
    JoystickPage *joystickPage() const { return joystick_; }
    PageControl *pageControl() const { return pageControl_; }
    // The lines of the page "Conf.ini"; the rows the last save changed or
    // added are its changedRows().
    const ConfListing *listing() const { return listing_; }
    QStringList statusTexts() const;
    // Ctrl+F and the marks of changed settings (Ctrl+M).
    WindowSearch *search() const { return search_; }
    ChangeMarkers *changeMarkers() const { return changeMarkers_; }

    static QString caption();

public slots:
    void SAVEBtnClick();
    void WMHotKey();
    void Image3Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;  // FormKeyDown
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *addPage(const char *name, const QString &tabCaption);
    void rememberLoadEnd();
    void addPicture(QWidget *page, const char *panelName, const char *imageName, const QRect &geometry,
                    const QString &resource);

    QString gameFolder_;
    std::string activeUser_;  // Windows-1251 bytes from all.ini
    std::string confPath_;    // the game folder's conf.ini, as found by the check
    std::string userFolder_;  // the active user's folder, as found by the check
    PageControl *pageControl_ = nullptr;
    ConfListing *listing_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QLabel *statusPanels_[2] = {nullptr, nullptr};
    QLabel *banner_ = nullptr;
    JoystickPage *joystick_ = nullptr;
    std::unique_ptr<HotKey> hotKey_;
    WindowSearch *search_ = nullptr;
    ChangeMarkers *changeMarkers_ = nullptr;
};
