// Every page's key table and declarations against the window: a row whose
// control is missing, or that the save order leaves out or names twice,
// would load or save wrong without a word; a declaration the built page
// does not match would send the search or the key table astray.
#include "TestSupport.h"
#include "controller/ControlKinds.h"
#include "app/MainWindow.h"
#include "controller/PageControl.h"
#include "controller/PageRegistry.h"
#include "pages/Pages.h"
#include "settings/BindingRow.h"
#include "settings/SettingCatalogue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <map>
#include <set>

Q_DECLARE_METATYPE(const SectionTable *)

class KeyTablesTest : public QObject {
    Q_OBJECT
private slots:
    void tables_data()
    {
        QTest::addColumn<const SectionTable *>("table");
        for (const SectionTable *t : keyTables())
            QTest::newRow(t->section.c_str()) << t;
    }

    void tables()
    {
        QFETCH(const SectionTable *, table);
        auto window = TestSupport::openWindow(TestSupport::copyExampleGame(),
                                              TestSupport::WindowOptions().notLoaded().hidden());
        QVERIFY(!table->rows.empty());
        for (const BindingRow &r : table->rows) {
            QVERIFY2(window->findChild<QWidget *>(QString::fromStdString(r.control)), r.control.c_str());
            for (const std::string &more : r.moreControls)
                QVERIFY2(window->findChild<QWidget *>(QString::fromStdString(more)), more.c_str());
        }
        if (table->saveOrder.empty())
            return;  // the save follows the rows
        std::map<std::string, int> listed;
        for (const std::string &name : table->saveOrder)
            ++listed[name];
        QCOMPARE(table->saveOrder.size(), table->rows.size());
        for (const BindingRow &r : table->rows)
            QVERIFY2(listed[r.control] == 1, r.control.c_str());
    }

    // Each section is loaded and saved once, [rts_joystick] among them.
    void everySectionHasOnePass()
    {
        std::set<int> loads, saves;
        int curves = 0;
        for (const SectionPass &pass : sectionPasses()) {
            QVERIFY(loads.insert(pass.loadRank).second);
            QVERIFY(saves.insert(pass.saveRank).second);
            curves += pass.table ? 0 : 1;
        }
        QCOMPARE(curves, 1);
        QCOMPARE(keyTables().size(), sectionPasses().size() - 1);
    }

    // What the search, the key table's page column and the save's
    // confirmation read instead of the pages says what the built pages show:
    // each declared control on its page and line, with its caption, hint and
    // items; and no control that holds a setting is left undeclared.
    void theDeclarationsMatchTheBuiltPages()
    {
        auto form = TestSupport::openWindow(TestSupport::copyExampleGame(), TestSupport::WindowOptions().hidden());
        PageControl *pages = form->pageControl();
        QCOMPARE(pages->count(), int(PageRegistry::pages().size()));
        for (int i = 0; i < pages->count(); ++i) {
            QCOMPARE(pages->widget(i)->objectName(), QLatin1String(PageRegistry::pages()[size_t(i)].sheet));
            QCOMPARE(pages->tabText(i), PageRegistry::caption(i));
        }

        const SettingCatalogue catalogue = PageRegistry::catalogue();
        for (const CatalogueEntry &e : catalogue.entries()) {
            QWidget *page = pages->widget(e.page);
            QWidget *w = page->findChild<QWidget *>(e.name);
            QVERIFY2(w, qPrintable(e.name));
            QCOMPARE(w->mapTo(page, QPoint(0, 0)).y(), e.place.y());
            if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                QCOMPARE(button->text(), e.caption);
            } else if (!e.caption.isEmpty()) {
                const auto labels = w->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
                QVERIFY2(std::any_of(labels.begin(), labels.end(),
                                     [&e](const QLabel *l) { return l->text().startsWith(e.caption); }),
                         qPrintable(e.name));
            }
            // A key the file lacks adds a line to the hint.
            QVERIFY2(w->toolTip().startsWith(e.hint), qPrintable(e.name));
            QStringList shown;
            if (auto *frame = qobject_cast<QGroupBox *>(w->parentWidget()))
                shown << frame->title().trimmed();
            if (auto *list = qobject_cast<QComboBox *>(w))
                for (int i = 0; i < list->count(); ++i)
                    shown << list->itemText(i);
            for (const QString &line : e.context.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                QVERIFY2(shown.contains(line), qPrintable(e.name + ": " + line));
        }

        std::set<QString> bound;
        for (const SectionTable *table : keyTables())
            for (const BindingRow &r : table->rows)
                bound.insert(QString::fromStdString(r.control));
        for (int i = 0; i < pages->count(); ++i) {
            for (QWidget *w : pages->widget(i)->findChildren<QWidget *>()) {
                const ControlKind *kind = controlKindOf(w);
                if (w->objectName().isEmpty() || !kind || !(kind->valueProperty || kind->id == ControlKindId::ListBox))
                    continue;
                auto *button = qobject_cast<QAbstractButton *>(w);
                if (!bound.count(w->objectName()) && w->toolTip().isEmpty() && !(button && !button->text().isEmpty()))
                    continue;  // nothing to find it by
                const CatalogueEntry *e = catalogue.find(w->objectName());
                QVERIFY2(e, qPrintable(w->objectName()));
                QCOMPARE(e->page, i);
            }
        }
    }
};

QTEST_MAIN(KeyTablesTest)
#include "key_tables_test.moc"
