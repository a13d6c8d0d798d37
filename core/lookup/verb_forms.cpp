#include "lookup/verb_forms.h"

#include "logging.h"
#include "lookup/verb_prefixes.h"
#include "lookup/verb_table_builder.h"

#include <QFile>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace verbnames;

namespace {

// Longer input is no verb form; the bound keeps the work per call small.
constexpr qsizetype kLongestForm = 40;

QString normalised(const QString &word)
{
    QString w = word.trimmed().normalized(QString::NormalizationForm_C).toLower();
    w.replace(u'ṁ', u'ṃ');
    return w;
}

// The form a word-final sandhi may have changed: gacchato (before a voiced
// sound) for gacchataḥ, agacchaṃ for agaccham, bhaver for bhaveḥ.
QStringList beforeFinalSandhi(const QString &w)
{
    QStringList out{w};
    if (w.endsWith(u'o'))
        out << w.chopped(1) + u"aḥ"_s;
    else if (w.endsWith(u'ṃ'))
        out << w.chopped(1) + u'm';
    else if (w.endsWith(u'r'))
        out << w.chopped(1) + u'ḥ';
    return out;
}

// Masculine/neuter citation stems of a participle stem as the nominal
// tables give it back: gacchant → gacchat, gatā → gata, gacchantī → gacchat.
QStringList participleCitations(const QString &stem)
{
    QStringList out{stem};
    if (stem.endsWith(u"ant"_s))
        out << stem.chopped(3) + u"at"_s;
    else if (stem.endsWith(u"ntī"_s))
        out << stem.chopped(3) + u't';
    else if (stem.endsWith(u"tī"_s))
        out << stem.chopped(1);
    else if (stem.endsWith(u'ā'))
        out << stem.chopped(1) + u'a';
    return out;
}

// The rows of a tab-separated data file with their line numbers; blank
// lines and # comments left out.
QList<std::pair<int, QStringList>> tsvRows(const QString &text)
{
    QList<std::pair<int, QStringList>> out;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            out.append({int(i + 1), line.split(u'\t')});
    }
    return out;
}

QString fieldError(const QString &file, int line, const QString &message)
{
    return u"%1 line %2: %3"_s.arg(file).arg(line).arg(message);
}

} // namespace

QString VerbReading::rootWithPrefixes() const
{
    return (prefixes + QStringList{root}).join(u'-');
}

QString VerbReading::prefixedRoot() const
{
    return joinPrefixes(prefixes, root);
}

QString VerbReading::cardTense() const
{
    return causative ? u"致使"_s : tense;
}

QString VerbReading::partOfSpeech() const
{
    static const QStringList kClasses = {u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s,
                                         u"六"_s, u"七"_s, u"八"_s, u"九"_s, u"十"_s};
    switch (kind) {
    case Kind::Finite:
        return verbClass >= 1 && verbClass <= 10 ? u"第%1类动词"_s.arg(kClasses.at(verbClass - 1))
                                                 : QString();
    case Kind::Participle:
        return u"分"_s;
    case Kind::Absolutive:
        return u"独"_s;
    case Kind::Infinitive:
        return u"不定式"_s;
    }
    return QString();
}

QString VerbReading::label() const
{
    return form + u" ← "_s + rootWithPrefixes() + u' ' + grammar();
}

QString VerbReading::grammar() const
{
    QStringList parts;
    if (causative)
        parts << u"致使"_s;
    switch (kind) {
    case Kind::Finite:
        parts << tense << voice << person << number;
        break;
    case Kind::Participle:
        parts << participleKind;
        if (!participleKind.contains(u"被动"_s))
            parts << voice;
        break;
    case Kind::Absolutive:
        parts << u"独立式"_s;
        break;
    case Kind::Infinitive:
        parts << u"不定式"_s;
        break;
    }
    parts.removeAll(QString());
    return parts.join(u' ');
}

