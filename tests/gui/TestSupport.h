#pragma once
#include <QString>

// Small helpers shared by the widget tests.
namespace TestSupport {
// A fresh copy of examples/game in a temporary folder that lives until exit.
QString copyExampleGame();
}
