#include "data/data_layer.h"

#include "data/data_error.h"
#include "data/dictionary_queries.h"
#include "logging.h"

#include <QDir>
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