const VerbForms &VerbForms::builtIn()
{
    static const VerbForms tables = [] {
        QFile roots(u":/lookup/verb_roots.tsv"_s);
        QFile endings(u":/lookup/verb_endings.tsv"_s);
        if (!roots.open(QIODevice::ReadOnly) || !endings.open(QIODevice::ReadOnly)) {
            qCWarning(lcText) << "the verb tables are missing from the build";
            return VerbForms();
        }
        QString error;
        VerbForms parsed =
            parse(QString::fromUtf8(roots.readAll()), QString::fromUtf8(endings.readAll()), &error);
        if (!error.isEmpty())
            qCWarning(lcText) << "verb tables:" << error;
        return parsed;
    }();
    return tables;
}

VerbForms VerbForms::parse(const QString &rootsTsv, const QString &endingsTsv, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return VerbForms();
    };
    if (error)
        error->clear();

    // Endings: conjugation, tense, voice, person, then the three numbers.
    static const QStringList kConjugations = {u"them"_s,  u"ath"_s,      u"red"_s,   u"perf"_s,
                                              u"a-aor"_s, u"root-aor"_s, u"s-aor"_s, u"iṣ-aor"_s};
    VerbEndings endings;
    for (const auto &[n, f] : tsvRows(endingsTsv)) {
        if (f.size() != 7)
            return fail(fieldError(u"endings"_s, n, u"7 tab-separated columns expected"_s));
        if (!kConjugations.contains(f.at(0)))
            return fail(fieldError(u"endings"_s, n, u"unknown conjugation \"%1\""_s.arg(f.at(0))));
        if (!kTenses.contains(f.at(1)))
            return fail(fieldError(u"endings"_s, n, u"unknown tense \"%1\""_s.arg(f.at(1))));
        if (f.at(2) != u"P"_s && f.at(2) != u"Ā"_s)
            return fail(fieldError(u"endings"_s, n, u"the voice is P or Ā"_s));
        if (!kPersons.contains(f.at(3)))
            return fail(fieldError(u"endings"_s, n, u"the person is 一, 二 or 三"_s));
        VerbEndingRow row;
        for (int c = 0; c < 3; ++c) {
            if (f.at(4 + c) == u"-"_s)
                continue;
            row.cells[c] = f.at(4 + c).split(u'/', Qt::SkipEmptyParts);
            for (const QString &cell : std::as_const(row.cells[c])) {
                if (cell.size() >= 2 && cell.at(1) == u':' && !u"SWVTO"_s.contains(cell.front()))
                    return fail(
                        fieldError(u"endings"_s, n, u"the stem grade is S, W, V, T or O"_s));
            }
        }
        endings.rows.insert(f.mid(0, 4).join(u'|'), row);
    }

    VerbForms out;
    VerbTableBuilder builder(endings, out);
    QSet<QString> seen;
    for (const auto &[n, f] : tsvRows(rootsTsv)) {
        if (f.at(0) == u"root"_s) {
            if (f.size() < 4)
                return fail(fieldError(u"roots"_s, n,
                                       u"a root line is: root, root, class, pada, fields"_s));
            VerbRootLine r;
            r.root = normalised(f.at(1));
            bool ok = false;
            r.verbClass = f.at(2).toInt(&ok);
            if (r.root.isEmpty())
                return fail(fieldError(u"roots"_s, n, u"the root is empty"_s));
            if (!ok || r.verbClass < 1 || r.verbClass > 10)
                return fail(fieldError(u"roots"_s, n, u"the class is a number from 1 to 10"_s));
            if (f.at(3) != u"P"_s && f.at(3) != u"Ā"_s && f.at(3) != u"U"_s)
                return fail(fieldError(u"roots"_s, n, u"the pada is P, Ā or U"_s));
            r.pada = f.at(3).front();
            for (const QString &field : f.mid(4)) {
                const QString key = field.section(u'=', 0, 0);
                if (!field.contains(u'=') || !kFields.contains(key))
                    return fail(fieldError(u"roots"_s, n, u"unknown field \"%1\""_s.arg(field)));
                r.fields.insert(key, normalised(field.section(u'=', 1)));
            }
            if (out.m_roots.size() >= 0xffff)
                return fail(fieldError(u"roots"_s, n, u"too many roots"_s));
            const QString problem = builder.addRoot(r, !seen.contains(r.root));
            if (!problem.isEmpty())
                return fail(fieldError(u"roots"_s, n, problem));
            seen.insert(r.root);
        } else if (f.at(0) == u"form"_s) {
            if (f.size() != 13)
                return fail(fieldError(u"roots"_s, n,
                                       u"a form line is: form, root, tense, voice, nine forms"_s));
            VerbFormLine fl;
            fl.root = normalised(f.at(1));
            if (!seen.contains(fl.root))
                return fail(fieldError(u"roots"_s, n, u"unknown root \"%1\""_s.arg(f.at(1))));
            fl.tense = int(kTenses.indexOf(f.at(2)));
            fl.voice = int(kVoices.indexOf(f.at(3)));
            if (fl.tense < 0)
                return fail(fieldError(u"roots"_s, n, u"unknown tense \"%1\""_s.arg(f.at(2))));
            if (fl.voice < 0)
                return fail(fieldError(u"roots"_s, n, u"the voice is 主, 中 or 被"_s));
            for (int c = 0; c < 9; ++c) {
                if (f.at(4 + c) != u"-"_s)
                    fl.cells[c] = normalised(f.at(4 + c)).split(u'/', Qt::SkipEmptyParts);
            }
            builder.addForms(fl);
        } else {
            return fail(fieldError(u"roots"_s, n, u"a line begins with \"root\" or \"form\""_s));
        }
    }
    builder.finish();
    return out;
}

