#include "data/app_settings.h"

#include "logging.h"

#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

bool isValidCipherText(const QString &text)
{
    if (text.size() != 16)
        return false;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

QString AppSettings::embeddedPath()
{
    return u":/config/suvarkin.ini"_s;
}

QString AppSettings::validate() const
{
    if (!isValidCipherText(fieldKey))
        return u"cipher/fieldKey must be exactly 16 printable ASCII characters"_s;
    if (!isValidCipherText(fieldIv))
        return u"cipher/fieldIv must be exactly 16 printable ASCII characters"_s;
    const auto badHost = [](const QString &host) {
        return host.isEmpty() || host.contains(u'/') || host.contains(u' ');
    };
    if (badHost(updateHost))
        return u"network/updateHost must be a host name"_s;
    if (badHost(tanviraHost))
        return u"links/tanviraHost must be a host name"_s;
    if (badHost(kolveraHost))
        return u"links/kolveraHost must be a host name"_s;
    return {};
}

std::optional<AppSettings> AppSettings::load(const QString &path, QString *error)
{
    const auto fail = [&](const QString &message) -> std::optional<AppSettings> {
        if (error)
            *error = u"settings file %1: %2"_s.arg(path, message);
        return std::nullopt;
    };
    if (!QFileInfo::exists(path))
        return fail(u"file not found"_s);

    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return fail(u"cannot be read or is not a valid ini file"_s);

    AppSettings s;
    s.fieldKey = ini.value(u"cipher/fieldKey"_s).toString();
    s.fieldIv = ini.value(u"cipher/fieldIv"_s).toString();
    s.updateHost = ini.value(u"network/updateHost"_s).toString().trimmed();
    s.tanviraHost = ini.value(u"links/tanviraHost"_s).toString().trimmed();
    s.kolveraHost = ini.value(u"links/kolveraHost"_s).toString().trimmed();
    if (const QString problem = s.validate(); !problem.isEmpty())
        return fail(problem);
    qCDebug(lcConfig) << "settings read from" << path;
    return s;
}
