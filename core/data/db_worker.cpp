#include "data/db_worker.h"

#include <openssl/crypto.h>

DbWorker::DbWorker()
{
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1); // one long-lived thread: connections stay bound to it
    m_pool.setObjectName(QStringLiteral("suvarkin-db"));
}

DbWorker::~DbWorker()
{
    // OpenSSL keeps per-thread state (the error queue the entry cipher
    // touches) and frees it as the thread ends. The pool's thread ends only
    // after it has reported itself finished, so that release would race the
    // process's exit and its own clean-up: free it while the thread is ours.
    runAndWait([] { OPENSSL_thread_stop(); });
    m_pool.waitForDone();
}

void DbWorker::runAndWait(const std::function<void()> &fn)
{
    run([fn] { fn(); }).waitForFinished();
}
