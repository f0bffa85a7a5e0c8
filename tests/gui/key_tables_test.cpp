// Every page's key table against the window: a row whose control is missing,
// or that the save order leaves out or names twice, would load or save wrong
// without a word.
#include "TestSupport.h"
#include "app/MainWindow.h"
#include "app/PageControl.h"
#include "pages/Pages.h"
#include "settings/BindingRow.h"

#include <QTest>
#include <algorithm>
#include <map>

Q_DECLARE_METATYPE(const SectionTable *)

class KeyTablesTest : public QObject {
    Q_OBJECT
private slots:
    void tables_data()
    {
        QTest::addColumn<const SectionTable *>("table");
        for (const SectionTable *t : {&windowSection(), &renderOpenGLSection(), &soundSection(), &gameSection(),
                                      &rtsSection(), &dgenSection(), &netSection()})
            QTest::newRow(t->section.c_str()) << t;
    }

    void tables()
    {
        QFETCH(const SectionTable *, table);
        // The key table's owners and the search go through keyTables().
        QCOMPARE(std::count(keyTables().begin(), keyTables().end(), table), 1);
        MainWindow window(TestSupport::copyExampleGame() + "/");
        window.pageControl()->buildAllPages();
        QVERIFY(!table->rows.empty());
        for (const BindingRow &r : table->rows) {
            QVERIFY2(window.findChild<QWidget *>(QString::fromStdString(r.control)), r.control.c_str());
            for (const std::string &more : r.moreControls)
                QVERIFY2(window.findChild<QWidget *>(QString::fromStdString(more)), more.c_str());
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
};

QTEST_MAIN(KeyTablesTest)
#include "key_tables_test.moc"
