#include "data/db_worker.h"

DbWorker::DbWorker()
{
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1); // one long-lived thread: connections stay bound to it
    m_pool.setObjectName(QStringLiteral("suvarkin-db"));
}

DbWorker::~DbWorker()
{
    m_pool.waitForDone();
}

void DbWorker::runAndWait(const std::function<void()> &fn)
{
    run([fn] { fn(); }).waitForFinished();
}
