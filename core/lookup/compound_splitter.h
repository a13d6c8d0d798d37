// Splitting a word into the members of a compound: two to four pieces that
// are headwords, the sandhi at each junction undone (ā from a + a, e from
// a + i, y before a vowel from i, -o from -as, vāg- from vāc, saṃ- from sam,
// ātma- for ātman ...), the last piece read as a declined form. Which pieces
// are headwords is asked of a predicate over plain keys (headword_keys.h),
// so the search needs no query; the word finder confirms the best splits.
#pragma once

#include "lookup/declension_endings.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>

namespace CompoundSplitter {

struct Member
{
    QString spelling; // the member's stem, in the analysed word's spelling
    QString key;      // its plain key
};

struct Split
{
    QList<Member> members;         // the last one is the declined member's stem
    QList<Inflection> inflections; // the last member's readings; empty when bare
    int score = 0;                 // longer members score higher
};

// Whether a plain key (hyphens dropped) is a headword.
using IsHeadword = std::function<bool(QStringView)>;
// Whether some headword's plain key begins with a text; saves reading the
// last member's declined forms where no stem can begin. May be empty.
using BeginsHeadword = std::function<bool(QStringView)>;

struct Limits
{
    int maxMembers = 4;
    int longestMember = 48; // no member is longer (the longest headword key)
    int maxProbes = 20000;  // headword questions in one search
    int maxSplits = 24;     // splits returned
};

// The splits of `word` (IAST in lower case, or a plain key when `folded`),
// best first: the fewest members, then the longest members. Any input,
// however long, returns within the limits; text the splitter cannot read
// (a mark without its letter, say) has no split.
QList<Split> split(const QString &word, bool folded, const IsHeadword &isHeadword,
                   const Limits &limits, const BeginsHeadword &beginsHeadword = {});

} // namespace CompoundSplitter
