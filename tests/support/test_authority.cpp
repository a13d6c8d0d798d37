/*
 * Makes three key pairs and certificates with OpenSSL and hands them out as Qt objects. The first
 * accessor called builds the whole set: the authority signs itself, its key signs one server
 * certificate, and the other server certificate signs itself. Each pair then passes through PEM
 * text in memory, the form both libraries understand. A failed check throws std::runtime_error out
 * of the accessor.
 */
#include "test_authority.h"

#include <QByteArray>
#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace TestAuthority {
namespace {

struct KeyFree
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct CertFree
{
    void operator()(X509 *cert) const { X509_free(cert); }
};
struct BioFree
{
    void operator()(BIO *bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

// Runs `write` on a memory BIO and returns what it wrote. The buffer belongs to the BIO, so the
// QByteArray has to copy it before the BIO is freed on return.
template <typename Write> QByteArray pem(Write write)
{
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    check(write(bio.get()) == 1, "PEM output");
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

void addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Gives the extension code both certificates, for values that are derived from the issuer or
    // the subject.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    // Adds a copy at the end of the list (-1), which is why the original is still freed here.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by `issuerKey` as
// `issuer` (itself when both are null).
Cert makeCertificate(EVP_PKEY *key, const char *commonName, bool isAuthority, long serial,
                     X509 *issuer, EVP_PKEY *issuerKey)
{
    Cert cert(X509_new());
    check(cert != nullptr, "X509_new");
    // X.509 versions count from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour in the past tolerates small clock differences; with the 24 hours ahead the
    // window spans 25 hours.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>("Suvarkin tests"), -1, -1,
                               0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    // Without an issuer the certificate is its own signer. Its subject must be filled in by now,
    // because the next call copies that name as the issuer name.
    X509 *signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (isAuthority) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    // With no issuer key, the certificate's own key signs.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

Credentials toQt(X509 *cert, EVP_PKEY *key)
{
    const QByteArray certPem = pem([cert](BIO *bio) { return PEM_write_bio_X509(bio, cert); });
    const QByteArray keyPem = pem([key](BIO *bio) {
        return PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
    Credentials credentials{QSslCertificate(certPem, QSsl::Pem),
                            QSslKey(keyPem, QSsl::Ec, QSsl::Pem)};
    check(!credentials.certificate.isNull() && !credentials.key.isNull(), "Qt reads the PEM");
    return credentials;
}

struct Made
{
    Credentials authority, trusted, untrusted;
};

// A function-local static, so all accessors see one consistent set and the server certificate
// matches the authority handed out beside it. If a step throws, the static stays uninitialized and
// the next call starts over with new keys.
const Made &made()
{
    static const Made all = [] {
        Key authorityKey(EVP_EC_gen("P-256"));
        Key serverKey(EVP_EC_gen("P-256"));
        Key strangerKey(EVP_EC_gen("P-256"));
        check(authorityKey && serverKey && strangerKey, "EVP_EC_gen");
        Cert authorityCert = makeCertificate(authorityKey.get(), "Suvarkin test authority", true, 1,
                                             nullptr, nullptr);
        Cert serverCert = makeCertificate(serverKey.get(), "127.0.0.1", false, 2,
                                          authorityCert.get(), authorityKey.get());
        Cert strangerCert =
            makeCertificate(strangerKey.get(), "127.0.0.1", false, 3, nullptr, nullptr);
        // Only the Qt copies outlive the lambda; the OpenSSL keys and certificates are freed as it
        // returns.
        return Made{toQt(authorityCert.get(), authorityKey.get()),
                    toQt(serverCert.get(), serverKey.get()),
                    toQt(strangerCert.get(), strangerKey.get())};
    }();
    return all;
}

} // namespace

const Credentials &authority()
{
    return made().authority;
}

const Credentials &trustedServer()
{
    return made().trusted;
}

const Credentials &untrustedServer()
{
    return made().untrusted;
}

} // namespace TestAuthority
