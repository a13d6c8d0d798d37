#include "shell/font_setup.h"

#include "logging.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

void registerSanskritFonts()
{
    // Tried in order for each character. Devanagari comes first: Qt shapes
    // a Devanagari run with the first family that claims the script, and
    // Noto Sans claims it without the tables for conjuncts. Noto Sans
    // Devanagari has no Latin letters, so Latin and IAST still come from
    // Noto Sans; Chinese from Noto Sans CJK.
    const QStringList preferred = {u"Noto Sans Devanagari"_s, u"Noto Sans"_s,
                                   u"Noto Sans CJK SC"_s,     u"Noto Serif Devanagari"_s,
                                   u"Noto Serif"_s,           u"Noto Serif CJK SC"_s,
                                   u"DejaVu Sans"_s};
    const QStringList installed = QFontDatabase::families();
    QStringList substitutes;
    for (const QString &family : preferred) {
        if (installed.contains(family))
            substitutes << family;
    }
    if (substitutes.isEmpty())
        qCWarning(lcStartup) << "no Noto fonts found; Devanagari and Chinese may not render";
    for (const QString &name : {u"Sanskrit2003"_s, u"sanskrit2003"_s, u"Sanskrit 2003"_s})
        QFont::insertSubstitutions(name, substitutes);
}

bool registerIconFont()
{
    const QString family = u"Material Icons"_s;
    if (QFontDatabase::families().contains(family))
        return true;
    // Not known to fontconfig (a minimal system): load the packaged file.
    const QString file =
        u"/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"_s;
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family)) {
        qCWarning(lcStartup) << "the Material Icons font is missing; icons show as words";
        return false;
    }
    return true;
}
