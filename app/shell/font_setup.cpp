#include "app/shell/font_setup.h"

#include "logging.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QResource>

using namespace Qt::StringLiterals;

namespace {

// "family/weight" → resource path of each face loaded from the resources.
QHash<QString, QString> &loadedFonts()
{
    static QHash<QString, QString> fonts;
    return fonts;
}

// Family names match without regard to case, as Qt matches them.
QString faceKey(const QString &family, bool bold)
{
    return family.toCaseFolded() + (bold ? u"/bold"_s : u"/regular"_s);
}

// The font database reads a resource file into a copy; an uncompressed one
// is handed over where it lies in the program instead, so that only the
// pages the font engine reads are ever touched.
int addResourceFont(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return QFontDatabase::addApplicationFont(path);
    return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
        reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size())));
}

// Loads one font file from the resources; true when it holds `family`.
bool loadFont(const QString &path, const QString &family, bool bold = false)
{
    const int id = addResourceFont(path);
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family)) {
        qCWarning(lcStartup) << "cannot load the font" << path;
        return false;
    }
    loadedFonts().insert(faceKey(family, bold), path);
    return true;
}

} // namespace

void registerTextFonts()
{
    static const bool loaded = [] {
        const QString family = u"Sanskrit2003"_s;
        bool ok = true;
        ok = loadFont(u":/fonts/Sanskrit2003-Regular.ttf"_s, family) && ok;
        ok = loadFont(u":/fonts/Sanskrit2003-Bold.ttf"_s, family, true) && ok;
        // The screens' own Chinese first, then the rest of Chinese (and
        // anything else the face lacks) from the system, tried in this order
        // for each character.
        const QString screens = u"Suvarkin CJK"_s;
        ok = loadFont(u":/fonts/SuvarkinCJK-Regular.otf"_s, screens) && ok;
        ok = loadFont(u":/fonts/SuvarkinCJK-Bold.otf"_s, screens, true) && ok;
        const QStringList chinese = {screens,
                                     u"Noto Sans CJK SC"_s,
                                     u"Noto Serif CJK SC"_s,
                                     u"Source Han Sans SC"_s,
                                     u"WenQuanYi Micro Hei"_s,
                                     u"Microsoft YaHei"_s,
                                     u"PingFang SC"_s};
        QFont::insertSubstitutions(family, chinese);
        // The controls' labels are in the platform's font: their Chinese
        // comes from the screens' face before the system's fallbacks.
        const QString platform = QGuiApplication::font().family();
        if (!platform.isEmpty() && platform != family)
            QFont::insertSubstitution(platform, screens);
        // Family names match without regard to case ("sanskrit2003" of the
        // word cards); the entries' style sheets write "Sanskrit 2003".
        QFont::insertSubstitutions(u"Sanskrit 2003"_s, QStringList{family} + chinese);
        return ok;
    }();
    Q_UNUSED(loaded)
}

bool registerIconFont()
{
    static const bool loaded =
        loadFont(u":/fonts/SuvarkinIcons-Regular.ttf"_s, u"Suvarkin Icons"_s);
    return loaded;
}

QString applicationFontSource(const QString &family, bool bold)
{
    return loadedFonts().value(faceKey(family, bold));
}
