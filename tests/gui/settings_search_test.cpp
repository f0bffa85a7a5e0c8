// Ctrl+F over the window: the search over every setting (a table of
// queries), picking a result, and the find bar of the "Conf.ini" listing.
#include "TestSupport.h"
#include "confview/ConfListing.h"
#include "confview/ListingFindBar.h"
#include "controller/PageControl.h"
#include "search/SettingsSearch.h"
#include "app/MainWindow.h"
#include "search/WindowSearch.h"
#include "controller/ControlKinds.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

// Types text key by key, letters of any script.
void type(QWidget *edit, const QString &text)
{
    // Each character is sent as a press and release with Qt::Key_unknown and the character as the
    // event text. The edit then inserts the text itself, so letters with no matching key code,
    // such as the Cyrillic queries below, still arrive unchanged.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

} // namespace

// form_ holds a new window for each test function: init opens it and cleanup destroys it. Each
// test therefore starts with neither search widget built.
class SettingsSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> form_;

    // Presses Ctrl+F on the window and returns whatever settings search the window holds
    // afterwards. This is null when Ctrl+F opened the listing's find bar instead.
    SettingsSearch *openSearch()
    {
        QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
        return form_->search()->settingsSearch();
    }

    // Result names come in the order of results(), so the first one is the best match.
    QStringList found(SettingsSearch *search) const
    {
        QStringList names;
        for (const SettingEntry *e : search->results())
            names << e->name;
        return names;
    }

