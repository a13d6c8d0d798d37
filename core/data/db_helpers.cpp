#include "data/db_helpers.h"

#include "data/data_error.h"
#include "data/dictionary_queries.h"
#include "data/grammar_queries.h"
#include "logging.h"

#include <QDir>
#include <QFuture>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
std::unique_ptr<DataLayer> &processLayer()
{
    static std::unique_ptr<DataLayer> layer;
    return layer;
}

QFuture<DictList> emptyDicts()
{
    return QtFuture::makeReadyFuture(DictList{});
}
} // namespace

DataLayer::DataLayer(const FieldCipher &cipher, const Options &options)
    : m_cipher(cipher), m_options(options),
      m_main(std::make_unique<AssetDatabase>(options.assetRoot, u"assets/esk.o"_s,
                                             options.databaseDir, u"esk.o"_s)),
      m_second(std::make_unique<AssetDatabase>(options.assetRoot, u"assets/fff.o"_s,
                                               options.databaseDir, u"fff.o"_s)),
      m_grammar(std::make_unique<AssetDatabase>(options.assetRoot, u"assets/ges.o"_s,
                                                options.databaseDir, u"ges.o"_s))
{
    for (AssetDatabase *file : {m_main.get(), m_second.get(), m_grammar.get()}) {
        file->setReadInPlace(options.readInPlace);
        file->setWriteFailureHandler([this](const QString &why) {
            // One message for the three files.
            if (std::exchange(m_toldWriteFailure, true))
                return;
            notice(u"无法在 %1 写入词典数据库（%2），本次直接从程序内读取词典。"_s.arg(
                QDir::toNativeSeparators(m_options.databaseDir), why));
        });
    }
}

void DataLayer::setNoticeHandler(std::function<void(const QString &)> handler)
{
    m_notice = std::move(handler);
}

void DataLayer::notice(const QString &message)
{
    if (!message.isEmpty() && m_notice)
        m_notice(message);
}

DataLayer::~DataLayer()
{
    // Connections belong to the worker thread; close them there.
    m_worker.runAndWait([this] {
        m_main->close();
        m_second->close();
        m_grammar->close();
    });
}

QFuture<bool> DataLayer::fieldKeyMatches()
{
    return m_worker.run([this] {
        bool tried = false;
        for (AssetDatabase *file : {m_main.get(), m_second.get()}) {
            try {
                QSqlDatabase db = file->db();
                if (const std::optional<bool> decrypts =
                        DictionaryQueries::fieldsDecrypt(db, m_cipher)) {
                    if (*decrypts)
                        return true;
                    tried = true;
                }
            } catch (const DataError &error) {
                qCDebug(lcDb) << "key check: skipped a database:" << error.message();
            }
        }
        return !tried;
    });
}

void DataLayer::install(std::unique_ptr<DataLayer> layer)
{
    processLayer() = std::move(layer);
}

DataLayer *DataLayer::instance()
{
    return processLayer().get();
}

// --- DBHelper: main dictionary database -----------------------------------

QFuture<DictList> DBHelper::getWord(const QString &word, const QString &dict) const
{
    const FieldCipher &cipher = m_layer.cipher();
    return m_layer.query(m_layer.main(), [&cipher, word, dict](QSqlDatabase &db) {
        return DictionaryQueries::getWord(db, cipher, word, dict);
    });
}

QFuture<DictList> DBHelper::getIastWord(const QString &word, const QString &dict) const
{
    const FieldCipher &cipher = m_layer.cipher();
    return m_layer.query(m_layer.main(), [&cipher, word, dict](QSqlDatabase &db) {
        return DictionaryQueries::getIastWord(db, cipher, word, dict);
    });
}

QFuture<DictList> DBHelper::getWords_head(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    const FieldCipher &cipher = m_layer.cipher();
    return m_layer.query(m_layer.main(), [&cipher, prefix](QSqlDatabase &db) {
        return DictionaryQueries::getWordsHead(db, cipher, prefix);
    });
}

QString DBHelper::encrypt(const QString &text) const
{
    return m_layer.cipher().encrypt(text);
}

// --- DBHelper2: second dictionary database, word-card suggestions ---------

QFuture<DictList> DBHelper2::getWords(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    const FieldCipher &cipher = m_layer.cipher();
    return m_layer.query(m_layer.second(), [&cipher, prefix](QSqlDatabase &db) {
        return DictionaryQueries::getWords(db, cipher, prefix);
    });
}

// --- DBHelper3: second dictionary database, Tanvira's dictionary ----------

QFuture<DictList> DBHelper3::getWord(const QString &word) const
{
    // The same prefix search as getWords_head.
    return getWords_head(word);
}

QFuture<DictList> DBHelper3::getIastWord(const QString &word) const
{
    const FieldCipher &cipher = m_layer.cipher();
    return m_layer.query(m_layer.second(), [&cipher, word](QSqlDatabase &db) {
        return DictionaryQueries::getIastWordTnv(db, cipher, word);
    });
}

QFuture<DictList> DBHelper3::getWords_head(const QString &prefix) const
{
    if (prefix.isEmpty())
        return emptyDicts();
    const FieldCipher &cipher = m_layer.cipher();
    return m_layer.query(m_layer.second(), [&cipher, prefix](QSqlDatabase &db) {
        return DictionaryQueries::getWordsHeadTnv(db, cipher, prefix);
    });
}

QString DBHelper3::encrypt(const QString &text) const
{
    return m_layer.cipher().encrypt(text);
}

// --- DBHelperGrammer: grammar database ------------------------------------

QFuture<GeList> DBHelperGrammer::getResults(const QString &syllable, const QString &cat,
                                            const QString &sex) const
{
    return m_layer.query(m_layer.grammar(), [syllable, cat, sex](QSqlDatabase &db) {
        return GrammarQueries::getResults(db, syllable, cat, sex);
    });
}
