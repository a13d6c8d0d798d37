// TEST MATERIAL ONLY. A certificate authority made up at test time, for
// local HTTPS peers that only the test process trusts. Keys are generated
// afresh in memory on every run; nothing is written to disk.
#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace TestAuthority {

struct Credentials
{
    QSslCertificate certificate;
    QSslKey key;
};

// The authority's own certificate (self-signed, EC P-256, valid one day).
const Credentials &authority();

// A server certificate for 127.0.0.1 (and "localhost") signed by authority().
const Credentials &trustedServer();

// A self-signed server certificate for 127.0.0.1 that no one trusts.
const Credentials &untrustedServer();

} // namespace TestAuthority
