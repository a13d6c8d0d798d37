#include "data/app_settings.h"

#include "logging.h"
#include "text/text_input.h"

#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QUrl>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A problem with a cipher setting in words a publisher can act on; never
// the value itself. Empty when the value is usable.
QString cipherTextProblem(const QString &name, const QString &text)
{
    if (text.isEmpty())
        return u"%1 is missing or empty; it must be 16 printable ASCII characters"_s.arg(name);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 || c > 0x7e)
            return u"%1: character %2 is not printable ASCII; use only letters, digits, "
                   u"spaces and the punctuation of a US keyboard"_s.arg(name)
                       .arg(i + 1);
    }
    if (text.size() != 16)
        return u"%1 has %2 characters; it must have exactly 16 (write it in double quotes to "
               u"keep spaces at its ends)"_s.arg(name)
                   .arg(text.size());
    return {};
}

// A settings file is a few lines; anything larger is not one (a device, a
// log file named by mistake) and is refused before it is read.
constexpr qint64 kMaxSettingsBytes = 1024 * 1024;

// Why `host` cannot stand as the host of a web address, in words that say
// what to change; empty when it can. A host name is dot-separated labels of
// letters, digits and hyphens (1 to 63 characters, no hyphen at either end),
// 253 characters at most; an IPv4 address or an IPv6 address in brackets
// also serves. A port, scheme, path, quotes or spaces are not part of it.
QString hostNameProblem(const QString &host)
{
    if (host.isEmpty())
        return u"it is missing or empty"_s;
    for (qsizetype i = 0; i < host.size(); ++i) {
        const QChar c = host.at(i);
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || c.category() == QChar::Other_Format)
            return u"character %1 is a control character"_s.arg(i + 1);
        if (u == u':' && !host.startsWith(u'['))
            return u"character %1 is a \":\"; a port or a scheme is not part of a host name"_s.arg(
                i + 1);
        if (c.isSpace() || QStringView(u"/\\?#@\"'%,;<>|{}^`").contains(c))
            return u"character %1 ('%2') cannot stand in a host name"_s.arg(i + 1).arg(c);
    }
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        const QHostAddress address(host.mid(1, host.size() - 2));
        if (address.protocol() != QAbstractSocket::IPv6Protocol)
            return u"it is not an IPv6 address in brackets"_s;
        return {};
    }
    if (host.size() > 253)
        return u"it has %1 characters; a host name has at most 253"_s.arg(host.size());
    const QStringList labels = host.split(u'.');
    for (const QString &label : labels) {
        if (label.isEmpty())
            return u"it has an empty part between dots"_s;
        if (label.size() > 63)
            return u"a part between dots has %1 characters; at most 63 are allowed"_s.arg(
                label.size());
        if (label.startsWith(u'-') || label.endsWith(u'-'))
            return u"a part between dots begins or ends with a hyphen"_s;
        for (const QChar c : label) {
            if (!c.isLetterOrNumber() && c != u'-')
                return u"\"%1\" cannot stand in a host name"_s.arg(c);
        }
    }
    // Digits and dots alone must make an IPv4 address ("1.2.3.999" does not).
    if (host.front().isDigit() && host.back().isDigit() &&
        std::all_of(host.begin(), host.end(), [](QChar c) { return c.isDigit() || c == u'.'; }) &&
        QHostAddress(host).protocol() != QAbstractSocket::IPv4Protocol)
        return u"it is not a valid IPv4 address"_s;
    QUrl url;
    url.setHost(host, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return u"it is not a valid international host name"_s;
    return {};
}

// The settings file, read by hand rather than with QSettings, which makes a
// list of an unquoted value with a "," in it, ends a value at ";" and gives
// "@" and backslashes meanings of their own: a key or IV may hold any of
// those characters. Lines are "[section]", "name = value" or comments
// (";" or "#" first). A value is taken as written, without the white space
// around it; one pair of double quotes around the whole value is removed,
// and nothing inside them is special. Keys are "section/name".
std::optional<QHash<QString, QString>> readIni(const QString &text, QString *error)
{
    QHash<QString, QString> values;
    QHash<QString, int> lineOf;
    QString section;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || line.size() < 3) {
                *error = u"line %1: a section header is written [name]"_s.arg(number);
                return std::nullopt;
            }
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        const QString name = line.left(eq).trimmed();
        if (eq < 0 || name.isEmpty()) {
            // The line is not shown: it may hold a secret.
            *error = u"line %1 is neither [section], name = value nor a comment"_s.arg(number);
            return std::nullopt;
        }
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        const QString key = section.isEmpty() ? name : section + u'/' + name;
        if (lineOf.contains(key)) {
            *error = u"%1 is set twice (lines %2 and %3); keep one"_s.arg(key)
                         .arg(lineOf.value(key))
                         .arg(number);
            return std::nullopt;
        }
        lineOf.insert(key, number);
        values.insert(key, value);
    }
    return values;
}

} // namespace

