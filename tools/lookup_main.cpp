// suvarkin-lookup: the lookup of the home screens on the command line. For
// each word it prints what the lookup screen shows: how the text was read,
// the headwords it may have meant, the stems of a declined form, and the
// entries (headword, Devanagari, dictionary name, plain text); or, for a
// meaning query, the entries whose glosses hold it.
#include "app_identity.h"
#include "data/app_settings.h"
#include "data/data_layer.h"
#include "data/dictionary_service.h"
#include "data/field_cipher.h"
#include "dictionaries/dictionary_import.h"
#include "dictionaries/dictionary_registry.h"
#include "lookup/lookup_profile.h"
#include "lookup/lookup_scope.h"
#include "lookup/meaning_index.h"
#include "lookup/result_entry.h"
#include "lookup/sentence_reading.h"
#include "lookup/word_finder.h"
#include "lookup/word_readings.h"
#include "text/text_input.h"
#include "text/transliteration.h"
#include "tool_output.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <cstdio>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int exitData = 1; // settings, databases or a query failed
constexpr int exitUsage = 2;
// The most entries a meaning query asks for. The help text below names the same number and must
// change with it.
constexpr int kMeaningLimit = 50;

void printError(const QString &message)
{
    std::fprintf(stderr, "suvarkin-lookup: %s\n", qUtf8Printable(message));
}

// The switches that shape one run, handed to lookUp for every word. dict is empty when --dict is
// not given.
struct Options
{
    QString dict;
    bool iast = false;
    bool meaning = false;
    bool json = false;
    bool sentence = false;
};

// What the screen shows for one word.
struct Answer
{
    QString input;
    bool meaning = false;
    // For a meaning query only the reading inside is filled; the candidates and cards stay empty.
    WordFindings findings; // the word's reading, candidates and stems
    // Kept apart from the number of entries, because the search is limited to kMeaningLimit and
    // the total is reported on its own.
    int meaningTotal = 0;
    DictList entries; // the search's entries, in the screen's order
};

// Blocks until the query is done and rethrows its exception in the calling thread, which is what
// lets main's try blocks catch it. No event loop runs in this program, so a future passed here
// must be able to finish without one.
template <typename T> T wait(QFuture<T> future)
{
    future.waitForFinished();
    return future.result(); // rethrows the query's DataError
}

// Answers one word in one of two ways. A meaning query searches the glosses and stops there. Any
// other word is first read and analysed by WordFinder, and the text of that reading then drives
// the entry search, so the second step cannot start before the first has finished.
Answer lookUp(DataLayer &layer, const QString &word, const Options &o)
{
    Answer a;
    a.input = word;
    const LookupScope scope = LookupScope::forSelection(o.dict);
    // The switch forces a meaning search; without it the word itself decides, through a leading
    // "?" or a Chinese character.
    a.meaning = o.meaning || MeaningSearch::isMeaningQuery(word);
    if (a.meaning) {
        // With --meaning the word gets the "?" mark that makes it a meaning query, so virtue is
        // searched as ?virtue. Without the switch the word already qualified and is passed
        // unchanged.
        const MeaningSearch::Result r = wait(MeaningSearch::searchAsync(
            layer, o.meaning ? u"?"_s + word : word, scope, kMeaningLimit));
        // The search does not use this reading; it is filled because answerJson writes a reading
        // for every answer.
        a.findings.reading = readQuery(word, o.iast);
        a.meaningTotal = r.total;
        a.entries = r.entries;
        return a;
    }
    a.findings = wait(WordFinder::findAsync(layer, word, o.iast, scope));
    // The Part's own queries with the text as read, Tanvira's first.
    const QString &text = a.findings.reading.search;
    // With nothing to search for, the entry queries are skipped. The answer still carries what
    // WordFinder found.
    if (text.isEmpty())
        return a;
    // The futures are awaited in list order, not in the order they finish, so the entries come out
    // in the same order on every run.
    for (const QFuture<DictList> &query : LookupQueries::homeSearch(layer, text, o.iast, o.dict))
        a.entries += wait(query);
    return a;
}

