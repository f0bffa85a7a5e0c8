// The difference behind --diff, the confirmation and the history window, on
// any two texts (the input split at its first NUL byte): the line script is
// true (the lines it calls common are the same lines, in order, on both
// sides), it marks nothing for equal texts, a changed text gives a change,
// and the unified diff and the paired changes never crash.
#include "core/FileDiff.h"
#include "core/LineDiff.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        out.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const size_t split = input.find('\0');
    const std::string_view before = input.substr(0, split);
    const std::string_view after = split == std::string_view::npos ? input : input.substr(split + 1);

    const std::vector<std::string_view> a = lines(before), b = lines(after);
    const LineEdits edits = lineEdits(a, b);
    if (edits.removed.size() != a.size() || edits.added.size() != b.size())
        std::abort();
    std::vector<std::string_view> keptA, keptB;
    for (size_t i = 0; i < a.size(); ++i)
        if (!edits.removed[i])
            keptA.push_back(a[i]);
    for (size_t j = 0; j < b.size(); ++j)
        if (!edits.added[j])
            keptB.push_back(b[j]);
    if (keptA != keptB)
        std::abort();
    const bool anyMarked = keptA.size() != a.size() || keptB.size() != b.size();
    if (anyMarked != (a != b))
        std::abort();

    const std::string unified = FileDiff::unified(before, after, "conf.ini");
    if (unified.empty() != (before == after))
        std::abort();
    // Texts that differ give a change (a line, or a line end, is not the same).
    if (FileDiff::changes(before, after).empty() != (before == after))
        std::abort();
    return 0;
}