bool isValidCipherText(const QString &text)
{
    return cipherTextProblem(QString(), text).isEmpty();
}

QString AppSettings::embeddedPath()
{
    return u":/config/suvarkin.ini"_s;
}

QString AppSettings::validate() const
{
    if (QString problem = cipherTextProblem(u"cipher/fieldKey"_s, fieldKey); !problem.isEmpty())
        return problem;
    if (QString problem = cipherTextProblem(u"cipher/fieldIv"_s, fieldIv); !problem.isEmpty())
        return problem;
    const std::pair<const char16_t *, const QString *> hosts[] = {
        {u"network/updateHost", &updateHost},
        {u"links/tanviraHost", &tanviraHost},
        {u"links/kolveraHost", &kolveraHost},
    };
    for (const auto &[name, host] : hosts) {
        if (const QString problem = hostNameProblem(*host); !problem.isEmpty())
            return u"%1 must be a host name alone, such as www.example.org, or an IP address "
                   u"(no scheme, port, path or spaces): %2"_s.arg(QStringView(name), problem);
    }
    return {};
}

std::optional<AppSettings> AppSettings::load(const QString &path, QString *error)
{
    const auto fail = [&](const QString &message) -> std::optional<AppSettings> {
        if (error)
            *error = u"settings file %1: %2"_s.arg(path, message);
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(u"file not found"_s);
    if (!info.isFile())
        return fail(u"not a regular file; name the settings file itself"_s);
    if (info.size() > kMaxSettingsBytes)
        return fail(u"%1 bytes, more than a settings file can be (at most %2)"_s.arg(info.size())
                        .arg(kMaxSettingsBytes));

    QString problem;
    // Bounded again while reading, in case the file grows meanwhile.
    const auto text = TextInput::readUtf8(path, &problem, kMaxSettingsBytes);
    if (!text) {
        if (error)
            *error = u"settings file "_s + problem;
        return std::nullopt;
    }
    QString normalized = *text;
    normalized.replace(u"\r\n"_s, u"\n"_s);
    const auto ini = readIni(normalized, &problem);
    if (!ini)
        return fail(problem);

    // Names are case-sensitive: a required setting found only under another
    // case (a section written [Cipher]) is named as written, not as missing.
    for (const char16_t *required : {u"cipher/fieldKey", u"cipher/fieldIv", u"network/updateHost",
                                     u"links/tanviraHost", u"links/kolveraHost"}) {
        const QString key = QString::fromUtf16(required);
        if (ini->contains(key))
            continue;
        for (auto it = ini->cbegin(); it != ini->cend(); ++it) {
            if (it.key().compare(key, Qt::CaseInsensitive) != 0)
                continue;
            const QString section = it.key().section(u'/', 0, 0);
            const QString wanted = key.section(u'/', 0, 0);
            if (section != wanted)
                return fail(
                    u"the section is written [%1]; names are case-sensitive: write [%2]"_s.arg(
                        section, wanted));
            return fail(u"%1 is written %2; names are case-sensitive: write %3"_s.arg(
                key, it.key().section(u'/', 1), key.section(u'/', 1)));
        }
    }

    AppSettings s;
    s.fieldKey = ini->value(u"cipher/fieldKey"_s);
    s.fieldIv = ini->value(u"cipher/fieldIv"_s);
    s.updateHost = ini->value(u"network/updateHost"_s);
    s.tanviraHost = ini->value(u"links/tanviraHost"_s);
    s.kolveraHost = ini->value(u"links/kolveraHost"_s);
    if (const QString problem = s.validate(); !problem.isEmpty())
        return fail(problem);
    qCDebug(lcConfig) << "settings read from" << path;
    return s;
}