// Writes entries wherever they occur in the JSON: under stems, verbs, compound members and the
// answer itself. Both d.dict and the display name are given, so a reader can select by the one and
// show the other.
QJsonArray entriesJson(const DictList &entries)
{
    QJsonArray out;
    for (const Dict &d : entries) {
        const ResultEntry e = presentEntry(d, LookupProfile::desktop());
        out.append(QJsonObject{{u"headword"_s, e.headword},
                               {u"devanagari"_s, toDevanagari(d.name).trimmed()},
                               {u"dictionary"_s, d.dict},
                               {u"dictionaryName"_s, e.dictName},
                               {u"text"_s, e.bodyText}});
    }
    return out;
}

QString schemeNameOf(Scheme scheme)
{
    return schemeName(scheme);
}

// These words are part of the JSON output, so changing one changes what its readers must expect.
// The switch has no default, which lets the compiler warn when a new kind is not handled; a value
// outside the enumeration gives an empty string.
QString verbKindName(VerbReading::Kind kind)
{
    switch (kind) {
    case VerbReading::Kind::Finite:
        return u"finite"_s;
    case VerbReading::Kind::Participle:
        return u"participle"_s;
    case VerbReading::Kind::Absolutive:
        return u"absolutive"_s;
    case VerbReading::Kind::Infinitive:
        return u"infinitive"_s;
    }
    return QString();
}

// Shared by stems, verbs and compounds, so their case forms have the same shape. The case is
// written as its label, not as the stored value.
QJsonArray inflectionsJson(const QList<Inflection> &inflections)
{
    QJsonArray out;
    for (const Inflection &i : inflections)
        out.append(QJsonObject{{u"gender"_s, i.gender},
                               {u"number"_s, i.number},
                               {u"case"_s, WordFinder::caseLabel(i.caseValue)},
                               {u"form"_s, i.form}});
    return out;
}

// Builds the object for one word. candidates, analyses, verbs, compounds and entries are present
// even when empty, so a reader need not test for them; meaning and total appear for meaning
// queries only. QJsonObject sorts its keys, so the order of the inserts does not show in the
// output.
QJsonObject answerJson(const Answer &a)
{
    const QueryReading &r = a.findings.reading;
    QJsonObject o{{u"input"_s, a.input},
                  {u"reading"_s, QJsonObject{{u"scheme"_s, schemeNameOf(r.scheme)},
                                             {u"iast"_s, r.iast},
                                             {u"search"_s, r.search},
                                             {u"note"_s, r.note}}}};
    if (a.meaning) {
        o.insert(u"meaning"_s, MeaningSearch::meaningText(a.input));
        o.insert(u"total"_s, a.meaningTotal);
    }
    o.insert(u"candidates"_s, QJsonArray::fromStringList(a.findings.caseCandidates));
    QJsonArray analyses;
    // Each card brings the entries of its own headword, separate from the search's entries at the
    // end of the object.
    for (const StemCard &c : a.findings.stems) {
        analyses.append(QJsonObject{{u"stem"_s, c.headword},
                                    {u"label"_s, c.label()},
                                    {u"readings"_s, inflectionsJson(c.inflections)},
                                    {u"entries"_s, entriesJson(c.entries)}});
    }
    o.insert(u"analyses"_s, analyses);
    QJsonArray verbs;
    // Two levels: a card stands for one headword, and its readings are the ways the form can be
    // derived. As "readings" is taken by these, the card's inflections go under "cases", while for
    // the stems above they are the readings.
    for (const VerbCard &c : a.findings.verbs) {
        QJsonArray readings;
        for (const VerbReading &v : c.readings) {
            QJsonObject reading{{u"kind"_s, verbKindName(v.kind)},
                                {u"root"_s, v.root},
                                {u"prefixes"_s, QJsonArray::fromStringList(v.prefixes)},
                                {u"class"_s, v.verbClass},
                                {u"causative"_s, v.causative},
                                {u"tense"_s, v.tense},
                                {u"voice"_s, v.voice},
                                {u"person"_s, v.person},
                                {u"number"_s, v.number},
                                {u"partOfSpeech"_s, v.partOfSpeech()}};
            // The participle fields are added for that kind alone; their absence in other readings
            // is normal.
            if (v.kind == VerbReading::Kind::Participle) {
                reading.insert(u"participleStem"_s, v.participleStem);
                reading.insert(u"participleKind"_s, v.participleKind);
            }
            readings.append(reading);
        }
        verbs.append(QJsonObject{{u"headword"_s, c.headword},
                                 {u"label"_s, c.label()},
                                 {u"readings"_s, readings},
                                 {u"cases"_s, inflectionsJson(c.inflections)},
                                 {u"entries"_s, entriesJson(c.entries)}});
    }
    o.insert(u"verbs"_s, verbs);
    QJsonArray compounds;
    // A compound has no entries of its own here. They belong to its members, each of which lists
    // them under its own headword.
    for (const CompoundCard &c : a.findings.compounds) {
        QJsonArray members;
        for (const CompoundMember &m : c.members)
            members.append(QJsonObject{{u"headword"_s, m.headword},
                                       {u"key"_s, m.key},
                                       {u"entries"_s, entriesJson(m.entries)}});
        compounds.append(QJsonObject{{u"label"_s, c.label()},
                                     {u"members"_s, members},
                                     {u"cases"_s, inflectionsJson(c.inflections)}});
    }
    o.insert(u"compounds"_s, compounds);
    o.insert(u"entries"_s, entriesJson(a.entries));
    return o;
}