private slots:
    void init()
    {
        // The active-window check stops here if the window never became active, because the key
        // clicks in every test depend on it.
        form_ = TestSupport::openWindow(TestSupport::copyExampleGame());
        QVERIFY(form_->isActiveWindow());
    }

    void cleanup() { form_.reset(); }

    // Both search widgets are created only when needed. On a settings page, Ctrl+F builds and
    // shows the settings search and still leaves the find bar unbuilt.
    void nothingIsBuiltBeforeTheFirstSearch()
    {
        QVERIFY(!form_->search()->settingsSearch());
        QVERIFY(!form_->search()->findBar());
        QVERIFY(openSearch());
        QVERIFY(form_->search()->settingsSearch()->isVisible());
        QVERIFY(!form_->search()->findBar());
    }

    void queries_data()
    {
        QTest::addColumn<QString>("query");
        // When first is empty, the ranking is not checked. Only among and notAmong apply.
        QTest::addColumn<QString>("first");          // the best match, "" for none expected
        QTest::addColumn<QStringList>("among");      // found somewhere in the results
        QTest::addColumn<QStringList>("notAmong");
        QTest::newRow("key, letter case ignored") << "fullscreen" << "FullScreen" << QStringList{}
                                                  << QStringList{"EnableResize"};
        QTest::newRow("key in capitals") << "FULLSCREEN" << "FullScreen" << QStringList{} << QStringList{};
        QTest::newRow("key read under another name") << "mouseuse" << "mouseUse" << QStringList{} << QStringList{};
        // A section name and a key word together must rank TexQual first and leave out TexLandQual
        // completely.
        QTest::newRow("section and key") << "render_opengl texqual" << "TexQual" << QStringList{}
                                         << QStringList{"TexLandQual"};
        QTest::newRow("caption of a check box") << "полноэкранный" << "FullScreen" << QStringList{} << QStringList{};
        QTest::newRow("two words of a caption") << "музыку полёте" << "MSinflight" << QStringList{}
                                                << QStringList{"MStakeoff", "MScrash"};
        QTest::newRow("label beside a list") << "динамиков" << "Speakers" << QStringList{} << QStringList{};
        QTest::newRow("item of a list") << "dolby" << "Speakers" << QStringList{} << QStringList{};
        // No best match is required, but both named settings must be found. The row's name says a
        // query written with е must match text that has ё.
        QTest::newRow("hint only, ё as е") << "мертвая зона" << "" << QStringList{"XX0Num", "XX0"} << QStringList{};
        QTest::newRow("hint of the force feedback switch") << "force feedback" << "FF" << QStringList{}
                                                           << QStringList{};
        QTest::newRow("frame title") << "разрешение в игре" << ""
                                     << QStringList{"width", "height", "ColourBits"} << QStringList{};
        // A section name alone finds its settings without a fixed first result, and SoundUse must
        // not appear.
        QTest::newRow("section") << "dgen" << "" << QStringList{"MissionDistance", "AirIntensity", "PromotionRate"}
                                 << QStringList{"SoundUse"};
        // With both first and among empty, the last check in queries requires the result list to
        // be empty.
        QTest::newRow("nothing") << "xyzzy" << "" << QStringList{} << QStringList{};
    }

    void queries()
    {
        QFETCH(QString, query);
        QFETCH(QString, first);
        QFETCH(QStringList, among);
        QFETCH(QStringList, notAmong);
        SettingsSearch *search = openSearch();
        QVERIFY(search);
        // No Return is sent, so the checks below read the results produced by typing alone.
        type(search->queryEdit(), query);
        const QStringList names = found(search);
        // The visible list must show exactly as many rows as results() holds.
        QCOMPARE(search->resultList()->count(), names.size());
        if (!first.isEmpty()) {
            QVERIFY2(!names.isEmpty(), qPrintable(query));
            QCOMPARE(names.first(), first);
        }
        for (const QString &name : among)
            QVERIFY2(names.contains(name), qPrintable(name));
        for (const QString &name : notAmong)
            QVERIFY2(!names.contains(name), qPrintable(name));
        // Extra matches are allowed in every other row. Only a row that expects nothing demands an
        // empty result.
        if (first.isEmpty() && among.isEmpty())
            QVERIFY(names.isEmpty());
    }

    // The tab's caption counts: "звук" finds every setting of the sound page.
    void aPageCaptionFindsItsSettings()
    {
        SettingsSearch *search = openSearch();
        type(search->queryEdit(), QStringLiteral("звук"));
        const QStringList names = found(search);
        // Walks every descendant of TabSheet3, the sound page. Only named widgets whose control
        // kind has a value property are counted, since those are the ones that hold a setting.
        QWidget *sound = form_->findChild<QWidget *>(QStringLiteral("TabSheet3"));
        int onPage = 0;
        for (QWidget *w : sound->findChildren<QWidget *>()) {
            const ControlKind *kind = controlKindOf(w);
            if (w->objectName().isEmpty() || !kind || !kind->valueProperty)
                continue;
            ++onPage;
            QVERIFY2(names.contains(w->objectName()), qPrintable(w->objectName()));
        }
        // The fixed count makes the test fail if the page's controls are missing or the filter
        // skips them, so the loop above cannot silently check nothing.
        QCOMPARE(onPage, 31);
    }

    void pickingAResultShowsItsControl()
    {
        SettingsSearch *search = openSearch();
        type(search->queryEdit(), QStringLiteral("attenuation"));
        // Return picks the top result. The search must close, the control's page must become
        // current, and the control must get the focus.
        QTest::keyClick(search->queryEdit(), Qt::Key_Return);
        QVERIFY(!search->isVisible());
        QWidget *control = form_->findChild<QWidget *>(QStringLiteral("Attenuation"));
        QCOMPARE(form_->pageControl()->currentWidget()->objectName(), QString("TabSheet3"));
        // QTRY_ waits, because the focus may only move after further events are processed.
        QTRY_COMPARE(form_->focusWidget(), control);
        // A frame around it for a moment.
        auto frameAround = [control] {
            for (QFrame *f : control->parentWidget()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
                if (f->frameShape() == QFrame::Box && f->geometry().contains(control->geometry()))
                    return true;
            return false;
        };
        // The highlight is a Box-shaped QFrame among the control's siblings that covers the
        // control. It must appear at once and be gone within 3000 ms.
        QVERIFY(frameAround());
        QTRY_VERIFY_WITH_TIMEOUT(!frameAround(), 3000);

        // The arrow keys walk the results; the query keeps what was typed.
        QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
        // Reopening with Ctrl+F brings back the same SettingsSearch object, still holding the
        // earlier query.
        QCOMPARE(search->queryEdit()->text(), QString("attenuation"));
        search->queryEdit()->clear();
        type(search->queryEdit(), QStringLiteral("музыку"));
        // At least two results are needed so that Down has a second row to move to.
        QVERIFY(search->results().size() >= 2);
        QTest::keyClick(search->queryEdit(), Qt::Key_Down);
        // Down moves the list's current row from 0 to 1 while typing stays in the query edit.
        // Enter then picks that row the same way Return would.
        QCOMPARE(search->resultList()->currentRow(), 1);
        const QString second = search->results()[1]->name;
        QTest::keyClick(search->queryEdit(), Qt::Key_Enter);
        QTRY_COMPARE(form_->focusWidget(), form_->findChild<QWidget *>(second));
    }

    void theListingFindsTextOnItsPage()
    {
        PageControl *pages = form_->pageControl();
        // The last tab is the listing page, where Ctrl+F must build only the find bar and leave
        // the settings search unbuilt.
        pages->setCurrentIndex(pages->count() - 1);  // "Conf.ini"
        QTest::keyClick(form_.get(), Qt::Key_F, Qt::ControlModifier);
        ListingFindBar *bar = form_->search()->findBar();
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QVERIFY(!form_->search()->settingsSearch());

        auto *view = form_->findChild<QListView *>(QStringLiteral("ListBox1"));
        const ConfListing *listing = form_->listing();
        // The expected hits come from the listing's own text, so the test follows whatever the
        // listing contains. At least three are needed to test stepping forward, stepping back and
        // wrapping.
        QList<int> rows;  // the lines that hold "volume", any letter case
        for (int row = 0; row < listing->count(); ++row)
            if (listing->text(row).contains("volume", Qt::CaseInsensitive))
                rows << row;
        QVERIFY(rows.size() >= 3);

        QTest::keyClicks(bar->queryEdit(), QStringLiteral("VOLUME"));
        // Typing alone jumps to the first matching line, even though the query is in capitals.
        QCOMPARE(view->currentIndex().row(), rows[0]);
        QTest::keyClick(bar->queryEdit(), Qt::Key_Return);
        // Return and F3 both step to the next match, and Shift+Return steps back one.
        QCOMPARE(view->currentIndex().row(), rows[1]);
        QTest::keyClick(bar->queryEdit(), Qt::Key_F3);
        QCOMPARE(view->currentIndex().row(), rows[2]);
        QTest::keyClick(bar->queryEdit(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(view->currentIndex().row(), rows[1]);
        // Wrapping at either end.
        view->setCurrentIndex(view->model()->index(rows.last(), 0));
        QTest::keyClick(bar->queryEdit(), Qt::Key_Return);
        QCOMPARE(view->currentIndex().row(), rows[0]);
        QTest::keyClick(bar->queryEdit(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(view->currentIndex().row(), rows.last());

        bar->queryEdit()->clear();
        QTest::keyClicks(bar->queryEdit(), QStringLiteral("xyzzy"));
        // A query that matches nothing must leave the current line where it was and set the status
        // text.
        const int before = view->currentIndex().row();
        QTest::keyClick(bar->queryEdit(), Qt::Key_Return);
        QCOMPARE(view->currentIndex().row(), before);
        QCOMPARE(bar->statusText(), QString("Не найдено"));
    }
};

QTEST_MAIN(SettingsSearchTest)
#include "settings_search_test.moc"
