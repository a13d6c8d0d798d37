#include "user/user_data.h"

namespace {
std::unique_ptr<UserData> &processData()
{
    static std::unique_ptr<UserData> data;
    return data;
}
} // namespace

UserData::UserData(DbWorker &worker, const QString &path)
    : m_worker(worker), m_store(std::make_unique<UserStore>(path))
{}

UserData::~UserData()
{
    // The connection belongs to the worker thread; close it there.
    m_worker.runAndWait([store = m_store.get()] { store->close(); });
}

void UserData::install(std::unique_ptr<UserData> data)
{
    processData() = std::move(data);
}

UserData *UserData::instance()
{
    return processData().get();
}

QFuture<UserStore::OpenReport> UserData::open()
{
    return m_worker.run([store = m_store.get()] { return store->open(); });
}