// One object for the whole line, with a row per word in the order given.
QJsonObject sentenceJson(const QString &line, const QList<SentenceWord> &words)
{
    QJsonArray rows;
    for (const SentenceWord &w : words) {
        QJsonObject row{{u"word"_s, w.word},
                        {u"headword"_s, w.headword},
                        {u"isHeadword"_s, w.isHeadword},
                        {u"gloss"_s, w.gloss},
                        {u"label"_s, w.label()}};
        // The reading is left out when the word is itself a headword or when the best reading has
        // no label, so a reader must treat the key as optional.
        if (!w.isHeadword && !w.best.label.isEmpty())
            row.insert(u"reading"_s, w.best.label);
        rows.append(row);
    }
    return QJsonObject{{u"sentence"_s, line}, {u"words"_s, rows}};
}

// The text form of a sentence: the line after "== ", then each word's label on a line of its own.
QString sentenceText(const QString &line, const QList<SentenceWord> &words)
{
    QString out = u"== "_s + line + u'\n';
    for (const SentenceWord &w : words)
        out += w.label() + u'\n';
    return out;
}

// Gives each entry a heading line and then its text, four spaces deeper than the indent.
// answerText passes two spaces for entries under a reading and none for the main search, which is
// how the two are told apart.
QString entriesText(const DictList &entries, const QString &indent)
{
    QString out;
    for (const Dict &d : entries) {
        const ResultEntry e = presentEntry(d, LookupProfile::desktop());
        out += indent + e.headword + u' ' + e.devanagari + u"  "_s + e.dictName + u'\n';
        const QString bodyIndent = indent + u"    "_s;
        // The indent is repeated after every line feed so that a text of several lines stays
        // aligned. With an indent of two spaces, the lines a and b each start after six. The text
        // is copied first because replace() changes the string in place and e is const.
        out += bodyIndent + QString(e.bodyText).replace(u'\n', u'\n' + bodyIndent) + u'\n';
    }
    return out;
}

// Puts together what the screen shows for one word, from general to particular: the input, how it
// was taken, other candidates, the readings with their entries, then the entries of the search. A
// meaning query shows its total in place of the reading's note.
QString answerText(const Answer &a)
{
    QString out = u"== "_s + a.input + u'\n';
    const QueryReading &r = a.findings.reading;
    if (a.meaning)
        out +=
            u"释义搜索 %1：%2 条\n"_s.arg(MeaningSearch::meaningText(a.input)).arg(a.meaningTotal);
    else if (!r.note.isEmpty())
        out += r.note + u'\n';
    if (!a.findings.caseCandidates.isEmpty())
        out += u"您要找的是："_s + a.findings.caseCandidates.join(u"、"_s) + u'\n';
    // The readings best first, as the screen lists them, each with the
    // entries a tap opens.
    for (const WordReading &reading : readingsOf(a.findings)) {
        out += reading.label + u'\n';
        // A reading without entries adds just its label line.
        out += entriesText(reading.entries, u"  "_s);
    }
    out += entriesText(a.entries, QString());
    return out;
}

} // namespace

