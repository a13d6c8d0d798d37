#include "lookup/verb_table_builder.h"

#include "lookup/verb_sandhi.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace verbsandhi;

namespace verbnames {
const QStringList kTenses = {u"陈"_s, u"未"_s, u"命"_s, u"祈"_s, u"将"_s, u"完"_s, u"不定过"_s};
const QStringList kParticipleKinds = {u"现在分词"_s, u"过去被动分词"_s, u"过去主动分词"_s,
                                      u"将来被动分词"_s, u"将来分词"_s};
const QStringList kVoices = {u"主"_s, u"中"_s, u"被"_s};
const QStringList kPersons = {u"一"_s, u"二"_s, u"三"_s};
const QStringList kNumbers = {u"单"_s, u"双"_s, u"复"_s};
const QStringList kFields = {u"pres"_s, u"pass"_s, u"fut"_s, u"caus"_s, u"perf"_s, u"aor"_s,
                             u"ppp"_s,  u"abs"_s,  u"lya"_s, u"inf"_s,  u"fpp"_s,  u"ppr"_s};
} // namespace verbnames

using namespace verbnames;

namespace {

enum Tense { Present, Imperfect, Imperative, Optative, Future, Perfect, Aorist };
enum PartKind { PresentPart, PastPassive, PastActive, FuturePassive, FuturePart };
constexpr quint8 kActive = 0, kMiddle = 1, kPassive = 2, kNoVoice = 3;

QString lastVowelOf(const QString &root)
{
    const QStringList l = letters(root);
    return l.isEmpty() ? QString() : l.constLast();
}

bool endsInShortVowel(const QString &root)
{
    return endsInVowel(root) && isShortVowel(lastVowelOf(root));
}

QString chopLast(const QString &root)
{
    return root.left(root.size() - lastVowelOf(root).size());
}

// The thematic present stem (with its -a) of classes 1, 4, 6 and 10.
QString thematicStem(const QString &root, int cls)
{
    const QString v = lastVowelOf(root);
    const bool vowelFinal = endsInVowel(root);
    switch (cls) {
    case 1:
        if (vowelFinal && (v == u"ā"_s))
            return QString();
        return join(strengthen(root, guna, false), u"a"_s);
    case 4:
        return vowelFinal && v == u"ā"_s ? QString() : root + u"ya"_s;
    case 6:
        if (!vowelFinal)
            return root + u'a';
        if (v == u"i"_s || v == u"ī"_s)
            return chopLast(root) + u"iya"_s;
        if (v == u"u"_s || v == u"ū"_s)
            return chopLast(root) + u"uva"_s;
        if (v == u"ṛ"_s)
            return chopLast(root) + u"riya"_s;
        return QString();
    case 10:
        if (vowelFinal)
            return join(vrddhi(v).prepend(chopLast(root)), u"aya"_s);
        return strengthen(root, guna, false) + u"aya"_s;
    default:
        return QString();
    }
}

// Strong, weak and pre-vowel stems of classes 2, 5, 8 and 9.
QStringList athematicStems(const QString &root, int cls)
{
    const QString v = lastVowelOf(root);
    const bool vowelFinal = endsInVowel(root);
    switch (cls) {
    case 2: {
        QString pre = root;
        if (vowelFinal && (v == u"i"_s || v == u"ī"_s))
            pre = chopLast(root) + u'y';
        else if (vowelFinal && (v == u"u"_s || v == u"ū"_s))
            pre = chopLast(root) + u"uv"_s;
        return {strengthen(root, guna, false), root, pre};
    }
    case 5:
        return {root + u"no"_s, root + u"nu"_s, root + (vowelFinal ? u"nv"_s : u"nuv"_s)};
    case 8:
        return {root + u'o', root + u'u', root + u'v'};
    case 9:
        return {root + u"nā"_s, root + u"nī"_s, root + u'n'};
    default:
        return {};
    }
}

QString passiveStem(const QString &root, int cls, const QString &present)
{
    if (cls == 10)
        return present.isEmpty() ? QString() : present.chopped(3) + u"ya"_s;
    const QString v = lastVowelOf(root);
    if (!endsInVowel(root))
        return root + u"ya"_s;
    const QString base = chopLast(root);
    if (v == u"ā"_s || v == u"e"_s)
        return base + u"īya"_s;
    if (v == u"ai"_s)
        return base + u"āya"_s;
    if (v == u"i"_s || v == u"ī"_s)
        return base + u"īya"_s;
    if (v == u"u"_s || v == u"ū"_s)
        return base + u"ūya"_s;
    if (v == u"ṛ"_s) {
        const QStringList l = letters(base);
        const bool conjunct = l.size() >= 2 && !isVowel(l.at(l.size() - 2));
        return base + (conjunct ? u"arya"_s : u"riya"_s);
    }
    if (v == u"ṝ"_s)
        return base + u"īrya"_s;
    return QString();
}

QString futureStem(const QString &root, int cls, const QString &present)
{
    if (cls == 10)
        return present.isEmpty() ? QString() : present.chopped(1) + u"iṣya"_s;
    const QString v = lastVowelOf(root);
    if (!endsInVowel(root))
        return strengthen(root, guna, false) + u"iṣya"_s;
    const QString base = chopLast(root);
    if (v == u"ā"_s || v == u"ai"_s || v == u"e"_s)
        return base + u"āsya"_s;
    if (v == u"i"_s || v == u"ī"_s)
        return base + u"eṣya"_s;
    if (v == u"u"_s)
        return base + u"oṣya"_s;
    if (v == u"ū"_s)
        return base + u"aviṣya"_s;
    if (v == u"ṛ"_s || v == u"ṝ"_s)
        return base + u"ariṣya"_s;
    return QString();
}

QString causativeStem(const QString &root)
{
    const QString v = lastVowelOf(root);
    if (!endsInVowel(root))
        return strengthen(root, guna, true) + u"aya"_s;
    if (v == u"ā"_s)
        return root + u"paya"_s;
    if (v == u"ai"_s)
        return chopLast(root) + u"āpaya"_s;
    return join(chopLast(root) + vrddhi(v), u"aya"_s);
}

QString infinitiveFrom(const QString &root, int cls, const QString &present, const QString &future)
{
    if (cls == 10)
        return present.isEmpty() ? QString() : present.chopped(1) + u"itum"_s;
    const QString v = lastVowelOf(root);
    if (endsInVowel(root) && (v == u"ṛ"_s || v == u"ṝ"_s))
        return chopLast(root) + u"artum"_s;
    if (future.endsWith(u"iṣya"_s))
        return future.chopped(4) + u"itum"_s;
    if (future.size() > 3 && (future.endsWith(u"sya"_s) || future.endsWith(u"ṣya"_s)) &&
        endsInVowel(future.chopped(3)))
        return future.chopped(3) + u"tum"_s;
    return QString();
}

QStringList listField(const VerbRootLine &line, const QString &key)
{
    const QString value = line.fields.value(key);
    if (value == u"-"_s)
        return {};
    return value.split(u',', Qt::SkipEmptyParts);
}

} // namespace

