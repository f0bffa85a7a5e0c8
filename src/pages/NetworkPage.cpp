#include "controls/NumberEdit.h"
#include "pages/PageBuilder.h"
#include "pages/Pages.h"
#include "settings/SectionRows.h"
#include "settings/SettingCatalogue.h"
#include "core/LocalAddress.h"
#include "core/IntegerText.h"
#include "core/IniFile.h"
#include "controls/FileText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

// The page's texts in the window's language (context "NetworkPage" of the
// translation file).
struct NetworkPage {
    Q_DECLARE_TR_FUNCTIONS(NetworkPage)
};

namespace {

constexpr int kOctets = 4;
const char kEmptyAddress[] = "0.0.0.0";

NumberEdit *octetBox(QWidget *root, int n)
{
    auto *box = root->findChild<NumberEdit *>(QStringLiteral("IP%1").arg(n));
    if (!box)
        qFatal("no octet box IP%d", n);
    return box;
}

// Splits a dotted address into the octet boxes' values, part by part, and
// hands each to `show`. An empty part ends the split, so does the fourth
// part: the page has no box for a fifth. A part that is no integer ends it
// too, with false: the parts before it were shown.
bool forEachOctet(const std::string &text, const std::function<void(int n, int value)> &show)
{
    size_t place = 0;
    for (int n = 0; n < kOctets && place < text.size() && text[place] != '.'; ++n) {
        const size_t end = std::min(text.find('.', place), text.size());
        const std::string part = text.substr(place, end - place);
        place = end + 1;
        int32_t value = 0;
        if (!tryParseInteger(part, value))
            return false;
        show(n, value);
    }
    return true;
}

bool showAddress(QWidget *root, const std::string &text)
{
    return forEachOctet(text, [root](int n, int value) { octetBox(root, n)->setIntValue(value); });
}

// An address the boxes cannot show stays in the file as it is until the
// player types another: the boxes' hint shows it.
void loadAddress(QWidget *root, const std::string &text)
{
    const bool shown = showAddress(root, text);
    const QString hint
        = shown ? QString() : NetworkPage::tr("В \"Conf.ini\": localHost=%1").arg(fromFileText(text));
    for (int n = 0; n < kOctets; ++n)
        octetBox(root, n)->setToolTip(hint);
}

// The address the boxes show. A text beyond the box's bounds (typed but not
// committed) is brought into them, so that no octet above 255 is written.
std::string addressOfBoxes(QWidget *root)
{
    std::string address;
    for (int n = 0; n < kOctets; ++n) {
        const NumberEdit *box = octetBox(root, n);
        const int octet = std::clamp(box->intValue(), int(box->minimum()), int(box->maximum()));
        address += (n ? "." : "") + std::to_string(octet);
    }
    return address;
}

// IP0KeyDown .. IP3KeyDown: Enter or Space moves the focus to the next box
// (from IP3 back to IP0). The key is not consumed: the box it was pressed in
// still handles its character.
void IPKeyDown(QKeyEvent *event, NumberEdit *next)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        next->setFocus(Qt::OtherFocusReason);
}

void fillLocalAddress(QWidget *sheet)
{
    showAddress(sheet, localAddress());
}

// The speeds' items are the game's own numbers, the same in every language.
const PageBuilder::ListDef &speedList()
{
    static const PageBuilder::ListDef list{
        "speed", QT_TRANSLATE_NOOP("NetworkPage", "Скорость соединения, под которую игра оптимизирует пакеты."), {8, 8},
        {"900 = 9600", "1500 = 14400", "3000 = 28800", "5000 = 56000", "10000 = ISDN", "25000 = xDSL", "100000 = LAN"},
        2, QRect(8, 24, 329, 0), "speed", 7};
    return list;
}

