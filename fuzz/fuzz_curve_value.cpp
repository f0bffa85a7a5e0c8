// Curve texts come from a hand-edited conf.ini: any bytes must either parse
// or raise AppError, and a parsed row must survive the text form unchanged.
#include "joystick/CurveText.h"
#include "settings/AppError.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CurveRow row;
    try {
        ParseCurveText(text, row);
    } catch (const AppError &) {
        return 0;
    }
    const std::string formatted = FormatCurveText(row);
    CurveRow again;
    ParseCurveText(formatted, again);  // our own text: raising here is a bug
    if (again != row || FormatCurveText(again) != formatted)
        std::abort();
    return 0;
}
