// suvarkin-dictionaries: the student's own dictionaries on the command line.
// Imports a StarDict, dictd or Babylon dictionary into the app's data
// location and registers it in the user store, as the app's dictionaries
// screen does; lists, renames, switches and removes the imported ones.
#include "app_identity.h"
#include "data/data_error.h"
#include "dictionaries/dictionary_import.h"
#include "dictionaries/dictionary_registry.h"
#include "text/text_input.h"
#include "tool_output.h"
#include "user/user_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QUuid>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace UserDictionaries;

namespace {

// The two failure statuses the usage text promises. A refused command line returns exitUsage
// before the user store is opened, while data, store and output failures return exitFailed.
constexpr int exitFailed = 1;
constexpr int exitUsage = 2;

constexpr char usage[] =
    "Usage: suvarkin-dictionaries [--data-dir DIR] import PATH [--scheme SCHEME] [--name NAME]\n"
    "       suvarkin-dictionaries [--data-dir DIR] list [--json]\n"
    "       suvarkin-dictionaries [--data-dir DIR] remove ID|NAME\n"
    "       suvarkin-dictionaries [--data-dir DIR] rename ID NAME\n"
    "       suvarkin-dictionaries [--data-dir DIR] enable ID\n"
    "       suvarkin-dictionaries [--data-dir DIR] disable ID\n"
    "\n"
    "Manages the dictionaries a student imports into Suvarkin, as the app's\n"
    "dictionaries screen does.\n"
    "\n"
    "Commands:\n"
    "  import PATH     import the dictionary at PATH: a StarDict .ifo (or its\n"
    "                  .idx or .dict), a dictd .index (or its .dict or .dict.dz),\n"
    "                  a Babylon glossary source (.gls, .babylon), or a .zip or\n"
    "                  .tar.gz holding one; the format is told by content. It is\n"
    "                  written to a file of its own in the dictionaries folder\n"
    "                  and registered last in the order, switched on\n"
    "  list            list the imported dictionaries in their order, one a line:\n"
    "                  id, on or off, name, format, entries, import time (UTC),\n"
    "                  separated by tabs\n"
    "  remove ID|NAME  unregister a dictionary and delete its file\n"
    "  rename ID NAME  give a dictionary another name\n"
    "  enable ID       switch a dictionary on for the lookup\n"
    "  disable ID      switch it off (it stays imported)\n"
    "\n"
    "Options:\n"
    "  --data-dir DIR   the app's data folder, which holds the user store\n"
    "                   (user.sqlite) and the dictionaries folder (default: the\n"
    "                   app's own, e.g. ~/.local/share/Suvarkin)\n"
    "  --scheme SCHEME  the scheme of the headwords: devanagari, iast, hk, slp1,\n"
    "                   itrans or velthuis (default: detected from the first\n"
    "                   5000 entries)\n"
    "  --name NAME      the name to show (default: the dictionary's own)\n"
    "  --json           list as one JSON array\n"
    "  -h, --help       show this help\n"
    "  --version        show the version\n"
    "\n"
    "An import that fails or is interrupted (Ctrl+C) leaves nothing behind.\n"
    "\n"
    "Exit status: 0 done; 1 the dictionary, the user store or a file cannot be\n"
    "read or written, or no dictionary has that id or name; 2 wrong usage.\n";

// Shared by the signal handler, which sets it, and the running import, which gets its address
// through ImportOptions::cancel. Nothing sets it back to false, so it serves one import per
// process.
std::atomic_bool interrupted = false;

// A signal handler may do very little, so this one neither prints nor deletes. The import sees the
// flag and ends with ImportCancelled, which importCommand catches and reports in ordinary code.
void onInterrupt(int)
{
    interrupted = true;
}

void printError(const QString &message)
{
    std::fprintf(stderr, "suvarkin-dictionaries: %s\n", qUtf8Printable(message));
}

// Returns the status as well, so main can write return usageError(...) for each refused command
// line.
int usageError(const QString &message)
{
    printError(message + u" (see --help)"_s);
    return exitUsage;
}

// The folder the app keeps its data in: its standard data location, under
// the app's own name.
QString appDataDir()
{
    // Qt builds AppDataLocation from the application name, and this tool runs under its own. The
    // name is switched for the one query and put back before returning; without the switch the
    // tool would look in a folder of its own and not find the app's store. The result can be
    // empty, which main checks.
    const QString own = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(u"Suvarkin"_s);
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setApplicationName(own);
    return dir;
}

// The two optionals tell an option that was not given from one given with an empty value. dataDir
// makes no such difference: main treats an empty one as absent.
struct Arguments
{
    QStringList positional; // the command and its arguments
    QString dataDir;
    std::optional<QString> scheme;
    std::optional<QString> name;
    bool json = false;
    bool help = false;
    bool version = false;
};

// Options may come before or after the command; "--" ends them.
std::optional<Arguments> parse(const QStringList &args, QString *error)
{
    Arguments a;
    // Turns false at "--", after which words with a leading dash are plain arguments. For example,
    // rename 3 -- -Old gives the positional list rename, 3, -Old.
    bool options = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // A lone "-" counts as an argument, not as an option.
        if (!options || !arg.startsWith(u'-') || arg == u"-") {
            a.positional << arg;
            continue;
        }
        if (arg == u"--") {
            options = false;
            continue;
        }
        if (arg == u"-h" || arg == u"--help") {
            a.help = true;
            continue;
        }
        if (arg == u"--version") {
            a.version = true;
            continue;
        }
        if (arg == u"--json") {
            a.json = true;
            continue;
        }
        // Only the first equals sign splits. For --name=A=B it is found at index 6, so the option
        // is --name and the value A=B.
        const qsizetype equals = arg.indexOf(u'=');
        const QString option = equals < 0 ? arg : arg.left(equals);
        // The switches without a value were matched as whole words above, so --json=1 gets this
        // far and is refused as an unknown option. The option is checked before its value is
        // taken, so an unknown one is named as such even when nothing follows it.
        if (option != u"--data-dir" && option != u"--scheme" && option != u"--name") {
            *error = u"unknown option %1"_s.arg(option);
            return std::nullopt;
        }
        QString value;
        if (equals >= 0) {
            // An empty value, as in --name=, is accepted here; main decides whether blank is
            // allowed.
            value = arg.mid(equals + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and moves the loop past it, so --name
            // --json sets the name to "--json". A value with a leading dash thus needs no special
            // form.
            value = args.at(++i);
        } else {
            *error = u"%1 needs a value"_s.arg(option);
            return std::nullopt;
        }
        // An option given twice keeps its last value.
        if (option == u"--data-dir")
            a.dataDir = value;
        else if (option == u"--scheme")
            a.scheme = value;
        else
            a.name = value;
    }
    return a;
}

// Reports a failed write itself, so callers only turn false into exitFailed. For a command that
// changes the store, that status can therefore come after the change was made.
bool print(const QString &text)
{
    QString error;
    if (!ToolOutput::writeToStandardOutput(text.toUtf8(), &error)) {
        printError(error);
        return false;
    }
    return true;
}

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// QJsonObject keeps its keys sorted, so the order written here is not the order in the output. The
// object carries more than the text list does, such as the key, file name, size and position.
QJsonObject dictionaryJson(const RegisteredDictionary &d)
{
    return QJsonObject{{u"id"_s, d.id},
                       {u"key"_s, d.key()},
                       {u"name"_s, d.name},
                       {u"format"_s, d.format},
                       {u"entries"_s, d.entries},
                       {u"imported"_s, d.imported.toString(Qt::ISODate)},
                       {u"description"_s, d.description},
                       {u"copyright"_s, d.copyright},
                       {u"file"_s, d.fileName},
                       {u"bytes"_s, d.bytes},
                       {u"enabled"_s, d.enabled},
                       {u"position"_s, d.position}};
}

// The registered dictionary `text` names: its id, or else its name.
std::optional<RegisteredDictionary> find(const QList<RegisteredDictionary> &all,
                                         const QString &text, bool byName, QString *error)
{
    // An id wins over a name: if dictionary 3 exists and another is called "3", the text 3 means
    // the first. A number that matches no id can still be found as a name below, when names are
    // allowed.
    bool isNumber = false;
    const qint64 id = text.toLongLong(&isNumber);
    if (isNumber) {
        for (const RegisteredDictionary &d : all) {
            if (d.id == id)
                return d;
        }
    }
    if (byName) {
        // Names need not be unique, so all matches are gathered. Exactly one is accepted; with two
        // or more the caller is asked for the id instead of one being picked, which matters
        // because the command that takes names deletes.
        QList<RegisteredDictionary> named;
        for (const RegisteredDictionary &d : all) {
            if (d.name == text)
                named << d;
        }
        if (named.size() == 1)
            return named.constFirst();
        if (named.size() > 1) {
            *error = u"%1: %2 dictionaries have this name; give the id (see list)"_s.arg(text).arg(
                named.size());
            return std::nullopt;
        }
        *error = u"%1: no imported dictionary has this id or name"_s.arg(text);
        return std::nullopt;
    }
    *error = isNumber ? u"%1: no imported dictionary has this id"_s.arg(text)
                      : u"%1: not an id (see list)"_s.arg(text);
    return std::nullopt;
}

// Writes the dictionary's file first and registers it in the store second, so no row is added for
// a file that was not completed. If the registration fails, the file is deleted again.
int importCommand(UserStore &store, const QString &dataDir, const QString &path, const Arguments &a)
{
    ImportOptions options;
    // main has already refused unknown scheme names, so a given scheme has a value here. Without
    // --scheme the field keeps its default and the importer detects the scheme.
    if (a.scheme)
        options.scheme = schemeFromName(*a.scheme);
    options.cancel = &interrupted;
    // Progress is shown only when standard error is a terminal, so a log file does not fill with
    // rewritten lines. Standard output carries just the final result.
    const bool terminal = isatty(fileno(stderr));
    if (terminal) {
        options.progress = [](qint64 entries, qint64 done, qint64 total) {
            // Multiplying before dividing keeps the integer percentage: 1 of 3 gives 100 / 3 = 33,
            // where 1 / 3 first would give 0. A total of zero shows 0% and avoids a division by
            // zero.
            const int percent = total > 0 ? int(100 * done / total) : 0;
            // The carriage return makes each report overwrite the one before. No line feed is
            // written here, which is why every way out of the import below prints one first on a
            // terminal.
            std::fprintf(stderr, "\r%lld entries (%d%%)", static_cast<long long>(entries), percent);
        };
    }
    // From here Ctrl+C and a termination request set the flag and no longer end the process. The
    // handlers stay through the registration, so neither signal can stop the program between
    // writing the file and adding its row.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);

    const QString folder = dictionariesFolder(dataDir);
    // A random name keeps two imports of the same dictionary apart and does not depend on
    // characters in its title. The bare file name goes into the registration; changeCommand joins
    // it to the dictionaries folder again when it deletes the file.
    const QString fileName = QUuid::createUuid().toString(QUuid::WithoutBraces) + u".sqlite"_s;
    const QString target = QDir(folder).filePath(fileName);
    // Declared outside the try block because the registration and the final message need it.
    ImportResult r;
    try {
        r = importDictionary(path, target, options);
    } catch (const SourceError &e) {
        if (terminal)
            std::fprintf(stderr, "\n");
        // This message is printed as it stands, whereas a DataError below gets the path put in
        // front.
        printError(e.message());
        return exitFailed;
    } catch (const DataError &e) {
        if (terminal)
            std::fprintf(stderr, "\n");
        printError(u"%1: %2"_s.arg(path, e.message()));
        return exitFailed;
    } catch (const ImportCancelled &) {
        if (terminal)
            std::fprintf(stderr, "\n");
        printError(u"%1: interrupted; nothing was imported"_s.arg(path));
        return exitFailed;
    }
    if (terminal)
        std::fprintf(stderr, "\n");

    RegisteredDictionary d = registrationOf(r, path, fileName);
    // A name from --name replaces the one that registrationOf chose, without blanks at its ends.
    if (a.name && !a.name->trimmed().isEmpty())
        d.name = a.name->trimmed();
    try {
        // addDictionary returns the record as registered, and d takes it over; the id printed
        // below comes from there.
        store.transaction([&](QSqlDatabase &db) { d = addDictionary(db, d); });
    } catch (const DataError &e) {
        QFile::remove(target); // a file no one would ever find
        printError(u"%1: %2"_s.arg(store.path(), e.message()));
        return exitFailed;
    }
    // Shows the scheme from the result, not the one asked for, so a detected scheme is visible to
    // the user. The reason and the number of skipped entries are added only when there is
    // something to say.
    QString line = u"imported %1 %2: %3 entries, %4 keys, %5, headwords in %6"_s.arg(d.id)
                       .arg(quoted(d.name))
                       .arg(r.entries)
                       .arg(r.keys)
                       .arg(d.format, schemeName(r.scheme));
    if (!r.schemeReason.isEmpty())
        line += u" ("_s + r.schemeReason + u')';
    if (r.skipped > 0)
        line += u"; %1 entries without a headword left out"_s.arg(r.skipped);
    return print(line + u'\n') ? 0 : exitFailed;
}

// Builds the whole list before writing it once. With no dictionaries the JSON form prints an empty
// array and the text form prints nothing; both exit with 0.
int listCommand(UserStore &store, bool json)
{
    QSqlDatabase db = store.db();
    const QList<RegisteredDictionary> all = listDictionaries(db);
    QString text;
    if (json) {
        QJsonArray list;
        for (const RegisteredDictionary &d : all)
            list.append(dictionaryJson(d));
        // The compact form has no line breaks of its own, so the array is exactly one line.
        text = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)) + u'\n';
    } else {
        for (const RegisteredDictionary &d : all) {
            text +=
                QStringList{
                    QString::number(d.id),      d.enabled ? u"on"_s : u"off"_s,  d.name, d.format,
                    QString::number(d.entries), d.imported.toString(Qt::ISODate)}
                    .join(u'\t') +
                u'\n';
        }
    }
    return print(text) ? 0 : exitFailed;
}