const VerbEndingRow *VerbEndings::row(const QString &conjugation, int tense, bool middle,
                                      int person) const
{
    const QString key = conjugation + u'|' + kTenses.at(tense) + u'|' + (middle ? u"Ā"_s : u"P"_s) +
                        u'|' + kPersons.at(person);
    const auto it = rows.constFind(key);
    if (it != rows.constEnd())
        return &it.value();
    // The third class differs from the second only where it says so.
    if (conjugation == u"red"_s)
        return row(u"ath"_s, tense, middle, person);
    return nullptr;
}

VerbTableBuilder::VerbTableBuilder(const VerbEndings &endings, VerbForms &out)
    : m_endings(endings), m_out(out)
{}

void VerbTableBuilder::add(const QString &form, VerbReading::Kind kind, int tense, quint8 voice,
                           quint8 personNumber, quint8 flags)
{
    if (form.isEmpty())
        return;
    VerbForms::Entry e;
    e.root = m_root;
    e.kind = quint8(kind);
    e.tense = quint8(tense);
    e.voice = voice;
    e.personNumber = personNumber;
    e.flags = flags;
    m_pending.append({retroflexN(form), e, kind == VerbReading::Kind::Participle});
}

void VerbTableBuilder::addParticiple(const QString &stem, int kind, quint8 voice, quint8 flags)
{
    add(stem, VerbReading::Kind::Participle, kind, voice, 0xff, flags);
}

