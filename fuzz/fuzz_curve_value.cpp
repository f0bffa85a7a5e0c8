// Curve texts come from a hand-edited conf.ini: any bytes must either parse
// or raise AppError, and a parsed row must survive the text form unchanged.
#include "core/CurveText.h"
#include "core/AppError.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    CurveRow row;
    try {
        parseCurveText(text, row);
    } catch (const AppError &) {
        return 0;
    }
    const std::string formatted = formatCurveText(row);
    CurveRow again;
    parseCurveText(formatted, again);  // our own text: raising here is a bug
    if (again != row || formatCurveText(again) != formatted)
        std::abort();
    return 0;
}