// Carries out remove, rename, enable and disable: finds the dictionary, changes its row in a
// transaction, then deletes the file for a removal. main has checked the number of arguments,
// which is what allows at(0) here and at(1) for rename. A DataError passes through to main's
// handler.
int changeCommand(UserStore &store, const QString &dataDir, const QString &command,
                  const QStringList &args)
{
    QSqlDatabase db = store.db();
    QString error;
    // Only remove accepts a name in place of the id.
    const auto d = find(listDictionaries(db), args.at(0), command == u"remove", &error);
    if (!d) {
        printError(error);
        return exitFailed;
    }
    QString line;
    // The message is composed inside the transaction but printed after it. If the transaction
    // throws, neither the printing nor the deletion of the file is reached.
    store.transaction([&](QSqlDatabase &tx) {
        if (command == u"remove") {
            removeDictionary(tx, d->id);
            line = u"removed %1 %2"_s.arg(d->id).arg(quoted(d->name));
        } else if (command == u"rename") {
            renameDictionary(tx, d->id, args.at(1).trimmed());
            line = u"renamed %1 %2 to %3"_s.arg(d->id).arg(quoted(d->name),
                                                           quoted(args.at(1).trimmed()));
        } else {
            // Whatever is not enable counts as disable in this branch, so a new command needs a
            // branch of its own before it.
            const bool on = command == u"enable";
            setDictionaryEnabled(tx, d->id, on);
            line = u"%1 %2 %3"_s.arg(on ? u"enabled"_s : u"disabled"_s)
                       .arg(d->id)
                       .arg(quoted(d->name));
        }
    });
    if (command == u"remove") {
        // Unregistered first: a file left behind is only space, a row
        // without its file would be a dictionary that cannot open.
        const QString file = QDir(dictionariesFolder(dataDir)).filePath(d->fileName);
        // A file that is already gone is no error. A failed deletion is reported but leaves the
        // exit status alone, since the dictionary is no longer registered.
        if (QFileInfo::exists(file) && !QFile::remove(file))
            printError(u"%1: cannot delete the file; delete it by hand"_s.arg(file));
    }
    return print(line + u'\n') ? 0 : exitFailed;
}

} // namespace

