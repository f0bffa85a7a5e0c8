/*
 * Shows the versions of conf.ini that a HistoryStore keeps in the controller's history folder and
 * compares the chosen one with the file on disk. refresh() reloads the list and selects the first
 * row, and the currentRowChanged connection then runs showDifferences(). restoreChosen() reads the
 * chosen version's bytes, hands them out through restoreRequested, and lists again, since that
 * restore may have kept new versions. The controller is held by reference, so it has to outlive
 * the dialog.
 */
#include "history/HistoryDialog.h"

#include "core/LineDiff.h"
#include "core/ListingLines.h"
#include "controller/ConfController.h"
#include "platform/AtomicFile.h"
#include "controls/FileText.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// More differing lines than anyone reads: the rest is counted, not shown.
constexpr int kShownLines = 2000;

// keptAtNs counts nanoseconds; dividing by 1,000,000 gives epoch milliseconds, e.g.
// 1,700,000,000,123,456,789 ns becomes 1,700,000,000,123 ms, shown in local time to the second.
QString versionTime(const HistoryStore::Version &v)
{
    return QDateTime::fromMSecsSinceEpoch(v.keptAtNs / 1000000).toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

HistoryDialog::HistoryDialog(const ConfController &controller, QWidget *parent)
    : QDialog(parent), controller_(controller)
{
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowTitle(tr("Предыдущие версии \"Conf.ini\""));
    resize(580, 460);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("HistoryList"));
    list_->setMaximumWidth(210);
    diff_ = new QPlainTextEdit(this);
    diff_->setObjectName(QStringLiteral("HistoryDiff"));
    diff_->setReadOnly(true);
    diff_->setLineWrapMode(QPlainTextEdit::NoWrap);
    diff_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    top->addWidget(list_);
    top->addWidget(diff_, 1);
    layout->addWidget(new QLabel(tr("Версии \"Conf.ini\": до каждой записи и после нее (новые сверху); "
                                    "справа отличия выбранной от текущего файла:\n\"-\" строка версии, \"+\" "
                                    "строка текущего файла."),
                                 this));
    layout->addLayout(top, 1);
    auto *buttons = new QDialogButtonBox(this);
    restore_ = buttons->addButton(tr("Восстановить"), QDialogButtonBox::ActionRole);
    restore_->setObjectName(QStringLiteral("HistoryRestore"));
    buttons->addButton(tr("Закрыть"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(restore_, &QPushButton::clicked, this, &HistoryDialog::restoreChosen);
    connect(list_, &QListWidget::currentRowChanged, this, &HistoryDialog::showDifferences);
}

// What the version is and when: "записана 16:43:34" is what the save of
// 16:43:34 wrote, "до записи 16:43:34" what it replaced.
QString HistoryDialog::label(size_t i) const
{
    // Versions kept within one second are told apart by their milliseconds.
    const QString time = versionTime(versions_[i]);
    // Only neighbours in the list are compared; e.g. two adjacent versions at 16:43:34.120 and
    // 16:43:34.870 both get milliseconds, while a lone one shows just 16:43:34.
    const bool twin = (i > 0 && versionTime(versions_[i - 1]) == time)
        || (i + 1 < versions_.size() && versionTime(versions_[i + 1]) == time);
    const QString shown = twin ? time + QDateTime::fromMSecsSinceEpoch(versions_[i].keptAtNs / 1000000)
                                            .toLocalTime()
                                            .toString(QStringLiteral(".zzz"))
                               : time;
    // Written and Loaded have their own wording; Before breaks out to the wording after the
    // switch, which also covers any other value.
    switch (versions_[i].kind) {
    case HistoryStore::Kind::Written:
        return tr("записана %1").arg(shown);
    case HistoryStore::Kind::Loaded:
        return tr("загружена окном, до записи %1").arg(shown);
    case HistoryStore::Kind::Before:
        break;
    }
    return tr("до записи %1").arg(shown);
}

void HistoryDialog::refresh()
{
    // The versions are read from disk again on every call, so ones added by a save since the last
    // call appear.
    versions_ = HistoryStore(controller_.historyFolder()).versions();
    list_->clear();
    for (size_t i = 0; i < versions_.size(); ++i)
        list_->addItem(tr("%1  (%2 байт)").arg(label(i)).arg(versions_[i].size));
    // With no versions the row becomes -1, and showDifferences returns early for it, so this
    // notice stays in the pane.
    if (versions_.empty())
        diff_->setPlainText(tr("Предыдущих версий нет: они появляются с каждой записью."));
    // clear() has left no current row, so selecting row 0 counts as a change and redraws the
    // differences for the first version.
    list_->setCurrentRow(versions_.empty() ? -1 : 0);
    restore_->setEnabled(!versions_.empty());
}

QString HistoryDialog::chosenLabel() const
{
    const int row = list_->currentRow();
    // Empty when nothing is chosen or the row lies outside versions_.
    return row < 0 || size_t(row) >= versions_.size() ? QString() : label(size_t(row));
}

void HistoryDialog::choose(int row)
{
    list_->setCurrentRow(row);
}

QString HistoryDialog::differences() const
{
    return diff_->toPlainText();
}

void HistoryDialog::showDifferences()
{
    const int row = list_->currentRow();
    if (row < 0 || size_t(row) >= versions_.size())
        return;
    std::string old, now;
    // A version that cannot be read shows a notice instead of differences.
    if (!HistoryStore::read(versions_[size_t(row)], old)) {
        diff_->setPlainText(tr("Версия не читается."));
        return;
    }
    AtomicFile::readAll(controller_.confPath(), now);
    // The texts move into the two ListingLines; the string_views in a and b refer to their
    // contents, so before and after must outlive a and b.
    const ListingLines before(std::move(old)), after(std::move(now));
    const std::vector<std::string_view> a = before.views(), b = after.views();
    // One edit script for both marks: walking them together keeps the lines
    // in file order, and a line is called unchanged only where it is.
    const LineEdits edits = lineEdits(a, b);
    const std::vector<bool> &removed = edits.removed, &added = edits.added;
    QStringList out;
    int shown = 0, total = 0;
    // Every differing line is counted, but only the first kShownLines are formatted; numbers are
    // 1-based and padded to five places, e.g. "-    12: text".
    const auto line = [&](char mark, std::string_view text, size_t number) {
        ++total;
        if (shown++ < kShownLines)
            out << QStringLiteral("%1 %2: %3").arg(QChar(mark)).arg(number + 1, 5).arg(fromFileText(std::string(text)));
    };
    // Merge walk over the one edit script: a removed version line is written before an added
    // current line, and a line kept in both advances both indices. E.g. a = {x, y}, b = {x, z}
    // with y removed and z added gives "-     2: y" then "+     2: z".
    for (size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        if (i < a.size() && removed[i])
            line('-', a[i], i), ++i;
        else if (j < b.size() && added[j])
            line('+', b[j], j), ++j;
        else
            ++i, ++j;
    }
    // total counts every differing line, so zero means the version matches the file line for line;
    // e.g. 2,500 differences show 2,000 lines and then "500 more".
    if (total == 0)
        out << tr("Версия совпадает с текущим файлом.");
    else if (total > kShownLines)
        out << tr("… и еще %1 строк").arg(total - kShownLines);
    diff_->setPlainText(out.join(QLatin1Char('\n')));
}

void HistoryDialog::restoreChosen()
{
    const int row = list_->currentRow();
    if (row < 0 || size_t(row) >= versions_.size())
        return;
    std::string bytes;
    if (!HistoryStore::read(versions_[size_t(row)], bytes))
        return;
    // The restore is left to whatever handles restoreRequested; reading the list again afterwards
    // shows any version that handling kept, and selects the first row.
    emit restoreRequested(bytes, label(size_t(row)));
    refresh();
}
