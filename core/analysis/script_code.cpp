/*
 * Converts script values to their one-letter codes and back by searching one shared table, kCodes,
 * so the two directions cannot disagree.
 */
#include "analysis/script_code.h"

using namespace Qt::StringLiterals;

namespace {
struct Code
{
    ScriptCode script;
    const char16_t *text;
};
constexpr Code kCodes[] = {
    {ScriptCode::Latin, u"i"}, {ScriptCode::Devanagari, u"d"}, {ScriptCode::Both, u"a"}};
} // namespace

QString scriptCodeText(ScriptCode code)
{
    for (const Code &c : kCodes) {
        if (c.script == code)
            return QString::fromUtf16(c.text);
    }
    return QString();
}

std::optional<ScriptCode> scriptCodeFromText(QStringView code)
{
    // The comparison is exact and case-sensitive: "I" gives nullopt.
    for (const Code &c : kCodes) {
        if (code == QStringView(c.text))
            return c.script;
    }
    return std::nullopt;
}
