#pragma once
#include <string_view>

// Whether bytes are a game's conf.ini as far as a save may build on them: the
// first line that is neither blank nor a ';' comment, after an optional UTF-8
// byte-order mark, is "[il2]" (blanks around it aside, letter case as is). A
// half-written or foreign file fails it.
bool isGameFile(std::string_view bytes);
