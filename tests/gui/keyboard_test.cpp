// The window from the keyboard alone: Tab visits every control of a page in
// the page's order and comes back around (no control keeps the focus), and
// each kind of control answers its keys.
#include "TestSupport.h"
#include "controller/PageControl.h"
#include "app/MainWindow.h"
#include "controller/PageRegistry.h"
#include "controls/NumberEdit.h"
#include "settings/SettingCatalogue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QListWidget>
#include <QUrl>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace {

QStringList names(const char *prefix, int first, int last, const char *suffix = "")
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(n).arg(QLatin1String(suffix));
    return list;
}

// The order a page declares: its own order of the Tab key where it sets
// one, else the order its settings are declared (and made) in.
QStringList declaredOrder(int page)
{
    const SettingCatalogue catalogue = PageRegistry::catalogue();
    QStringList order = catalogue.tabOrder(page);
    if (order.isEmpty())
        for (const CatalogueEntry &e : catalogue.entries())
            if (e.page == page)
                order << e.name;
    return order;
}

QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("<none>");
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form_;
    QList<QUrl> opened_;

    template <class T> T *control(const char *name) const
    {
        T *w = form_->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // Focus on the page control, showing page `index`.
    void showPage(int index)
    {
        form_->pageControl()->setCurrentIndex(index);
        form_->pageControl()->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusName(), QStringLiteral("PageControl1"));
    }

    // Names of the widgets that Tab (or Shift+Tab) reaches, up to and
    // including the page control again.
    QStringList walk(Qt::KeyboardModifiers modifiers)
    {
        QStringList visited;
        for (int step = 0; step < 100; ++step) {
            QWidget *from = QApplication::focusWidget();
            if (!from)
                break;
            QTest::keyClick(from, Qt::Key_Tab, modifiers);
            visited << focusName();
            if (visited.last() == QLatin1String("PageControl1") || QApplication::focusWidget() == from)
                break;
        }
        return visited;
    }

public slots:
    // Stands in for the desktop's browser.
    void openUrl(const QUrl &url) { opened_ << url; }

private slots:
    void init()
    {
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        QVERIFY(form_->isActiveWindow());
    }

    void cleanup() { form_.reset(); }

    QByteArray confText() const
    {
        QFile file(QDir::current().filePath(QStringLiteral("conf.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void tabVisitsThePageInOrderAndComesBack_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("order");
        // The banner on the first page takes the focus last.
        QTest::newRow("Видео: общие") << 0 << declaredOrder(0) + QStringList{"Image3"};
        for (int page : {1, 2, 3, 4, 5})
            QTest::newRow(qPrintable(PageRegistry::caption(page))) << page << declaredOrder(page);
        QTest::newRow("Джойстики") << 6
            << QStringList{"Canal"} + names("XX", 1, 10, "Num") + names("XX", 1, 10)
                   + QStringList{"XX0", "XX0Num", "XX11", "XX11Num", "joyUse", "Btn1", "Btn2", "Btn3", "BitBtn1",
                                 "KL", "FF", "MaxK"};
        QTest::newRow("Сеть") << 7 << declaredOrder(7);
        // The tool bar left to right: "История…", then the switch (its checked button).
        QTest::newRow("Conf.ini") << 8 << QStringList{"ListBox1", "HistoryBtn", "ShowText"};
    }

    void tabVisitsThePageInOrderAndComesBack()
    {
        QFETCH(int, page);
        QFETCH(QStringList, order);
        const QStringList around = order + QStringList{"SAVEBtn", "PageControl1"};

        showPage(page);
        QCOMPARE(walk(Qt::NoModifier), around);

        QStringList back = order;
        std::reverse(back.begin(), back.end());
        back = QStringList{"SAVEBtn"} + back + QStringList{"PageControl1"};
        QCOMPARE(walk(Qt::ShiftModifier), back);
    }

    void eachKindAnswersItsKeys()
    {
        showPage(3);
        auto *box = control<QCheckBox>("SoundUse");
        const bool checked = box->isChecked();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
        QCOMPARE(box->isChecked(), !checked);

        auto *list = control<QComboBox>("Speakers");
        list->setCurrentIndex(1);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 2);
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}}) {
            QTest::keyClick(list, key, modifiers);
            QTRY_VERIFY(list->view()->isVisible());
            list->hidePopup();
        }

        auto *bar = control<QSlider>("MusicVolume");
        bar->setValue(5);
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(bar->value(), 6);

        showPage(6);
        auto *number = control<NumberEdit>("XX3Num");
        const int before = number->intValue();
        number->setFocus();
        QTest::keyClick(number, before < 100 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(number->intValue(), before < 100 ? before + 1 : before - 1);

        // A button takes Enter as well as Space: "Все по 100", then "Все по 0".
        for (const auto &[name, key, value] : {std::tuple{"Btn3", Qt::Key_Return, 100}, {"BitBtn1", Qt::Key_Space, 0}}) {
            auto *button = control<QPushButton>(name);
            button->setFocus();
            QTest::keyClick(button, key);
            QCOMPARE(number->intValue(), value);
        }

        // The banner is a link: Enter and Space open it.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
        showPage(0);
        auto *banner = control<QWidget>("Image3");
        banner->setFocus(Qt::TabFocusReason);
        QTest::keyClick(banner, Qt::Key_Return);
        QTest::keyClick(banner, Qt::Key_Space);
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(opened_, QList<QUrl>(2, QUrl(QStringLiteral("http://forum.skywings.example/"))));

        // The tab strip with the focus: the arrows change the page.
        showPage(6);
        QTest::keyClick(form_->pageControl(), Qt::Key_Right);
        QCOMPARE(form_->pageControl()->currentIndex(), 7);
        QTest::keyClick(form_->pageControl(), Qt::Key_Left);
        QCOMPARE(form_->pageControl()->currentIndex(), 6);
    }

    // Ctrl+S presses "Записать" wherever the focus is: the confirmation
    // comes, and Yes saves.
    void ctrlSPressesSave_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("check box") << "FullScreen";
        QTest::newRow("number box") << "IP0";
        QTest::newRow("tab strip") << "PageControl1";
    }

    void ctrlSPressesSave()
    {
        QFETCH(QString, focused);
        control<QCheckBox>("FullScreen")->click();
        const QByteArray before = confText();
        QWidget *target = control<QWidget>(focused.toLatin1().constData());
        form_->pageControl()->setCurrentWidget(form_->pageControl()->widget(0));
        for (QWidget *w = target->parentWidget(); w; w = w->parentWidget())
            for (int i = 0; i < form_->pageControl()->count(); ++i)
                if (form_->pageControl()->widget(i) == w)
                    form_->pageControl()->setCurrentIndex(i);
        target->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(target->hasFocus());

        QString asked;
        QTimer::singleShot(0, [&asked] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(asked, QStringLiteral("Вы хотите сохранить изменения?"));
        QVERIFY(confText() != before);
        QVERIFY(confText().contains("FullScreen="));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