// Settles everything about the command line before it opens the store, so wrong usage leaves the
// data folder untouched. The commands then run inside one try block, which reports store errors
// that they do not handle themselves.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"suvarkin-dictionaries"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(SUVARKIN_VERSION));
    QLoggingCategory::setFilterRules(u"suvarkin.*.debug=false"_s);

    QString error;
    // The list starts with the first real argument, not with the program's name, so parse can
    // treat its first positional word as the command.
    const auto arguments = TextInput::utf8Arguments(argc, argv, &error);
    if (!arguments) {
        printError(error);
        return exitUsage;
    }
    const auto a = parse(*arguments, &error);
    if (!a)
        return usageError(error);
    // Help and version come before the command checks, so they work without a command or with a
    // wrong one. Help wins if both are given.
    if (a->help)
        return print(QString::fromUtf8(usage)) ? 0 : exitFailed;
    if (a->version)
        return print(u"suvarkin-dictionaries "_s + QCoreApplication::applicationVersion() + u'\n')
                   ? 0
                   : exitFailed;

    if (a->positional.isEmpty())
        return usageError(u"no command given"_s);
    const QString command = a->positional.constFirst();
    const QStringList args = a->positional.mid(1);
    // One table holds both the known commands and the number of arguments each takes. A command
    // added here also needs handling below: everything other than import and list goes to
    // changeCommand.
    static const QHash<QString, qsizetype> argumentCounts = {
        {u"import"_s, 1}, {u"list"_s, 0},   {u"remove"_s, 1},
        {u"rename"_s, 2}, {u"enable"_s, 1}, {u"disable"_s, 1},
    };
    if (!argumentCounts.contains(command))
        return usageError(u"unknown command \"%1\""_s.arg(command));
    if (args.size() != argumentCounts.value(command))
        return usageError(u"%1 takes %2 argument(s), not %3"_s.arg(command)
                              .arg(argumentCounts.value(command))
                              .arg(args.size()));
    if ((a->scheme || a->name) && command != u"import")
        return usageError(u"--scheme and --name go with import only"_s);
    if (a->json && command != u"list")
        return usageError(u"--json goes with list only"_s);
    if (command == u"rename" && args.at(1).trimmed().isEmpty())
        return usageError(u"the new name is blank"_s);
    // Checked here so that a misspelt scheme is a usage error, rather than falling back to
    // detection in importCommand.
    if (a->scheme && !schemeFromName(*a->scheme))
        return usageError(u"unknown scheme \"%1\": use devanagari, iast, hk, slp1, itrans or "
                          u"velthuis"_s.arg(*a->scheme));
    if (a->name && a->name->trimmed().isEmpty())
        return usageError(u"the name given with --name is blank"_s);

    const QString dataDir = a->dataDir.isEmpty() ? appDataDir() : a->dataDir;
    if (dataDir.isEmpty()) {
        printError(u"no data folder is known here; give one with --data-dir"_s);
        return exitFailed;
    }
    UserStore store(UserStore::defaultPath(dataDir));
    try {
        const UserStore::OpenReport report = store.open();
        // The command still runs, on the store as open() left it. The notice goes to standard
        // error, so the output of list --json stays valid JSON.
        if (report.recovered())
            printError(u"%1: the user store was unusable (%2) and was moved to %3"_s.arg(
                store.path(), report.reason, report.movedTo));
        if (command == u"import")
            return importCommand(store, dataDir, args.at(0), *a);
        if (command == u"list")
            return listCommand(store, a->json);
        return changeCommand(store, dataDir, command, args);
    } catch (const DataError &e) {
        printError(u"%1: %2"_s.arg(store.path(), e.message()));
        return exitFailed;
    }
}