void VerbTableBuilder::conjugate(const Grades &g, const QString &conjugation, int tense,
                                 bool middle, quint8 voice, quint8 flags, bool nuClass)
{
    for (int person = 0; person < 3; ++person) {
        // The future takes the present's endings.
        const VerbEndingRow *row =
            m_endings.row(conjugation, tense == Future ? Present : tense, middle, person);
        if (!row)
            continue;
        for (int number = 0; number < 3; ++number) {
            for (const QString &cell : row->cells[number]) {
                QString ending = cell;
                QString stem = g.s;
                if (cell.size() >= 2 && cell.at(1) == u':') {
                    const QChar grade = cell.front();
                    ending = cell.mid(2);
                    stem = grade == u'W'   ? g.w
                           : grade == u'V' ? g.v
                           : grade == u'T' ? g.t
                           : grade == u'O' ? g.o
                                           : g.s;
                }
                QString form = join(stem, ending, nuClass);
                if (form.isEmpty())
                    continue;
                if (tense == Imperfect)
                    form = augment(form);
                add(form, VerbReading::Kind::Finite, tense, voice, quint8(person * 3 + number),
                    flags);
            }
        }
    }
}

void VerbTableBuilder::thematic(const QString &stemWithA, int tense, bool middle, quint8 voice,
                                quint8 flags)
{
    if (!stemWithA.endsWith(u'a'))
        return;
    const QString s = stemWithA.chopped(1);
    conjugate({s, s, s, s, s}, u"them"_s, tense, middle, voice, flags, false);
}

void VerbTableBuilder::present(const VerbRootLine &line, const QString &conjugation,
                               const Grades &g, bool thematicStem)
{
    const bool active = line.pada != u'Ā';
    const bool middle = line.pada != u'P';
    const bool nu = line.verbClass == 5 || line.verbClass == 8;
    for (int tense = Present; tense <= Optative; ++tense) {
        if (active)
            conjugate(g, conjugation, tense, false, kActive, 0, nu);
        if (middle)
            conjugate(g, conjugation, tense, true, kMiddle, 0, nu);
    }
    if (!line.fields.value(u"ppr"_s).isEmpty())
        return;
    if (thematicStem) {
        if (active)
            addParticiple(g.s + u"at"_s, PresentPart, kActive);
        if (middle)
            addParticiple(g.s + u"amāna"_s, PresentPart, kMiddle);
    } else {
        if (active)
            addParticiple(join(g.v, u"at"_s), PresentPart, kActive);
        if (middle)
            addParticiple(join(g.v, u"āna"_s), PresentPart, kMiddle);
    }
}

QString VerbTableBuilder::addRoot(const VerbRootLine &line, bool first)
{
    m_root = quint16(m_out.m_roots.size());
    m_out.m_roots.append({line.root, line.verbClass});
    QString present;
    QString problem = addPresentSystem(line, &present);
    if (!problem.isEmpty() || !first)
        return problem;
    // The tenth class's stem without -aya is the base of its other forms.
    if (line.verbClass == 10 && !present.endsWith(u"aya"_s))
        present.clear();
    const QString future = addPassiveFutureCausative(line, present);
    problem = addPerfectAndAorists(line);
    if (problem.isEmpty())
        addNonFinite(line, present, future);
    return problem;
}

QString VerbTableBuilder::field(const VerbRootLine &line, const QString &key, const QString &byRule)
{
    const QString value = line.fields.value(key);
    if (value == u"-"_s)
        return QString();
    return value.isEmpty() ? byRule : value.section(u',', 0, 0);
}

