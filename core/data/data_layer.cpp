#include "data/data_layer.h"

#include "data/data_error.h"
#include "data/dictionary_queries.h"
#include "logging.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
std::unique_ptr<DataLayer> &processLayer()
{
    static std::unique_ptr<DataLayer> layer;
    return layer;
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

void DataLayer::noticeOnce(const QString &message)
{
    if (m_told.contains(message))
        return;
    m_told.insert(message);
    notice(message);
}

DataLayer::~DataLayer()
{
    // Connections belong to the worker thread; close them there.
    m_worker.runAndWait([this] {
        m_main->close();
        m_second->close();
        m_grammar->close();
        const QStringList paths = m_dictionaryConnections.keys();
        for (const QString &path : paths)
            closeDictionaryFile(path);
    });
}

QSqlDatabase DataLayer::dictionaryFile(const QString &path)
{
    if (const auto it = m_dictionaryConnections.constFind(path);
        it != m_dictionaryConnections.constEnd())
        return QSqlDatabase::database(*it, false);
    const QString name = u"suvarkin-dictionary-%1"_s.arg(m_nextConnection++);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY"_s);
        bool usable = QFileInfo(path).isFile() && db.open();
        QString why = usable ? QString() : db.lastError().text();
        if (usable) {
            QSqlQuery q(db);
            usable = q.exec(u"SELECT count(*) FROM sqlite_master WHERE name IN "
                            "('entries', 'keys', 'key_set', 'glosses', 'info')"_s) &&
                     q.next() && q.value(0).toInt() == 5;
            why = u"不是词典文件"_s;
        }
        if (!usable) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DataError(u"无法打开词典 %1：%2"_s.arg(QDir::toNativeSeparators(path), why));
        }
    }
    m_dictionaryConnections.insert(path, name);
    return QSqlDatabase::database(name, false);
}

void DataLayer::closeDictionaryFile(const QString &path)
{
    const QString name = m_dictionaryConnections.take(path);
    if (name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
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
