#pragma once
#include <QMessageBox>
#include <QString>
#include <vector>

class QTreeWidget;

// One setting a save changes, as the confirmation lists it.
struct SettingChange {
    QString group;     // the page that sets it, as its tab says
    QString section;   // conf.ini section, without brackets
    QString caption;   // the control's caption; the key where no control owns it
    QString key;       // conf.ini key (empty for a section line)
    QString oldText;   // as the control shows it
    QString newText;
};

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
