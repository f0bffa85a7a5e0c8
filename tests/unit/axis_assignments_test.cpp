/*
 * Checks that `AxisAssignments::readFile` turns a settings.ini into per-slot axis descriptions as
 * the game reads them. Inputs are parameterised inline files, generated files, a committed quirks
 * fixture and optional player samples. Files are written as CP1251 and results are converted back
 * to UTF-8 for comparison. The data implies slot = 8 × device + axis, with axes ordered X, Y, Z,
 * RX, RY, RZ, U, V; for example, device 3, Z gives 8·3+2 = 26.
 */
#include "core/AxisAssignments.h"

#include "TempFolder.h"
#include "TestFiles.h"
#include "core/Cp1251.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// Expected descriptions by slot, written in UTF-8 for reading ease.
using Expected = std::map<int, std::string>;

// Keeps only the slots that `assignedSlots` reports, decoding each stored CP1251 description so it
// can be compared with UTF-8 literals.
Expected describe(const AxisDescriptions &descriptions)
{
    Expected found;
    for (int slot : AxisAssignments::assignedSlots(descriptions))
        found[slot] = cp1251::toUtf8(descriptions[slot]);
    return found;
}

struct AssignmentCase {
    const char *name;
    std::string settingsIni;
    Expected descriptions;
};

class AssignmentTest : public testing::TestWithParam<AssignmentCase> {};

TEST_P(AssignmentTest, ReadsDescriptionsAsTheGameDoes)
{
    TempFolder folder;
    // The text is converted to CP1251 bytes before writing, matching the encoding the reader
    // expects.
    const std::string path = folder.write("settings.ini", cp1251::fromUtf8(GetParam().settingsIni));
    EXPECT_EQ(describe(AxisAssignments::readFile(path)), GetParam().descriptions);
}

// Covers both key forms ("AXE_n DeviceN" and "DeviceN AXE_n"); the second form wins when both are
// present, regardless of which comes first. Also covers a leading "-" adding the inversion note,
// blanks around "=", case-insensitive keys and section, and empty values still counting. Keys
// outside "[HotKey move]" are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssignmentTest,
    testing::Values(
        AssignmentCase{"OnlySecondForm", "[HotKey move]\r\nAXE_Y JoystickDevice1=power\r\n",
                       {{9, "power (Y) на устройстве 1"}}},
        AssignmentCase{"BothFormsSecondWins",
                       "[HotKey move]\nAXE_X JoystickDevice0=second\nJoystickDevice0 AXE_X=first\n",
                       {{0, "second (X) на устройстве 0"}}},
        AssignmentCase{"OnlyFirstForm", "[HotKey move]\nJoystickDevice3 AXE_V=throttle\n",
                       {{31, "throttle (V) на устройстве 3"}}},
        AssignmentCase{"Inverted", "[HotKey move]\nAXE_U JoystickDevice0=-power\n",
                       {{6, "-power (U) на устройстве 0 (инверсно)"}}},
        AssignmentCase{"BlanksAroundEquals", "[HotKey move]\r\nJoystickDevice0 AXE_U  = -power\r\n",
                       {{6, "-power (U) на устройстве 0 (инверсно)"}}},
        AssignmentCase{"LowerCaseKeyAndSection", "[hotkey move]\naxe_rx joystickdevice2=zoom\n",
                       {{19, "zoom (RX) на устройстве 2"}}},
        AssignmentCase{"EmptyValueStillAssigns", "[HotKey move]\nAXE_Z JoystickDevice3=\n",
                       {{26, " (Z) на устройстве 3"}}},
        AssignmentCase{"OtherSectionIgnored", "[HotKey other]\nAXE_X JoystickDevice0=aileron\n", {}},
        AssignmentCase{"NoSection", "[rts]\nJoyUse=1\n", {}}),
    [](const testing::TestParamInfo<AssignmentCase> &info) { return info.param.name; });

TEST(AxisAssignments, MissingFileAssignsNothing)
{
    TempFolder folder;
    // A file that does not exist gives an empty result rather than an error.
    const AxisDescriptions descriptions = AxisAssignments::readFile(folder.file("settings.ini"));
    EXPECT_TRUE(AxisAssignments::assignedSlots(descriptions).empty());
}