// Runs in stages, each of which can end the program with its own message: arguments, settings and
// cipher, databases, imported dictionaries, lookups. The answers collect in a spool throughout and
// are written to standard output at the very end, after the temporary folder is gone.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"suvarkin-lookup"_s);
    // The data layer's progress lines are for debugging the app; the output
    // is the lookup's. QT_LOGGING_RULES still turns them on.
    QLoggingCategory::setFilterRules(u"suvarkin.*.debug=false"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(SUVARKIN_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Looks Sanskrit words up in Suvarkin's dictionaries and prints what the\n"
        "lookup screen shows for each WORD: how the text was read, the headwords\n"
        "it may have meant, the stems of a declined form with their entries, and\n"
        "the entries found (headword, Devanagari, dictionary name, plain text).\n"
        "A verb form is read to its root, a compound to its members; with\n"
        "--sentence the words are read as one line, one row a word.\n\n"
        "A word may be typed in Devanagari, IAST (with or without diacritics),\n"
        "Harvard-Kyoto, SLP1, ITRANS or Velthuis; it is read as the plain search\n"
        "key, or with --iast as the exact IAST headword. A word with a Chinese\n"
        "character, or one beginning with \"?\", is a meaning query: it finds the\n"
        "entries whose Chinese or English glosses hold it, glosses equal to it\n"
        "first (at most 50).\n\n"
        "The dictionaries are those built into the program, unless --assets names\n"
        "a folder with esk.o and fff.o as suvarkin-assets writes them, and those\n"
        "--dictionary reads for this run.\n\n"
        "Exit status: 0 done, 1 the settings or a database cannot be read,\n"
        "2 wrong usage.\n\n"
        "Examples:\n"
        "  suvarkin-lookup kRSNa devāḥ देव\n"
        "  suvarkin-lookup --iast --dict Orvel rāma\n"
        "  suvarkin-lookup --json 智慧 '?virtue'\n"
        "  suvarkin-lookup --sentence 'rāmo vanaṃ gacchati'\n"
        "  suvarkin-lookup --dictionary mw.ifo --sentence 'rāmo vanaṃ gacchati'"_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QStringList known = Dictionaries::offeredKeys();
    // The help lists the keys in words: A, B and C become "A, B or C". This needs at least one
    // offered key, since constLast() on an empty list is not allowed.
    const QCommandLineOption dictOpt(
        u"dict"_s,
        u"Search only this dictionary: %1 or %2."_s.arg(known.first(known.size() - 1).join(u", "_s),
                                                        known.constLast()),
        u"key"_s);
    const QCommandLineOption iastOpt(u"iast"_s, u"Exact IAST headword search (the IAST switch)."_s);
    const QCommandLineOption meaningOpt(u"meaning"_s, u"Search the entries' meanings."_s);
    const QCommandLineOption jsonOpt(
        u"json"_s, u"One JSON object a line for each word: input, reading, candidates, "
                   "analyses, verbs, compounds, entries; with --sentence one for the line."_s);
    const QCommandLineOption sentenceOpt(
        u"sentence"_s, u"Read the words as one line, word by word: for each its reading and "
                       "first gloss."_s);
    const QCommandLineOption assetsOpt(
        u"assets"_s, u"Folder with the dictionary databases esk.o and fff.o to use."_s, u"dir"_s);
    const QCommandLineOption configOpt(
        u"config"_s,
        u"Settings file with the field key and IV (default: the built-in one; also "
        "$SUVARKIN_CONFIG)."_s,
        u"file"_s);
    const QCommandLineOption dictionaryOpt(
        u"dictionary"_s,
        u"Also read this dictionary for the run: a StarDict .ifo, a dictd .index, a Babylon "
        ".gls or .babylon, or a .zip or .tar.gz holding one (repeatable)."_s,
        u"path"_s);
    parser.addOptions(
        {dictOpt, iastOpt, meaningOpt, jsonOpt, sentenceOpt, assetsOpt, configOpt, dictionaryOpt});
    parser.addPositionalArgument(u"WORD"_s, u"Words to look up."_s, u"WORD..."_s);

    // Arguments are taken as typed: one that is not UTF-8 would otherwise be
    // searched with replacement characters.
    QString error;
    const auto arguments = TextInput::utf8Arguments(argc, argv, &error);
    if (!arguments) {
        printError(error);
        return exitUsage;
    }
    // QCommandLineParser takes the first element for the program's name and skips it. The checked
    // list does not contain that name, so it is put in front; otherwise the first word or option
    // would be lost.
    if (!parser.parse(QStringList{QCoreApplication::applicationFilePath()} + *arguments)) {
        printError(parser.errorText() % u" (see --help)"_s);
        return exitUsage;
    }
    // Answered before the words and settings are checked, so help and version need neither.
    if (parser.isSet(u"help"_s) || parser.isSet(u"version"_s)) {
        const QString text =
            parser.isSet(u"help"_s)
                ? parser.helpText()
                : u"suvarkin-lookup "_s + QCoreApplication::applicationVersion() + u'\n';
        if (!ToolOutput::writeToStandardOutput(text.toUtf8(), &error)) {
            printError(error);
            return exitData;
        }
        return 0;
    }

    Options o;
    o.dict = parser.value(dictOpt);
    o.iast = parser.isSet(iastOpt);
    o.meaning = parser.isSet(meaningOpt);
    o.json = parser.isSet(jsonOpt);
    o.sentence = parser.isSet(sentenceOpt);
    const QStringList words = parser.positionalArguments();
    if (words.isEmpty()) {
        printError(u"no word to look up (see --help)"_s);
        return exitUsage;
    }
    // Tests whether the option was given, not whether its value is empty. Without --dict the empty
    // value passes as no selection, while an empty value typed by the user is checked like any
    // other key.
    if (parser.isSet(dictOpt) && !known.contains(o.dict)) {
        printError(u"unknown dictionary \"%1\": use one of %2"_s.arg(o.dict, known.join(u", "_s)));
        return exitUsage;
    }

    // The later choice wins: the built-in settings, then SUVARKIN_CONFIG, then --config. The
    // variable is not looked at when the option is given.
    QString configPath = AppSettings::embeddedPath();
    if (parser.isSet(configOpt))
        configPath = parser.value(configOpt);
    else if (qEnvironmentVariableIsSet("SUVARKIN_CONFIG"))
        configPath = qEnvironmentVariable("SUVARKIN_CONFIG");
    const auto settings = AppSettings::load(configPath, &error);
    if (!settings) {
        printError(error);
        return exitData;
    }
    const auto cipher = FieldCipher::create(settings->fieldKey, settings->fieldIv);
    if (!cipher) {
        printError(u"the field key or IV is malformed"_s);
        return exitData;
    }
    // Checked up front so that a missing driver is named as the cause, before any database is
    // opened.
    if (!QSqlDatabase::isDriverAvailable(u"QSQLITE"_s)) {
        printError(u"the Qt SQLite driver (QSQLITE) is not installed"_s);
        return exitData;
    }

    // The built-in databases are read in memory where the program holds
    // them, and those of --assets where they are: nothing is written, so a
    // run that is killed (a closed pipe) leaves nothing behind.
    DataLayer::Options dataOptions;
    dataOptions.readInPlace = !parser.isSet(assetsOpt);
    if (parser.isSet(assetsOpt)) {
        dataOptions.databaseDir = parser.value(assetsOpt);
        // Both files are required, even when --dict limits the search. The message names the first
        // one missing.
        for (const QString &name : {u"esk.o"_s, u"fff.o"_s}) {
            if (!QFileInfo::exists(QDir(dataOptions.databaseDir).filePath(name))) {
                printError(u"%1 has no %2"_s.arg(dataOptions.databaseDir, name));
                return exitData;
            }
        }
    }

    // The dictionaries of --dictionary, read into a folder that goes before
    // the output is written (a closed pipe then leaves nothing behind).
    std::optional<QTemporaryDir> importDir;
    if (parser.isSet(dictionaryOpt)) {
        // The folder is made only when --dictionary is used. On an early return the optional's
        // destructor removes it along with the files already imported.
        importDir.emplace();
        if (!importDir->isValid()) {
            printError(u"cannot make a temporary folder: %1"_s.arg(importDir->errorString()));
            return exitData;
        }
        QList<Dictionaries::Imported> imported;
        for (const QString &path : parser.values(dictionaryOpt)) {
            // The file number and the key number below are both taken from the list's size before
            // the append, so they agree: the first dictionary is dictionary-1.sqlite with key
            // number 1, the second has 2 in both.
            const QString target =
                importDir->filePath(u"dictionary-%1.sqlite"_s.arg(imported.size() + 1));
            try {
                // Runs with the default options, so the scheme is not set by the user here. A
                // single dictionary that cannot be read ends the run before any word is looked up.
                const UserDictionaries::ImportResult r =
                    UserDictionaries::importDictionary(path, target);
                const QString name = UserDictionaries::nameOf(r.info, path);
                imported.append(
                    {kImportedKeyPrefix.toString() + QString::number(imported.size() + 1), name,
                     target});
            } catch (const UserDictionaries::SourceError &e) {
                printError(e.message());
                return exitData;
            } catch (const QException &e) {
                printError(u"%1: %2"_s.arg(path, QString::fromUtf8(e.what())));
                return exitData;
            }
        }
        // Registered in one call once all imports have succeeded, and before the data layer is
        // made.
        Dictionaries::setImported(imported);
    }

    // All or nothing: the answers reach standard output once every word is
    // looked up, so a failing query leaves no partial output.
    ToolOutput::Spool spool;
    {
        // The inner block ends the layer's life before the imported dictionaries are unregistered
        // and their folder is deleted, so the files are not removed while the layer still exists.
        // The spool is declared outside because it must outlive the block.
        DataLayer layer(*cipher, dataOptions);
        // Settings with another key would only give a warning per row.
        if (!wait(layer.fieldKeyMatches())) {
            printError(u"the field key and IV of %1 do not decrypt the dictionary databases; "
                       "give the settings they were built with (--config)"_s.arg(configPath));
            return exitData;
        }
        if (o.sentence) {
            // Joining with one space makes separate words and a quoted sentence the same line:
            // rāmo vanaṃ gacchati reads alike with or without quotes.
            const QString line = words.join(u' ');
            try {
                const QList<SentenceWord> rows = wait(SentenceReading::readAsync(
                    layer, line, o.iast, LookupScope::forSelection(o.dict)));
                const QString text = o.json
                                         ? QString::fromUtf8(QJsonDocument(sentenceJson(line, rows))
                                                                 .toJson(QJsonDocument::Compact)) +
                                               u'\n'
                                         : sentenceText(line, rows);
                // Storing the output can fail too. Ending here keeps a shortened answer from being
                // written as if it were whole.
                if (!spool.write(text.toUtf8())) {
                    printError(u"cannot keep the output: %1"_s.arg(spool.error()));
                    return exitData;
                }
            } catch (const QException &e) {
                printError(u"%1: %2"_s.arg(line, QString::fromUtf8(e.what())));
                return exitData;
            }
        }
        // In sentence mode the list is empty, so the words already read as a line are not looked
        // up again one by one.
        for (const QString &word : o.sentence ? QStringList() : words) {
            try {
                // An exception from any of the word's queries arrives here through wait() and ends
                // the run. The message names the word that failed.
                const Answer a = lookUp(layer, word, o);
                // Each JSON answer is compact and ends with a line feed, so several words give one
                // object a line and the output can be read line by line.
                const QString text =
                    o.json ? QString::fromUtf8(
                                 QJsonDocument(answerJson(a)).toJson(QJsonDocument::Compact)) +
                                 u'\n'
                           : answerText(a);
                if (!spool.write(text.toUtf8())) {
                    printError(u"cannot keep the output: %1"_s.arg(spool.error()));
                    return exitData;
                }
            } catch (const QException &e) {
                printError(u"%1: %2"_s.arg(word, QString::fromUtf8(e.what())));
                return exitData;
            }
        }
    }
    // Unregistered before the folder is deleted, so the list of imported dictionaries does not
    // name files that no longer exist.
    Dictionaries::setImported({});
    importDir.reset();
#ifdef Q_OS_WIN
    // Must come before the commit: in text mode Windows would turn each line feed into a carriage
    // return and a line feed.
    _setmode(_fileno(stdout), _O_BINARY); // line feeds exactly as generated
#endif
    // The one place where answers reach standard output. A failed write gives status 1 even though
    // every lookup succeeded.
    if (!ToolOutput::commitToStandardOutput(spool, &error)) {
        printError(error);
        return exitData;
    }
    return 0;
}
