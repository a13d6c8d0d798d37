// Fuzz target for the entry text operations: any description, however
// broken its markup, must come out without a crash and with the shape each
// operation promises.
#include "text/entry_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

void require(bool ok, const char *what, const QString &input)
{
    if (!ok) {
        std::fprintf(stderr, "%s\ninput: %s\n", what, qPrintable(input));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 64 * 1024)
        return 0;
    const QString desc = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const Dict entry{u"key"_s, u"name"_s, desc, u"Orvel"_s};

    const QString html = cleanupHtml(entry);
    require(!html.contains(u';') && !html.contains(u'\n'),
            "cleanupHtml left a semicolon or a line feed", desc);

    const QString text = cleanupText(entry);
    require(!text.contains(u';'), "cleanupText left a semicolon", desc);

    const QString plain = removeAllHtmlTags(desc);
    require(!plain.contains(u'\n') && !plain.contains(u'\t'),
            "removeAllHtmlTags left a line break or tab", desc);

    require(styleString(entry).size() == 886, "the Orvel style sheet changed", desc);
    require(styleString(Dict{{}, {}, desc, desc == u"Orvel" ? QString() : desc}).isEmpty(),
            "a style sheet for another dictionary", desc);
    return 0;
}