QString VerbTableBuilder::addPresentSystem(const VerbRootLine &line, QString *thematicPresent)
{
    const QString &root = line.root;
    const int cls = line.verbClass;
    const QString presField = line.fields.value(u"pres"_s);
    if (presField != u"-"_s) {
        if (cls == 1 || cls == 4 || cls == 6 || cls == 10) {
            const QStringList stems =
                presField.isEmpty() ? QStringList{thematicStem(root, cls)} : presField.split(u',');
            for (const QString &stem : stems) {
                if (stem.isEmpty())
                    return u"class %1 needs its present stem here"_s.arg(cls);
                if (!stem.endsWith(u'a') || stem.size() < 2)
                    return u"the present stem of a thematic class ends in -a: %1"_s.arg(stem);
                if (thematicPresent->isEmpty())
                    *thematicPresent = stem;
                const QString s = stem.chopped(1);
                present(line, u"them"_s, {s, s, s, s, s}, true);
            }
        } else {
            QStringList parts = presField.split(u'/');
            if (presField.isEmpty())
                parts = athematicStems(root, cls);
            if (parts.isEmpty())
                return u"class %1 needs its present stems (strong/weak/pre-vowel)"_s.arg(cls);
            if (parts.size() < 2 || parts.size() > 5 || parts.at(0).isEmpty() ||
                parts.at(1).isEmpty())
                return u"athematic present stems are strong/weak[/pre-vowel[/strong pre-vowel[/optative]]]"_s;
            while (parts.size() < 5)
                parts.append(QString());
            Grades g{parts.at(0), parts.at(1), parts.at(2), parts.at(3), parts.at(4)};
            if (g.v.isEmpty())
                g.v = g.w;
            if (g.t.isEmpty())
                g.t = g.s;
            if (g.o.isEmpty())
                g.o = g.w;
            present(line, cls == 3 ? u"red"_s : u"ath"_s, g, false);
        }
    }
    for (const QString &p : listField(line, u"ppr"_s)) {
        const bool middleForm = line.pada == u'Ā' || p.endsWith(u"āna"_s) || p.endsWith(u"īna"_s);
        addParticiple(p, PresentPart, middleForm ? kMiddle : kActive);
    }
    return QString();
}

QString VerbTableBuilder::addPassiveFutureCausative(const VerbRootLine &line,
                                                    const QString &present)
{
    const QString &root = line.root;
    const int cls = line.verbClass;
    const bool active = line.pada != u'Ā';
    const bool middle = line.pada != u'P';

    // Passive: middle endings on the -ya- stem.
    const QString passive = field(line, u"pass"_s, passiveStem(root, cls, present));
    for (int tense = Present; tense <= Optative; ++tense)
        thematic(passive, tense, true, kPassive, 0);
    if (passive.endsWith(u'a'))
        addParticiple(passive.chopped(1) + u"amāna"_s, PresentPart, kPassive);

    const QString future = field(line, u"fut"_s, futureStem(root, cls, present));
    if (active)
        thematic(future, Future, false, kActive, 0);
    if (middle)
        thematic(future, Future, true, kMiddle, 0);
    if (future.endsWith(u'a')) {
        if (active)
            addParticiple(future.chopped(1) + u"at"_s, FuturePart, kActive);
        if (middle)
            addParticiple(future.chopped(1) + u"amāna"_s, FuturePart, kMiddle);
    }

    // Causative: both voices, its own passive and future, and its
    // participles, absolutive and infinitive.
    const QString causative = cls == 10 ? QString() : field(line, u"caus"_s, causativeStem(root));
    if (!causative.endsWith(u"aya"_s))
        return future;
    const QString base = causative.chopped(1);
    const QString weak = causative.chopped(3);
    for (int tense = Present; tense <= Optative; ++tense) {
        thematic(causative, tense, false, kActive, Causative);
        thematic(causative, tense, true, kMiddle, Causative);
        thematic(weak + u"ya"_s, tense, true, kPassive, Causative);
    }
    thematic(base + u"iṣya"_s, Future, false, kActive, Causative);
    thematic(base + u"iṣya"_s, Future, true, kMiddle, Causative);
    addParticiple(base + u"at"_s, PresentPart, kActive, Causative);
    addParticiple(base + u"amāna"_s, PresentPart, kMiddle, Causative);
    addParticiple(weak + u"ita"_s, PastPassive, kPassive, Causative);
    addParticiple(weak + u"itavat"_s, PastActive, kActive, Causative);
    addParticiple(base + u"itavya"_s, FuturePassive, kPassive, Causative);
    add(base + u"itvā"_s, VerbReading::Kind::Absolutive, 0, kNoVoice, 0xff, Causative | NoPrefix);
    add(base + u"itum"_s, VerbReading::Kind::Infinitive, 0, kNoVoice, 0xff, Causative);
    return future;
}