const PageBuilder::CheckBoxDef kChecks[] = {
    {"SkinDownload",
     QT_TRANSLATE_NOOP("NetworkPage", "Подгружать скины других игроков. Не рекомендуется на соединениях ниже xDSL."),
     48, "SkinDownload", Key::Flag(false)},
    {"checkServerTimeSpeed",
     QT_TRANSLATE_NOOP("NetworkPage",
                       "Проверка синхронности протекания времени со стороны сервера. Защита от Спидхака."),
     64, "checkServerTimeSpeed", Key::Flag("CheckServerTimeSpeed", true)},
    {"checkClientTimeSpeed",
     QT_TRANSLATE_NOOP("NetworkPage",
                       "Проверка синхронности протекания времени со стороны клиента. Защита от Спидхака."),
     80, "checkClientTimeSpeed", Key::Flag("CheckClientTimeSpeed", true)},
};

const char kAddressCaption[] = QT_TRANSLATE_NOOP("NetworkPage", "Локальный IP-адрес:");

// The order of the Tab key on the page, which is not the order of making.
const char *const kTabOrder[] = {
    "speed", "SkinDownload", "checkServerTimeSpeed", "checkClientTimeSpeed", "IP0", "IP1", "IP2", "IP3",
    "GetIpBtn"
};

} // namespace

void buildNetworkPage(QWidget *sheet)
{
    PageBuilder page(sheet, "NetworkPage");
    page.captionedList(speedList());
    page.checkColumn(std::begin(kChecks), std::end(kChecks), 8, 569);

    page.label(page.text(kAddressCaption), 8, 96);
    NumberEdit *octets[kOctets];
    for (int n = 0; n < kOctets; ++n) {
        octets[n] = NumberEdit::createWindowBox(sheet, QStringLiteral("IP%1").arg(n), 255);
        octets[n]->setGeometry(8 + 40 * n, 112, 41, 19);  // each overlaps the next by a pixel
    }
    for (int n = 0; n < kOctets; ++n) {
        NumberEdit *next = octets[(n + 1) % kOctets];
        QObject::connect(octets[n], &NumberEdit::keyPressed, next,
                         [next](QKeyEvent *event) { IPKeyDown(event, next); });
    }

    auto *getIp = new QPushButton(NetworkPage::tr("Подставить текущий"), sheet);
    getIp->setObjectName(QStringLiteral("GetIpBtn"));
    getIp->setGeometry(176, 112, 200, 19);
    QObject::connect(getIp, &QPushButton::clicked, sheet, [sheet] { fillLocalAddress(sheet); });

    page.tabOrder(std::begin(kTabOrder), std::end(kTabOrder));
}

void describeNetworkPage(SettingCatalogue &catalogue)
{
    const PageBuilder page(nullptr, "NetworkPage");
    catalogue.setTabOrder(std::begin(kTabOrder), std::end(kTabOrder));
    page.describe(catalogue, speedList());
    page.describe(catalogue, std::begin(kChecks), std::end(kChecks), 8);
    // The caption stands above the first box only; the others have neither
    // caption nor hint to be found by.
    catalogue.add("IP0", page.text(kAddressCaption), QString(), QPoint(8, 112));
}

namespace {
// The address row writes all four octets, so a change of any of them counts.
BindingRow addressRow(BindingRow row, std::vector<std::string> more)
{
    row.moreControls = std::move(more);
    return row;
}
} // namespace

// Load and save go through the keys in the same order: the speed, the
// address, then the check boxes'.
const SectionTable &netSection()
{
    static const SectionTable table{
        "Net",
        SectionRows()
            .addRow(Bind::ValueList("speed", "Speed", {900, 1500, 3000, 5000, 10000, 25000, 100000}, 3000))
            .addRow(addressRow(Bind::Special(
                "IP0",
                [](const BindingContext &ctx) {
                    loadAddress(ctx.window, ctx.ini.readString(ctx.section, "localHost", kEmptyAddress));
                },
                [](const BindingContext &ctx) {
                    // All zeros means no address: the file keeps the one it has.
                    const std::string address = addressOfBoxes(ctx.window);
                    if (address != kEmptyAddress)
                        ctx.ini.writeString(ctx.section, "localHost", address);
                },
                "localHost"), {"IP1", "IP2", "IP3"}))
            .addTable(kChecks)
            .rows(),
        {},
    };
    return table;
}