qsizetype VerbForms::memoryBytes() const
{
    qsizetype bytes = m_text.capacity() * 2 +
                      qsizetype((m_forms.capacity() + m_participles.capacity()) * sizeof(Entry));
    for (const Root &r : m_roots)
        bytes += qsizetype(sizeof(Root)) + r.root.capacity() * 2;
    return bytes;
}

VerbReading VerbForms::reading(const Entry &e) const
{
    VerbReading r;
    r.kind = VerbReading::Kind(e.kind);
    r.form = m_text.mid(e.offset, e.length);
    r.root = m_roots.at(e.root).root;
    r.causative = e.flags & Causative;
    r.verbClass = r.causative ? 10 : m_roots.at(e.root).verbClass;
    if (e.voice < kVoices.size())
        r.voice = kVoices.at(e.voice);
    if (r.kind == VerbReading::Kind::Finite) {
        r.tense = kTenses.value(e.tense);
        r.person = kPersons.value(e.personNumber / 3);
        r.number = kNumbers.value(e.personNumber % 3);
    } else if (r.kind == VerbReading::Kind::Participle) {
        r.participleKind = kParticipleKinds.value(e.tense);
        r.participleStem = r.form;
    }
    return r;
}

QList<VerbReading> VerbForms::lookup(const std::vector<Entry> &table, const QString &word,
                                     bool participles) const
{
    QList<VerbReading> out;
    if (word.isEmpty() || word.size() > kLongestForm)
        return out;
    const auto text = [this](const Entry &e) {
        return QStringView(m_text).mid(e.offset, e.length);
    };
    QStringList variants = participles ? participleCitations(word) : beforeFinalSandhi(word);
    for (const QString &variant : std::as_const(variants)) {
        for (const PrefixSplit &split : splitPrefixes(variant)) {
            const QStringView key(split.rest);
            auto it = std::lower_bound(
                table.begin(), table.end(), key,
                [&text](const Entry &e, QStringView k) { return text(e).compare(k) < 0; });
            for (; it != table.end() && text(*it) == key; ++it) {
                const bool prefixed = !split.prefixes.isEmpty();
                if ((it->flags & NeedsPrefix) && !prefixed)
                    continue;
                if ((it->flags & NoPrefix) && prefixed)
                    continue;
                VerbReading r = reading(*it);
                r.prefixes = split.prefixes;
                r.form = word;
                if (participles)
                    r.participleStem = variant;
                if (!out.contains(r))
                    out.append(r);
            }
        }
    }
    return out;
}

QList<VerbReading> VerbForms::analyse(const QString &iastWord) const
{
    return lookup(m_forms, normalised(iastWord), false);
}

QList<VerbReading> VerbForms::participle(const QString &nominalStem) const
{
    return lookup(m_participles, normalised(nominalStem), true);
}
