// A dictionary source over entries held in memory, for tests that import
// without files: it delivers the entries as a reader would, reports its
// progress as if each entry were a byte, and may fail after a given number
// of entries as a damaged file does.
#pragma once

#include "dictionaries/dictionary_source.h"

#include <QList>

class ListSource : public UserDictionaries::DictionarySource
{
public:
    ListSource(UserDictionaries::SourceInfo info, QList<UserDictionaries::SourceEntry> entries,
               qsizetype failAfter = -1)
        : m_info(std::move(info)), m_entries(std::move(entries)), m_failAfter(failAfter)
    {}

    // Information of a Babylon glossary named `name`.
    static UserDictionaries::SourceInfo named(const QString &name)
    {
        UserDictionaries::SourceInfo info;
        info.format = UserDictionaries::SourceFormat::Babylon;
        info.name = name;
        return info;
    }

    const UserDictionaries::SourceInfo &info() const override { return m_info; }

    void read(const std::function<bool(UserDictionaries::SourceEntry &&)> &sink,
              const std::function<void(qint64, qint64)> &progress) override
    {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (i == m_failAfter)
                throw UserDictionaries::SourceError(u"lanman.dict"_qs,
                                                    u"entry %1 is cut short"_qs.arg(i + 1));
            UserDictionaries::SourceEntry copy = m_entries.at(i);
            if (!sink(std::move(copy)))
                return;
            if (progress)
                progress(i + 1, m_entries.size());
        }
    }

private:
    UserDictionaries::SourceInfo m_info;
    QList<UserDictionaries::SourceEntry> m_entries;
    qsizetype m_failAfter;
};