QString VerbTableBuilder::addPerfectAndAorists(const VerbRootLine &line)
{
    const bool active = line.pada != u'Ā';
    const bool middle = line.pada != u'P';
    // Perfect: the strong singular as data, the weak stem with the endings.
    for (const QString &perf : listField(line, u"perf"_s)) {
        const QStringList p = perf.split(u':');
        if (p.size() < 2 || p.size() > 3 || p.at(1).isEmpty())
            return u"the perfect is given as 3rd-singular:weak-stem[:2nd-singular]"_s;
        const QString w = p.at(1);
        if (active) {
            if (p.at(0) != u"-"_s) {
                add(p.at(0), VerbReading::Kind::Finite, Perfect, kActive, 2 * 3 + 0, 0);
                add(p.at(0), VerbReading::Kind::Finite, Perfect, kActive, 0 * 3 + 0, 0);
            }
            if (p.size() == 3)
                add(p.at(2), VerbReading::Kind::Finite, Perfect, kActive, 1 * 3 + 0, 0);
            conjugate({w, w, w, w, w}, u"perf"_s, Perfect, false, kActive, 0, false);
        }
        if (middle)
            conjugate({w, w, w, w, w}, u"perf"_s, Perfect, true, kMiddle, 0, false);
    }
    // Aorists: stems with their augment, of four kinds.
    static const QStringList kKinds = {u"a"_s, u"root"_s, u"s"_s, u"iṣ"_s};
    for (const QString &aor : listField(line, u"aor"_s)) {
        const QString stem = aor.section(u':', 0, 0);
        const QString kind = aor.section(u':', 1);
        if (!kKinds.contains(kind) || stem.isEmpty())
            return u"an aorist is stem:a, stem:root, stem:s or stem:iṣ"_s;
        if (active)
            conjugate({stem, stem, stem, stem, stem}, kind + u"-aor"_s, Aorist, false, kActive, 0,
                      false);
    }
    return QString();
}