TEST(AxisAssignments, AllThirtyTwoListedInSlotOrder)
{
    // Written device 3 first and V before X, to show the order is the slots'.
    std::string ini = "[HotKey move]\n";
    // Slots are written from 31 down to 0, so an ascending result can only come from slot order.
    for (int slot = AxisSlot::Count - 1; slot >= 0; --slot)
        ini += AxisSlot(slot).secondFormKey() + "=f" + std::to_string(slot) + "\n";
    TempFolder folder;
    const AxisDescriptions descriptions = AxisAssignments::readFile(folder.write("settings.ini", ini));

    const std::vector<int> slots = AxisAssignments::assignedSlots(descriptions);
    ASSERT_EQ(slots.size(), 32u);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(slots[k], k);
    // Slot 16 is 8·2+0, device 2, axis X.
    EXPECT_EQ(cp1251::toUtf8(descriptions[16]), "f16 (X) на устройстве 2");
    EXPECT_EQ(cp1251::toUtf8(descriptions[31]), "f31 (V) на устройстве 3");
}

struct SlotNamesCase {
    int slot;
    const char *first, *second, *suffix, *curveKey;
};

// Besides the key and suffix forms, this fixes the curve key: "1", the axis, then the device
// number, which is left out for device 0 ("1X" but "1Y1").
TEST(AxisSlot, KeyNamesSuffixAndCurveKey)
{
    const SlotNamesCase cases[] = {
        {0, "JoystickDevice0 AXE_X", "AXE_X JoystickDevice0", " (X) на устройстве 0", "1X"},
        {5, "JoystickDevice0 AXE_RZ", "AXE_RZ JoystickDevice0", " (RZ) на устройстве 0", "1RZ"},
        {9, "JoystickDevice1 AXE_Y", "AXE_Y JoystickDevice1", " (Y) на устройстве 1", "1Y1"},
        {19, "JoystickDevice2 AXE_RX", "AXE_RX JoystickDevice2", " (RX) на устройстве 2", "1RX2"},
        {31, "JoystickDevice3 AXE_V", "AXE_V JoystickDevice3", " (V) на устройстве 3", "1V3"},
    };
    for (const SlotNamesCase &c : cases) {
        const AxisSlot slot(c.slot);
        EXPECT_EQ(slot.firstFormKey(), c.first);
        EXPECT_EQ(slot.secondFormKey(), c.second);
        EXPECT_EQ(cp1251::toUtf8(slot.descriptionSuffix()), c.suffix);
        EXPECT_EQ(slot.curveKey(), c.curveKey);
    }
}

// Players' own files: keys with blanks around "=", CR LF line ends, the
// section among many others.
struct RealFileCase {
    const char *file;
    Expected descriptions;
};

TEST(AxisAssignments, RealSettingsFiles)
{
    const std::string samples = TestFiles::samplesFolder();
    if (samples.empty())
        GTEST_SKIP() << TestFiles::kNoSamples;
    const RealFileCase cases[] = {
        {"raven-dotfiles-2024/Users/raven/settings.ini",
         {{0, "aileron (X) на устройстве 0"},
          {1, "elevator (Y) на устройстве 0"},
          {5, "rudder (RZ) на устройстве 0"},
          {8, "radiator (X) на устройстве 1"},
          {9, "power (Y) на устройстве 1"},
          {12, "zoom (RY) на устройстве 1"},
          {14, "pitch (U) на устройстве 1"},
          {15, "mixture (V) на устройстве 1"}}},
        {"raven-dotfiles-2024/Users/default.ini",
         {{0, "aileron (X) на устройстве 0"},
          {1, "elevator (Y) на устройстве 0"},
          {5, "rudder (RZ) на устройстве 0"},
          {6, "-power (U) на устройстве 0 (инверсно)"}}},
    };
    for (const RealFileCase &c : cases)
        EXPECT_EQ(describe(AxisAssignments::readFile(samples + "/" + c.file)), c.descriptions) << c.file;
}

// Our own file with the same quirks: blanks and tabs around "=", an inversion
// mark, keys and section in other letter case, other [HotKey ...] sections
// around it, CR LF line ends.
TEST(AxisAssignments, UntidyFixture)
{
    const std::string path = TestFiles::quirk("axis-settings.ini");
    // Fails clearly if the fixture is missing, since a missing file would otherwise just read as
    // "no assignments".
    ASSERT_FALSE(TestFiles::read(path).empty()) << path;
    EXPECT_EQ(describe(AxisAssignments::readFile(path)),
              (Expected{{0, "aileron (X) на устройстве 0"},
                        {1, "elevator (Y) на устройстве 0"},
                        {6, "-power (U) на устройстве 0 (инверсно)"},
                        {13, "-rudder (RZ) на устройстве 1 (инверсно)"}}));
}

} // namespace
