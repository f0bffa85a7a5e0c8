#pragma once
#include "controller/ConfController.h"

#include <QCoreApplication>

class QWidget;

// The questions a save or a restore puts to the player, as the window's boxes.
class SaveQuestions : public ConfController::Asker {
    Q_DECLARE_TR_FUNCTIONS(SaveQuestions)
public:
    explicit SaveQuestions(QWidget *window) : window_(window) {}

    OnChanged changedBeforeRestore(bool deleted) override;
    OnConflict conflicts(const std::vector<ConfSession::Conflict> &conflicts) override;
    OnCutShort cutShort(const ConfSession::CutShort &cut) override;
    bool confirmSave(const QString &question, const std::vector<SettingChange> &rows,
                     const QString &rawDiff) override;

private:
    QWidget *window_;
};