void VerbTableBuilder::addNonFinite(const VerbRootLine &line, const QString &present,
                                    const QString &future)
{
    const QString &root = line.root;
    const bool tenth = line.verbClass == 10;
    if (tenth && present.isEmpty())
        return;
    const QString tenthBase = tenth ? present.chopped(3) : QString();

    // Past participles: kṛta, kṛtavat.
    QStringList ppps = listField(line, u"ppp"_s);
    if (ppps.isEmpty() && !line.fields.contains(u"ppp"_s)) {
        if (tenth)
            ppps << tenthBase + u"ita"_s;
        else if (endsInVowel(root))
            ppps << root + u"ta"_s;
        else if (future.endsWith(u"iṣya"_s))
            ppps << root + u"ita"_s;
    }
    for (const QString &p : std::as_const(ppps)) {
        addParticiple(p, PastPassive, kPassive);
        addParticiple(p + u"vat"_s, PastActive, kActive);
    }

    // Absolutives: -tvā alone, -ya after a prefix.
    QStringList absolutives = listField(line, u"abs"_s);
    if (absolutives.isEmpty() && !line.fields.contains(u"abs"_s)) {
        if (tenth)
            absolutives << present.chopped(1) + u"itvā"_s;
        else if (!ppps.isEmpty() && ppps.constFirst().endsWith(u'a'))
            absolutives << ppps.constFirst().chopped(1) + u"vā"_s;
    }
    for (const QString &a : std::as_const(absolutives))
        add(a, VerbReading::Kind::Absolutive, 0, kNoVoice, 0xff, NoPrefix);
    QStringList lyas = listField(line, u"lya"_s);
    if (lyas.isEmpty() && !line.fields.contains(u"lya"_s))
        lyas << (tenth ? tenthBase + u"ya"_s
                       : root + (endsInShortVowel(root) ? u"tya"_s : u"ya"_s));
    for (const QString &a : std::as_const(lyas))
        add(a, VerbReading::Kind::Absolutive, 0, kNoVoice, 0xff, NeedsPrefix);

    // Infinitive, and the future passive participles: -tavya from it,
    // -anīya from the strong root, others as data.
    QStringList infinitives = listField(line, u"inf"_s);
    if (infinitives.isEmpty() && !line.fields.contains(u"inf"_s))
        infinitives << infinitiveFrom(root, line.verbClass, present, future);
    for (const QString &i : std::as_const(infinitives)) {
        if (i.isEmpty())
            continue;
        add(i, VerbReading::Kind::Infinitive, 0, kNoVoice, 0xff, 0);
        if (i.endsWith(u"um"_s))
            addParticiple(i.chopped(2) + u"avya"_s, FuturePassive, kPassive);
    }
    addParticiple(tenth ? tenthBase + u"anīya"_s : join(strengthen(root, guna, false), u"anīya"_s),
                  FuturePassive, kPassive);
    for (const QString &f : listField(line, u"fpp"_s))
        addParticiple(f, FuturePassive, kPassive);
}

void VerbTableBuilder::addForms(const VerbFormLine &line)
{
    m_root = quint16(m_out.m_roots.size() - 1);
    for (qsizetype r = m_out.m_roots.size() - 1; r >= 0; --r) {
        if (m_out.m_roots.at(r).root == line.root)
            m_root = quint16(r);
    }
    for (int i = 0; i < 9; ++i) {
        const int person = 2 - i / 3;
        for (const QString &form : line.cells[i])
            add(form, VerbReading::Kind::Finite, line.tense, quint8(line.voice),
                quint8(person * 3 + i % 3), 0);
    }
}

void VerbTableBuilder::finish()
{
    const auto key = [](const Pending &p) {
        const VerbForms::Entry &e = p.entry;
        return std::tuple(p.participle, e.root, e.kind, e.tense, e.voice, e.personNumber, e.flags);
    };
    std::sort(m_pending.begin(), m_pending.end(), [&key](const Pending &a, const Pending &b) {
        const int c = a.form.compare(b.form);
        return c != 0 ? c < 0 : key(a) < key(b);
    });
    const auto last =
        std::unique(m_pending.begin(), m_pending.end(), [&key](const Pending &a, const Pending &b) {
            return a.form == b.form && key(a) == key(b);
        });
    m_pending.erase(last, m_pending.end());
    qsizetype chars = 0;
    for (const Pending &p : std::as_const(m_pending))
        chars += p.form.size();
    m_out.m_text.reserve(chars);
    for (const Pending &p : std::as_const(m_pending)) {
        VerbForms::Entry e = p.entry;
        // Forms share their text with an equal form just before them.
        if (!m_out.m_text.isEmpty() && m_out.m_text.endsWith(p.form) &&
            !(p.participle ? m_out.m_participles : m_out.m_forms).empty()) {
            const auto &prev = (p.participle ? m_out.m_participles : m_out.m_forms).back();
            if (QStringView(m_out.m_text).mid(prev.offset, prev.length) == p.form) {
                e.offset = prev.offset;
                e.length = prev.length;
                (p.participle ? m_out.m_participles : m_out.m_forms).push_back(e);
                continue;
            }
        }
        e.offset = quint32(m_out.m_text.size());
        e.length = quint16(p.form.size());
        m_out.m_text += p.form;
        (p.participle ? m_out.m_participles : m_out.m_forms).push_back(e);
    }
    m_out.m_text.squeeze();
    m_out.m_forms.shrink_to_fit();
    m_out.m_participles.shrink_to_fit();
    m_pending.clear();
}
