#include "data/app_settings.h"

#include "logging.h"
#include "text/text_input.h"

#include <QFileInfo>
#include <QHash>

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
    const auto badHost = [](const QString &host) {
        return host.isEmpty() || host.contains(u'/') || host.contains(u' ');
    };
    const auto hostProblem = [](const QString &name) {
        return u"%1 must be a host name alone, such as www.example.org (no scheme, path or "
               u"spaces)"_s.arg(name);
    };
    if (badHost(updateHost))
        return hostProblem(u"network/updateHost"_s);
    if (badHost(tanviraHost))
        return hostProblem(u"links/tanviraHost"_s);
    if (badHost(kolveraHost))
        return hostProblem(u"links/kolveraHost"_s);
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

    QString problem;
    const auto text = TextInput::readUtf8(path, &problem);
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
