// Which bytes a save may build on: a game file starts with [il2].
#include "settings/GameFileCheck.h"

#include <gtest/gtest.h>

TEST(GameFileCheck, FirstLineThatCountsIsIl2)
{
    const struct {
        const char *bytes;
        bool game;
    } cases[] = {
        {"[il2]\r\nk=1\r\n", true},
        {"\xEF\xBB\xBF[il2]\r\n", true},
        {"; made by the game\r\n\r\n  [il2]  \r\n", true},
        {"[il2]\r[window]\r", true},    // lone CR ends the line
        {"", false},                    // an empty or truncated file
        {"[window]\r\n[il2]\r\n", false},
        {"[IL2]\r\n", false},
        {"k=1\r\n[il2]\r\n", false},
        {"; only a comment\r\n", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isGameFile(c.bytes), c.game) << c.bytes;
}
