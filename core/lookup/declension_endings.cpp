#include "lookup/declension_endings.h"

#include "logging.h"
#include "lookup/query_reading.h"

#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// ṇ and n count as one: the ending after r, ṛ or ṣ in the stem is written
// with ṇ (rāmeṇa against devena), which the tables, made of a few model
// words, cannot all show.
QString matchForm(const QString &text)
{
    QString out = text;
    out.replace(u'ṇ', u'n');
    return out;
}

QString commonBeginning(const QString &a, const QString &b)
{
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a.at(n) == b.at(n))
        ++n;
    if (n > 0 && a.at(n - 1).isHighSurrogate())
        --n;
    return a.left(n);
}

QString lowered(const QString &word)
{
    return word.normalized(QString::NormalizationForm_C).toLower();
}

} // namespace

const DeclensionEndings &DeclensionEndings::builtIn()
{
    static const DeclensionEndings tables = [] {
        QFile file(u":/lookup/declensions.tsv"_s);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcText) << "the declension tables are missing from the build";
            return DeclensionEndings();
        }
        QString error;
        DeclensionEndings parsed = parse(QString::fromUtf8(file.readAll()), &error);
        if (!error.isEmpty())
            qCWarning(lcText) << "declension tables:" << error;
        return parsed;
    }();
    return tables;
}

DeclensionEndings DeclensionEndings::parse(const QString &text, QString *error)
{
    struct Row
    {
        QString kind, word, sex, ge;
        QStringList cells[3];
    };
    const auto fail = [error](int line, const QString &message) {
        if (error)
            *error = u"line %1: %2"_s.arg(line).arg(message);
        return DeclensionEndings();
    };
    static const QString kNumbers[3] = {u"单"_s, u"双"_s, u"复"_s};

    QList<QList<Row>> groups;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        if (f.size() != 7)
            return fail(int(i + 1), u"7 tab-separated columns expected"_s);
        if (f.at(0) != u"noun"_s && f.at(0) != u"pronoun"_s)
            return fail(int(i + 1), u"the kind is \"noun\" or \"pronoun\""_s);
        if (!f.at(3).endsWith(u'格') || f.at(3).size() != 2)
            return fail(int(i + 1), u"the case is written 一格 ... 七格 or 呼格"_s);
        Row row{f.at(0), f.at(1), f.at(2) == u"-"_s ? QString() : f.at(2), f.at(3), {}};
        for (int n = 0; n < 3; ++n) {
            if (f.at(4 + n) != u"-"_s)
                row.cells[n] = f.at(4 + n).split(u'/', Qt::SkipEmptyParts);
        }
        if (groups.isEmpty() || groups.last().constFirst().word != row.word ||
            groups.last().constFirst().sex != row.sex ||
            groups.last().constFirst().kind != row.kind)
            groups.append(QList<Row>());
        groups.last().append(row);
        if (row.word.isEmpty())
            return fail(int(i + 1), u"the word is empty"_s);
    }

    DeclensionEndings tables;
    for (const QList<Row> &group : std::as_const(groups)) {
        const Row &first = group.constFirst();
        const QStringList citations = first.word.split(u'/', Qt::SkipEmptyParts);
        Paradigm p;
        p.closed = first.kind == u"pronoun"_s;
        QString base = citations.constFirst();
        for (const Row &row : group) {
            for (const QStringList &cell : row.cells) {
                for (const QString &form : cell)
                    base = commonBeginning(base, form);
            }
        }
        if (p.closed)
            base.clear();
        for (const QString &c : citations) {
            if (!c.startsWith(base))
                return fail(0, u"%1: citation forms differ before the endings"_s.arg(first.word));
            p.stemEnds << c.mid(base.size());
        }
        for (const Row &row : group) {
            for (int n = 0; n < 3; ++n) {
                for (const QString &form : row.cells[n]) {
                    const QString ending = form.mid(base.size());
                    tables.m_longestEnding = std::max(tables.m_longestEnding, ending.size());
                    p.endings.append(
                        {matchForm(ending), plainKey(ending), row.ge.left(1), kNumbers[n]});
                }
            }
        }
        // "阳/阴": consonant stems decline alike in both genders.
        for (const QString &gender : first.sex.split(u'/')) {
            p.gender = gender;
            tables.m_paradigms.append(p);
        }
    }
    return tables;
}

QList<Inflection> DeclensionEndings::analyse(const QString &word, bool folded) const
{
    QList<Inflection> out;
    QSet<QString> seen;
    const QString w = folded ? plainKey(word) : lowered(word);
    if (w.isEmpty())
        return out;
    for (const SandhiForm &sandhi : finalSandhiForms(w, folded)) {
        const QString &variant = sandhi.form;
        const QString key = folded ? variant : matchForm(variant);
        for (const Paradigm &p : m_paradigms) {
            for (const Ending &e : p.endings) {
                const QString &ending = folded ? e.folded : e.ending;
                if (p.closed ? key != ending
                             : (key.size() <= ending.size() || !key.endsWith(ending)))
                    continue;
                // A plain key hides vowel length: "devo" stands for devaḥ,
                // never for devāḥ.
                if (!sandhi.endsWith.isEmpty() && e.ending.size() >= sandhi.endsWith.size() &&
                    !e.ending.endsWith(sandhi.endsWith))
                    continue;
                const QString base = variant.left(variant.size() - ending.size());
                for (const QString &stemEnd : p.stemEnds) {
                    Inflection inf{base + (folded ? plainKey(stemEnd) : stemEnd),
                                   p.gender,
                                   e.number,
                                   e.caseValue,
                                   variant,
                                   stemEnd};
                    const QString id = inf.stem + u'\t' + inf.gender + inf.number + inf.caseValue;
                    if (seen.contains(id))
                        continue;
                    seen.insert(id);
                    out.append(inf);
                }
            }
        }
    }
    return out;
}

QList<SandhiForm> finalSandhiForms(const QString &word, bool folded)
{
    QList<SandhiForm> forms{{word, {}}};
    if (word.isEmpty())
        return forms;
    const QString visarga = folded ? u"h"_s : u"ḥ"_s;
    const QString stem = word.chopped(1);
    const QChar last = word.back();
    // -aḥ is -o before voiced sounds and -a before other vowels; -āḥ is -ā
    // before both; -ḥ is -r after other vowels, -s -ś -ṣ before voiceless
    // sounds.
    if (last == u'o')
        forms.append({stem + u'a' + visarga, u"aḥ"_s});
    else if (last == u'a')
        forms.append({stem + u'a' + visarga, {}});
    else if (last == u'ā')
        forms.append({word + visarga, {}});
    else if (last == u'ṃ' || last == u'ṁ')
        forms.append({stem + u'm', {}});
    const bool afterLongA = stem.endsWith(u'ā');
    if ((last == u'r' && !afterLongA) || last == u's' || last == u'ś' || last == u'ṣ')
        forms.append({stem + visarga, {}});
    return forms;
}

QStringList undoFinalSandhi(const QString &word, bool folded)
{
    QStringList out;
    for (const SandhiForm &f : finalSandhiForms(word, folded))
        out << f.form;
    return out;
}
