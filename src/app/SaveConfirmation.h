#pragma once
#include "controller/SettingChange.h"

#include <QMessageBox>
#include <QString>
#include <vector>

class QTreeWidget;

// The confirmation of "Записать", a Yes/No box: the question, the settings
// the save changes grouped by page (caption, old value, new value; the
// section and key in the tooltip) and, under "Show Details…", the raw diff
// of conf.ini. Resizable, unlike a plain box; Enter is "Yes" also after the
// details were opened.
class SaveConfirmation : public QMessageBox {
    Q_OBJECT
public:
    SaveConfirmation(const QString &question, const std::vector<SettingChange> &changes, const QString &rawDiff,
                     QWidget *parent = nullptr);

    QTreeWidget *changesList() const { return list_; }

protected:
    bool event(QEvent *event) override;

private:
    QTreeWidget *list_;
};
